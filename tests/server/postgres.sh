#!/usr/bin/env bash
# A throw-away PostgreSQL server for the service's tests. `postgres.sh start FILE` creates a cluster in a new
# folder under /tmp, starts it on a Unix socket there (no network port) and writes its connection address
# and folder to FILE; `postgres.sh stop FILE` stops it and removes the folder. The server refuses to run as
# root, so under root it runs as nobody (which is why the folder lies under /tmp, where nobody may enter).
set -euo pipefail
action=$1
file=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[[ -x ${bin:-}/initdb ]] || { echo "postgres.sh: no PostgreSQL server installed (Debian package postgresql)"; exit 1; }
as_owner() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u nobody -- "$@"; else "$@"; fi
}
case $action in
  start)
    [[ -f $file ]] && "$0" stop "$file"
    dir=$(mktemp -d /tmp/kestrune-pg.XXXXXX)
    chmod 755 "$dir"
    [[ $(id -u) -eq 0 ]] && chown nobody:nogroup "$dir"
    as_owner "$(command -v env)" "$bin/initdb" -D "$dir/data" -A trust -U kestrune -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log"; exit 1; }
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-k $dir -c listen_addresses='' -p 5432 -c max_connections=300 -c fsync=off" start >/dev/null ||
      { cat "$dir/server.log"; exit 1; }
    mkdir -p "$(dirname "$file")"
    printf 'postgresql://kestrune@/postgres?host=%s&port=5432\n%s\n' "$dir" "$dir" >"$file"
    ;;
  stop)
    [[ -f $file ]] || exit 0
    dir=$(sed -n 2p "$file")
    if [[ -n $dir && -d $dir/data ]]; then as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true; fi
    [[ -n $dir && $dir == /tmp/kestrune-pg.* ]] && rm -rf "$dir"
    rm -f "$file"
    ;;
esac
