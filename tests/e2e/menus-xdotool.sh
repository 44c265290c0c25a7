#!/usr/bin/env bash
# Under a virtual X display, with clicks through the real X input path: sets the frame rate to 60 on the
# options screen, starts a new single-player game, plays a turn, returns to the main menu and continues it;
# then checks that the option and the game were stored, and that a second start of the program shows
# Continue.
set -euo pipefail
program=$1
if [[ -z ${DISPLAY:-} ]]; then
  command -v xvfb-run >/dev/null || { echo "no xvfb-run"; exit 77; }
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi
work=$(mktemp -d "${TEST_TMPDIR:-/tmp}/menus-xdotool.XXXXXX")
export KESTRUNE_PREF_PATH=$work/prefs
log=$work/log
pid=
trap '[[ -n $pid ]] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; cat "$log"; [[ -f $KESTRUNE_PREF_PATH/settings.json ]] && head -c 600 "$KESTRUNE_PREF_PATH/settings.json"; exit 1; }
opened() { grep -c "info Scene $1 opened" "$log" || true; }
wait_opened() {  # scene, how many times it must have opened
  for _ in $(seq 1 200); do
    (($(opened "$1") >= $2)) && { sleep 0.6; return 0; }
    sleep 0.05
  done
  fail "scene $1 did not open $2 times"
}
shown() { grep -c "info Menu $1 shown" "$log" || true; }
wait_shown() {  # menu screen, how many times it must have been shown
  for _ in $(seq 1 200); do
    (($(shown "$1") >= $2)) && { sleep 0.3; return 0; }
    sleep 0.05
  done
  fail "menu $1 was not shown $2 times"
}
click() {  # x y in the 1280 x 720 layout; a pause lets windows grow in and close
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.6
}
start() {
  "$program" >"$log" 2>&1 &
  pid=$!
  wait_opened MainMenu 1
  window=$(xdotool search --sync --name '^Kestrune$' | head -1)
  # The first motion only brings the pointer into the window.
  xdotool mousemove --window "$window" 10 10
  sleep 0.3
}
stop() {
  kill "$pid"
  wait "$pid" || true
  pid=
}

start
click 640 477   # Options
wait_shown Options 1
click 725 378   # frame rate 60
click 640 654   # Back
wait_shown MainMenu 2
click 640 329   # Single player
sleep 0.6       # the guide's warning grows in
click 722 409   # go on past it
wait_shown Singleplayer 1
click 980 640   # New game
wait_shown NewGame 1
click 1138 658  # Start
wait_opened Game 1
sleep 1
click 1090 32   # end the turn; the two computers play theirs
sleep 4
click 1240 32   # the top menu
click 1108 230  # back to the main menu
wait_opened MainMenu 2
click 640 255   # Continue
wait_opened Game 2
stop

settings=$KESTRUNE_PREF_PATH/settings.json
[[ -f $settings ]] || fail "no settings were stored"
stored() {  # the value stored under a key, whatever its kind
  python3 -c 'import json, sys; entry = json.load(open(sys.argv[1]))["Entries"].get(sys.argv[2], {}); print(*entry.values())' \
    "$settings" "$1"
}
[[ $(stored FramerateMode) == 1 ]] || fail "the frame rate 60 was not stored: $(stored FramerateMode)"
[[ $(stored ActiveGame) == ActiveGameSingleplayer1 ]] || fail "the new game is not the active one"
[[ $(stored ActiveGameSingleplayer1) == *'"CurrentRound":2'* ]] || fail "the game was not saved in round 2"

start
click 640 255   # Continue is there after a restart
wait_opened Game 1
stop
echo "options and games kept through real clicks and a restart"
