#!/usr/bin/env bash
# Lays a broken case over a copy of the designer data and expects the check to fail with the case's lines.
#   check-broken.sh KESTRUNE_DATA ASSETS CASE
# CASE holds replacement files, an optional "remove" list of files to delete, and "expected": lines the
# check must print.
set -euo pipefail
tool=$1 assets=$2 case=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$assets/." "$work/"
(cd "$case" && find . -type f ! -name expected ! -name remove -exec cp --parents {} "$work/" \;)
if [[ -f "$case/remove" ]]; then
  while read -r file; do [[ -n "$file" ]] && rm "$work/$file"; done < "$case/remove"
fi
set +e
output=$("$tool" check --assets "$work")
status=$?
set -e
if [[ $status -eq 0 ]]; then
  echo "the check passed on a broken case"; echo "$output"; exit 1
fi
if ! grep -q . "$case/expected"; then echo "the case expects nothing"; exit 1; fi
missing=0
while IFS= read -r line; do
  [[ -z "$line" ]] && continue
  if ! grep -qxF -- "$line" <<<"$output"; then echo "missing: $line"; missing=1; fi
done < "$case/expected"
if [[ $missing -ne 0 ]]; then echo "--- output:"; echo "$output"; exit 1; fi
echo "$output"
