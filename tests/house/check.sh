#!/usr/bin/env bash
# The project's own rules, run as a test: every folder includes only the layers below it, programs and
# benchmarks never build from tests/, only the host layer speaks to SDL and GL, and the code speaks of
# itself, not of the documents it was designed from.
set -uo pipefail
# The tree to check: the project, or another tree given as the first argument.
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
failed=0

# Which areas a folder's code may include ("board/TileInfo.h" is area board). A test folder may include
# what its area may, and the test helpers beside it.
declare -A allowed=(
  [src/core]="core"
  [src/board]="core board"
  [src/rules]="core board rules"
  [src/ai]="core board rules ai"
  [src/campaign]="core board rules ai campaign"
  [src/engine]="core engine"
  [src/shell]="core engine shell"
  [src/online]="core board rules engine online"
  [src/ui]="core board rules ai campaign engine shell ui"
  [src/screens]="core board rules ai campaign engine shell ui online screens"
  [src/menus]="core board rules ai campaign engine shell ui online screens menus"
  [src/program]="core board rules ai campaign engine shell ui online screens menus program"
  [server]="core board rules online server"
  [tools]="core board rules ai campaign online server common"
  [bench]="core board rules ai campaign engine shell ui screens program"
  [app]="core board rules ai campaign engine shell ui online screens menus program gallery"
)
# Folders whose code may speak to SDL, GL and the audio and font libraries directly.
host_folders=" src/engine app tests/engine tests/e2e bench "

includes_of() {  # prints "file:line:area" for every quoted include with a folder
  grep -rnoE '#include\s*"[A-Za-z_]+/[^"]+"' "$1" --include='*.h' --include='*.cpp' 2>/dev/null |
    sed -E 's/#include\s*"([A-Za-z_]+)\/[^"]*"/\1/'
}

violations() {  # folder, allowed areas: prints every include of an area outside them
  local folder=$1 areas=" $2 " line
  [[ -d $folder ]] || return 0
  while IFS= read -r line; do
    [[ $areas == *" ${line##*:} "* ]] || echo "  $line"
  done < <(includes_of "$folder")
}

for folder in "${!allowed[@]}"; do
  out=$(violations "$folder" "${allowed[$folder]}")
  if [[ -n $out ]]; then
    echo "$folder includes an area outside its layers (${allowed[$folder]}):"; echo "$out"; failed=1
  fi
done
# A test folder may include what its area may, the test helpers of those areas and the fixtures.
for tests_folder in tests/*/; do
  area=$(basename "$tests_folder")
  key="src/$area"
  [[ $area == server ]] && key=server
  [[ -n ${allowed[$key]:-} ]] || continue
  out=$(violations "tests/$area" "${allowed[$key]} fixtures")
  if [[ -n $out ]]; then
    echo "tests/$area includes an area outside its layers:"; echo "$out"; failed=1
  fi
done

# Programs, tools and benchmarks are built from the project's libraries, never from its tests.
for folder in app tools bench server; do
  [[ -d $folder ]] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    path=$(sed -E 's/.*#include\s*"([^"]+)".*/\1/' <<<"$hit")
    if [[ -f tests/$path && ! -f src/$path && ! -f $path && ! -f $(dirname "$file")/$path && ! -f tools/$path ]]; then
      echo "$file builds from a test file: $path"
      failed=1
    fi
  done < <(grep -rnE '#include\s*"[^"]+"' "$folder" --include='*.h' --include='*.cpp' 2>/dev/null)
  hits=$(grep -nE '(include_directories|add_subdirectory)\([^)]*tests' "$folder"/CMakeLists.txt "$folder"/*/CMakeLists.txt 2>/dev/null || true)
  if [[ -n $hits ]]; then
    echo "a program's build reaches into tests/:"; echo "$hits"; failed=1
  fi
done

# A header named without a folder is the one beside the including file: no program, benchmark or library
# reaches into app/ or tests/ through an include path.
hits=$(grep -rnoE '#include\s*"[^"/]+"' src tests tools server bench app --include='*.h' --include='*.cpp' 2>/dev/null |
  while IFS=: read -r file line include; do
    name=$(sed -E 's/#include\s*"([^"]+)"/\1/' <<<"$include")
    [[ -f $(dirname "$file")/$name ]] || echo "$file:$line: $name"
  done)
if [[ -n $hits ]]; then
  echo "a header from another folder is included without its folder:"; echo "$hits"; failed=1
fi

# Only the host layer speaks to SDL and GL.
hits=$(grep -rnE '#include\s*[<"](SDL|GL/|GLES|EGL|KHR/)' src tests tools server bench app --include='*.h' --include='*.cpp' 2>/dev/null |
  while IFS= read -r hit; do
    top=$(cut -d/ -f1-2 <<<"${hit%%:*}")
    [[ $host_folders == *" $top "* || $host_folders == *" ${top%%/*} "* ]] || echo "$hit"
  done)
if [[ -n $hits ]]; then
  echo "code outside the host layer includes SDL or GL:"; echo "$hits"; failed=1
fi

# The text ids' names table is large and few need it: only source files include it, never a header.
hits=$(grep -rlE '#include\s*"core/ids/StringIdNames\.h"' src tests tools server bench app --include='*.h' 2>/dev/null |
  grep -v '^src/core/ids/' || true)
if [[ -n $hits ]]; then
  echo "a header includes the text ids' names (include core/ids/StringIdNames.h in the source file that needs them):"
  echo "$hits"; failed=1
fi

# Built from pieces so that this file does not match itself.
word_part='P''art [0-9]+\.[0-9]+'
word_piece='pie''ce-0[0-9]'
hits=$(grep -rnIE "$word_part|$word_piece" src tests tools bench app server scripts 2>/dev/null | grep -v '^tests/house/' || true)
if [[ -n $hits ]]; then
  echo "code names the design documents:"; echo "$hits"; failed=1
fi

exit $failed
