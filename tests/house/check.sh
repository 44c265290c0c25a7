#!/usr/bin/env bash
# The project's own rules, run as a test: the game's rules never include the host layer, and the code
# speaks of itself, not of the documents it was designed from.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
failed=0

headless=(src/core src/board src/rules src/ai src/campaign tools)
existing=()
for d in "${headless[@]}"; do [[ -d $d ]] && existing+=("$d"); done
if ((${#existing[@]})); then
  hits=$(grep -rnE '#include\s*[<"](SDL|GL|GLES|EGL|engine/|shell/|ui/|screens/|menus/|online/)' "${existing[@]}" || true)
  if [[ -n $hits ]]; then
    echo "headless code includes the host layer:"; echo "$hits"; failed=1
  fi
fi

# Built from pieces so that this file does not match itself.
word_part='P''art [0-9]+\.[0-9]+'
word_piece='pie''ce-0[0-9]'
hits=$(grep -rnIE "$word_part|$word_piece" src tests tools bench app server scripts 2>/dev/null | grep -v '^tests/house/' || true)
if [[ -n $hits ]]; then
  echo "code names the design documents:"; echo "$hits"; failed=1
fi

exit $failed
