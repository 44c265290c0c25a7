#!/usr/bin/env bash
# Starts the service on loopback with a fresh database and two headless games that play a match through it.
set -euo pipefail
backend=$1 player=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
"$backend" --db "$work/backend.db" --port 0 --push-port 0 --host 127.0.0.1 >"$work/backend.out" 2>"$work/backend.log" &
service=$!
trap 'kill $service 2>/dev/null || true; wait $service 2>/dev/null || true' EXIT
for _ in $(seq 100); do grep -q '^port ' "$work/backend.out" 2>/dev/null && break; sleep 0.1; done
port=$(awk '/^port /{print $2}' "$work/backend.out")
[[ -n "$port" ]] || { echo "the service did not start"; cat "$work/backend.log"; exit 1; }
"$player" --backend "127.0.0.1:$port" --name Hostwyn --email host@example.org --password secret-1 \
  --invite Guestra --turns 3 >"$work/host.log" 2>&1 &
host=$!
"$player" --backend "127.0.0.1:$port" --name Guestra --email guest@example.org --password secret-2 \
  --turns 3 >"$work/guest.log" 2>&1 &
guest=$!
status=0
wait $host || status=1
wait $guest || status=1
cat "$work/host.log" "$work/guest.log"
exit $status
