#!/usr/bin/env bash
# Takes docs/study-sheet.png: the study sheet of docs/hoja-de-estudio.txt
# (tasquelo-readings --html) as headless Chromium prints it on A4, the top of
# its first page (pdftoppm).
#
# Usage: scripts/study-sheet-screenshot.sh [OUTPUT.png]   (needs a built build/cli/tasquelo-readings)
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in chromium pdftoppm; do
  if ! command -v "$tool" >/dev/null; then
    echo "study-sheet-screenshot.sh: needs $tool (Debian: chromium, poppler-utils)" >&2
    exit 1
  fi
done

output=${1:-docs/study-sheet.png}
readings=${TASQUELO_READINGS:-build/cli/tasquelo-readings}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$readings" --html --table table.txt docs/hoja-de-estudio.txt "$work/hoja-de-estudio.html"
# As root Chromium runs only without its sandbox; a fresh profile, no network.
chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$work/profile" --no-pdf-header-footer \
  --print-to-pdf="$work/sheet.pdf" "file://$work/hoja-de-estudio.html" >/dev/null 2>&1
# An A4 page at 110 dpi is 909 pixels wide; the text fills its top.
pdftoppm -png -r 110 -f 1 -l 1 -x 0 -y 0 -W 909 -H 560 -singlefile "$work/sheet.pdf" "$work/sheet"
cp "$work/sheet.png" "$output"
echo "wrote $output"
