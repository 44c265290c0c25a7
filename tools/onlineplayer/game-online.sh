#!/usr/bin/env bash
# The game itself built with online play on, under a virtual X display, against the service on loopback: at
# start-up it signs in as a guest, reads its profile and its cloud copy of progress, and shows the main menu
# with its account button; the picture is compared with the golden one, and the window system's quit ends it
# cleanly with nothing logged at error level.
set -euo pipefail
source "$(dirname "$0")/../../tests/e2e/window-golden.sh"
backend=$1 program=$2 golden=$3 shot=$4
if [[ -z ${DISPLAY:-} ]]; then
  command -v xvfb-run >/dev/null || { echo "no xvfb-run"; exit 77; }
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi
work=$(mktemp -d "${TEST_TMPDIR:-/tmp}/game-online.XXXXXX")
"$backend" --db "$work/backend.db" --port 0 --push-port 0 --host 127.0.0.1 >"$work/backend.out" 2>"$work/backend.log" &
service=$!
pid=
trap 'kill $service ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do grep -q '^port ' "$work/backend.out" 2>/dev/null && break; sleep 0.1; done
port=$(awk '/^port /{print $2}' "$work/backend.out")
[[ -n "$port" ]] || { echo "the service did not start"; cat "$work/backend.log"; exit 1; }

export KESTRUNE_PREF_PATH=$work/prefs KESTRUNE_BACKEND=127.0.0.1:$port
log=$work/log
"$program" --width 640 --height 360 >"$log" 2>&1 &
pid=$!

wait_for() {
  for _ in $(seq 1 200); do
    if grep -q "$2" "$1"; then return 0; fi
    sleep 0.05
  done
  echo "never saw: $2"; cat "$log" "$work/backend.log"; return 1
}
wait_for "$log" "Scene MainMenu opened"
wait_for "$work/backend.log" "guest account [0-9]* created"
wait_for "$work/backend.log" "GetUserInfo -> 200"
wait_for "$work/backend.log" "GetUserStats -> 200"
[[ -s $KESTRUNE_PREF_PATH/online-session.json ]] || { echo "no session remembered"; exit 1; }

window_matches_golden "$golden" "$shot"

kill -TERM $pid
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
if kill -0 $pid 2>/dev/null; then echo "the quit did not end the program"; cat "$log"; exit 1; fi
wait $pid || { echo "the program failed"; cat "$log"; exit 1; }
if grep -q " error " "$log"; then echo "errors logged"; cat "$log"; exit 1; fi
echo "signed in as a guest at start-up, synced, showed the main menu and ended cleanly"
