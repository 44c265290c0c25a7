#!/usr/bin/env bash
# Runs the engine demo through its loading scene to the hex field and compares its screenshot with the
# golden picture: at most 0.5 % of the pixels may differ by more than 3 % per channel.
set -euo pipefail
demo=$1 golden=$2 shot=$3
"$demo" --width 640 --height 360 --frames 30 --screenshot "$shot"
different=$(compare -metric AE -fuzz 3% "$golden" "$shot" null: 2>&1 || true)
limit=$((640 * 360 / 200))
echo "pixels differing from the golden picture: $different (limit $limit)"
[[ $different =~ ^[0-9]+$ ]] && ((different <= limit))
