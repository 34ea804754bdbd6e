#!/usr/bin/env bash
# Takes docs/screenshot.png: the editor on a virtual X server (Xvfb) with a
# Spanish text, after Ctrl+R has written the readings under its lines.
#
# Usage: scripts/screenshot.sh [OUTPUT.png]     (needs a built build/app/tasquelo)
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshot.sh: needs $tool (Debian: xvfb, xdotool, imagemagick)" >&2
    exit 1
  fi
done
# shellcheck source-path=SCRIPTDIR/.. source=scripts/xvfb-display.sh
source scripts/xvfb-display.sh

output=${1:-docs/screenshot.png}
tasquelo=${TASQUELO:-build/app/tasquelo}
work=$(mktemp -d)
editor_pid=
cleanup() {
  if [[ -n $editor_pid ]] && kill -0 "$editor_pid" 2>/dev/null; then
    kill "$editor_pid" 2>/dev/null || true
    wait "$editor_pid" 2>/dev/null || true
  fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 800x600x24

# The sample document (mark, CR LF), opened from the command line; a copy, so
# that the sample itself is never touched.
cp docs/muestra.txt "$work/muestra.txt"

"$tasquelo" "$work/muestra.txt" &
editor_pid=$!

window=
for _ in $(seq 100); do
  window=$(xdotool search --pid "$editor_pid" --name "muestra.txt" 2>/dev/null | head -n 1) || true
  [[ -n $window ]] && break
  sleep 0.1
done
if [[ -z $window ]]; then
  echo "screenshot.sh: the editor window did not appear" >&2
  exit 1
fi

# Without a window manager the window sits in the corner: bring it to a place
# where the whole of it, menu bar included, is in the picture.
xdotool windowmove "$window" 20 20
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key --window "$window" ctrl+r
sleep 1

geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
echo "wrote $output"
