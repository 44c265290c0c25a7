#!/usr/bin/env bash
# Draws one page of the controls gallery in one orientation and compares it with its golden picture: at
# most 0.5 % of the pixels may differ by more than 3 % per channel. Without a golden picture the run's
# picture is kept for review and the test fails.
set -euo pipefail
gallery=$1 page=$2 orientation=$3 golden=$4 shot=$5
if [[ $orientation == landscape ]]; then width=1024 height=576; else width=576 height=1024; fi
"$gallery" --page "$page" --width "$width" --height "$height" --frames 20 --screenshot "$shot"
if [[ ! -f $golden ]]; then
  echo "no golden picture $golden; this run's is $shot"
  exit 1
fi
different=$(compare -metric AE -fuzz 3% "$golden" "$shot" null: 2>&1 || true)
limit=$((width * height / 200))
echo "pixels differing from the golden picture: $different (limit $limit)"
[[ $different =~ ^[0-9]+$ ]] && ((different <= limit))
