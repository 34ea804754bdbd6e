#!/usr/bin/env bash
# Takes docs/screenshot.png: the editor on a virtual X server (Xvfb) with a
# Spanish text, after Ctrl+R has written the readings under its lines.
#
# Usage: scripts/screenshot.sh [OUTPUT.png [DOCUMENT [KEY...]]]
#   (needs a built build/app/tasquelo)
# DOCUMENT is docs/muestra.txt unless given; the KEYs (xdotool's names) are
# pressed after Ctrl+R, for example F2 for the read view (docs/read-mode.png
# is `scripts/screenshot.sh docs/read-mode.png tests/sheet/fixtures/parrafo.txt F2 Home`).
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
document=${2:-docs/muestra.txt}
keys=("${@:3}")
name=$(basename "$document")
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
cp "$document" "$work/$name"

"$tasquelo" "$work/$name" &
editor_pid=$!

window=
for _ in $(seq 100); do
  window=$(xdotool search --pid "$editor_pid" --name "$name" 2>/dev/null | head -n 1) || true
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
for key in "${keys[@]}"; do
  xdotool key --window "$window" "$key"
  sleep 0.5
done

geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
echo "wrote $output"
