#!/usr/bin/env bash
# Under a virtual X display: starts the engine demo, clicks a known tile through the real X input path,
# expects the pick in the demo's log, then ends the demo with Escape and expects a clean exit.
set -euo pipefail
demo=$1
if [[ -z ${DISPLAY:-} ]]; then
  command -v xvfb-run >/dev/null || { echo "no xvfb-run"; exit 77; }
  exec xvfb-run -a bash "$0" "$@"
fi
log=$(mktemp)
"$demo" --width 640 --height 360 >"$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -f "$log"' EXIT

wait_for() {
  for _ in $(seq 1 200); do
    if grep -q "$1" "$log"; then return 0; fi
    sleep 0.05
  done
  echo "never saw: $1"; cat "$log"; return 1
}
wait_for "Field ready"
read -r x y < <(sed -n 's/.*tile 25,25 at \([0-9]*\),\([0-9]*\).*/\1 \2/p' "$log" | head -1)
window=$(xdotool search --sync --name '^Kestrune$' | head -1)
xdotool mousemove --window "$window" "$x" "$y" click 1
wait_for "Picked tile 25,25"
xdotool mousemove --window "$window" 2 350 click 1
wait_for "Picked nothing"
xdotool key --window "$window" Escape
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
wait $pid
echo "picked by a real click, ended by Escape"
