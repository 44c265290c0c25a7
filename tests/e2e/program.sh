#!/usr/bin/env bash
# Runs the game program the way a player or a script starts it, each case in a fresh settings folder:
#   program.sh menu KESTRUNE GOLDEN SHOT   the main menu after start-up matches the golden picture
#   program.sh load KESTRUNE SIM           a saved game of the sim opens in the game scene
#   program.sh bad-load KESTRUNE           an unreadable file gives the load failure and the main menu, untouched
#   program.sh help KESTRUNE               the options are listed
set -euo pipefail
mode=$1 program=$2
work=$(mktemp -d "${TEST_TMPDIR:-/tmp}/program.XXXXXX")
trap 'rm -rf "$work"' EXIT
export KESTRUNE_PREF_PATH=$work/prefs
log=$work/log

fail() { echo "FAIL: $*"; cat "$log"; exit 1; }
count() { grep -c -- "$1" "$log" || true; }
expect_scene() { grep -q "info Scene $1 opened" "$log" || fail "scene $1 never opened"; }
expect_no_errors() { if grep -q " error " "$log"; then fail "errors logged"; fi; }

case $mode in
  menu)
    golden=$3 shot=$4
    "$program" --width 640 --height 360 --frames 30 --screenshot "$shot" >"$log" 2>&1
    expect_scene LoadingScreen
    expect_scene MainMenu
    expect_no_errors
    different=$(compare -metric AE -fuzz 3% "$golden" "$shot" null: 2>&1 || true)
    limit=$((640 * 360 / 200))
    echo "pixels differing from the golden picture: $different (limit $limit)"
    [[ $different =~ ^[0-9]+$ ]] && ((different <= limit))
    ;;
  load)
    sim=$3
    "$sim" --seed 3 --map Islands --size Small --seats AI:BalancedAverage,AI:AggressiveStrong \
      --save "$work/game.json" >/dev/null
    before=$(sha256sum <"$work/game.json")
    "$program" --load "$work/game.json" --frames 40 >"$log" 2>&1
    expect_scene Game
    expect_no_errors
    [[ $(sha256sum <"$work/game.json") == "$before" ]] || fail "the saved game file changed"
    ;;
  bad-load)
    printf 'not a saved game' >"$work/bad.json"
    before=$(sha256sum <"$work/bad.json")
    "$program" --load "$work/bad.json" --frames 40 >"$log" 2>&1
    [[ $(count "Failed to load game") == 1 ]] || fail "the failure was not logged exactly once"
    [[ $(count "info Scene MainMenu opened") == 1 ]] || fail "the main menu did not open exactly once"
    [[ $(sha256sum <"$work/bad.json") == "$before" ]] || fail "the file changed"
    "$program" --load "$work/missing.json" --frames 40 >"$log" 2>&1
    [[ $(count "Failed to load game") == 1 ]] || fail "a missing file did not fail the load once"
    expect_scene MainMenu
    [[ ! -e $work/missing.json ]] || fail "a missing file was made"
    ;;
  help)
    "$program" --help >"$log" 2>&1
    for option in --load --frames --screenshot --width --height; do
      grep -q -- "$option" "$log" || fail "--help does not list $option"
    done
    if "$program" --frames >"$log" 2>&1; then fail "a missing value was accepted"; fi
    ;;
esac
