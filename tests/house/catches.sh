#!/usr/bin/env bash
# The house check refuses each kind of wrong arrow: a small tree per case, each must fail the check.
set -u
check="$(dirname "$0")/check.sh"
work=$(mktemp -d "${TEST_TMPDIR:-/tmp}/house.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
case_tree() {  # name, file, text
  local tree="$work/$1"
  mkdir -p "$tree/$(dirname "$2")" "$tree/tests/board" "$tree/src/board"
  echo "// helper" > "$tree/tests/board/BoardPicture.h"
  printf '%s\n' "$3" > "$tree/$2"
  if bash "$check" "$tree" >/dev/null; then echo "not caught: $1"; status=1; fi
}
case_tree rules-reaching-up src/board/Tile.cpp '#include "engine/Window.h"'
case_tree ui-reaching-menus src/ui/Button.cpp '#include "menus/MainMenu.h"'
case_tree tool-from-tests tools/board/main.cpp '#include "board/BoardPicture.h"'
case_tree sdl-in-rules src/rules/Game.cpp '#include <SDL.h>'
case_tree text-names-in-a-header src/ui/Label.h '#include "core/ids/StringIdNames.h"'
# A benchmark reaching the engine demo of app/ through the include path.
mkdir -p "$work/bench-from-app/app" && echo "// demo" > "$work/bench-from-app/app/EngineDemo.h"
case_tree bench-from-app bench/EngineFrameBench.cpp '#include "EngineDemo.h"'
exit $status
