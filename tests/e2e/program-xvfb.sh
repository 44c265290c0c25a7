#!/usr/bin/env bash
# Under a virtual X display: starts the game as a player does, waits for the main menu, compares the
# window's picture with the main menu's golden one, clicks a menu button through the real X input path, and
# expects a clean exit on the window system's quit with nothing logged at error level.
set -euo pipefail
source "$(dirname "$0")/window-golden.sh"
program=$1 golden=$2 shot=$3
if [[ -z ${DISPLAY:-} ]]; then
  command -v xvfb-run >/dev/null || { echo "no xvfb-run"; exit 77; }
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi
work=$(mktemp -d "${TEST_TMPDIR:-/tmp}/program-xvfb.XXXXXX")
export KESTRUNE_PREF_PATH=$work/prefs
log=$work/log
"$program" --width 640 --height 360 >"$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

wait_for() {
  for _ in $(seq 1 200); do
    if grep -q "$1" "$log"; then return 0; fi
    sleep 0.05
  done
  echo "never saw: $1"; cat "$log"; return 1
}
wait_for "Scene MainMenu opened"
window_matches_golden "$golden" "$shot"

# A real click on a menu button, then the window system's quit.
xdotool mousemove --window "$window" 320 165
sleep 0.1
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
sleep 0.3
kill -0 $pid || { echo "the program ended on a click"; cat "$log"; exit 1; }
kill -TERM $pid
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
if kill -0 $pid 2>/dev/null; then echo "the quit did not end the program"; cat "$log"; exit 1; fi
wait $pid
if grep -q " error " "$log"; then echo "errors logged"; cat "$log"; exit 1; fi
echo "main menu shown under X, clicked, and ended cleanly"
