#!/usr/bin/env bash
# Real clicks through the window's input on the gallery: a button, a tab, the destructive answer of the
# open dialog, and the login dialog's answer with the text in its field.
set -euo pipefail
gallery=$1
out=$("$gallery" --page controls --width 1024 --height 576 --frames 90 --tap 84 88 --tap 510 38)
echo "$out"
grep -qx "pressed Continue" <<<"$out"
grep -qx "tab 1" <<<"$out"
out=$("$gallery" --page dialog --width 1024 --height 576 --frames 80 --tap 30 30)
echo "$out"
# The backdrop of a dialog that allows it answers with the empty key.
grep -qx "dialog answer " <<<"$out"
out=$("$gallery" --page login --width 1024 --height 576 --frames 80 --tap 577 446)
echo "$out"
grep -q "dialog answer LOGIN as ada@example.org" <<<"$out"
