#!/usr/bin/env bash
# Takes docs/study-sheet.png: the study sheet of docs/hoja-de-estudio.txt
# (tasquelo-readings --html) as headless Chromium draws it.
#
# Usage: scripts/study-sheet-screenshot.sh [OUTPUT.png]   (needs a built build/cli/tasquelo-readings)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v chromium >/dev/null; then
  echo "study-sheet-screenshot.sh: needs chromium (Debian: chromium)" >&2
  exit 1
fi

output=${1:-docs/study-sheet.png}
readings=${TASQUELO_READINGS:-build/cli/tasquelo-readings}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$readings" --html --table table.txt docs/hoja-de-estudio.txt "$work/hoja-de-estudio.html"
# As root Chromium runs only without its sandbox; a fresh profile, no network.
chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$work/profile" --hide-scrollbars \
  --window-size=900,470 --screenshot="$work/sheet.png" "file://$work/hoja-de-estudio.html" >/dev/null 2>&1
cp "$work/sheet.png" "$output"
echo "wrote $output"
