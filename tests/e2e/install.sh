#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed programs from elsewhere: they find their
# assets beside them, not in the source tree.
set -euo pipefail
build=$1
prefix=$(mktemp -d "${TEST_TMPDIR:-/tmp}/install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
cd /
unset KESTRUNE_ASSETS
"$prefix/bin/kestrune-sim" --help >/dev/null
"$prefix/bin/kestrune-sim" --map Plains --size Tiny --seed 3 --seats Local,AI:Passive | grep -q "finished in round"
"$prefix/bin/kestrune" --frames 3 --screenshot "$prefix/shot.png" >/dev/null 2>&1
test -s "$prefix/shot.png"
