#!/usr/bin/env bash
# The read view (F2) in the real window, on a real X server (Xvfb), checked
# from the screen's pixels: after Ctrl+R the editor shows each line with its
# katakana under it; F2 shows each word with its katakana above it; F2 again
# gives the editor back with the text as it was.
#
# Usage: read-view.sh TASQUELO TASQUELO_READINGS TABLE [SCREENSHOT]
#
# SCREENSHOT, when given, keeps the screen as F2 shows it. Exits 77 (skipped)
# when Xvfb, xdotool, xclip or ImageMagick is missing.
#
# The document has one word per line, each with letters above and below the
# line (playa, pelota, palabra): on the screen a Spanish word is then a
# taller band of ink than its katakana, and a word and its katakana are
# centred on each other, so the order of the bands tells which is above.
set -uo pipefail

# shellcheck source-path=SCRIPTDIR/.. source=../support/editor-on-xvfb.sh
source "$(dirname "$0")/../support/editor-on-xvfb.sh"
need_tools Xvfb xdotool xclip convert import

tasquelo=$1
readings=$2
table=$3
keep=${4:-}


start_xvfb 1024x768x24 || fail "no X server to test on"

cp "$table" "$work/table.txt"
printf '\xEF\xBB\xBFplaya\r\n\r\npelota\r\n\r\npalabra\r\n' >"$work/palabras.txt"
(cd "$work" && exec "$tasquelo" palabras.txt) >"$work/editor.log" 2>&1 &
editor_pid=$!

window=
find_window() { window=$(xdotool search --all --onlyvisible --pid "$editor_pid" --name "palabras.txt" 2>/dev/null | head -n 1); [[ -n $window ]]; }
wait_for 20 find_window || { cat "$work/editor.log"; fail "the editor's window did not appear"; }
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
# The window's inside, below its menu bar, within the frame, left of the
# scroll bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
areaWidth=$((WIDTH - 30))
areaHeight=$((HEIGHT - 32))
areaX=$((X + 4))
areaY=$((Y + 26))

# ink SHOT WIDTH HEIGHT LEFT TOP SCALE: the rows (SCALE 1xHEIGHT) or columns
# (SCALE WIDTHx1) of that part of the screen that hold ink, one per line.
ink() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -colorspace gray -threshold 60% -negate -scale "$6!" -depth 8 txt:- |
    awk -F'[,: ]+' 'NR > 1 && $4 > 0 { print ($1 == 0 ? $2 : $1) }'
}

# bands SHOT: the bands of ink down the area, one per line:
# "top bottom left right" (pixels). Rows of ink two rows apart or closer are
# one band: an underline belongs to its word.
bands() {
  local shot=$1 top=-1 last=-1 row
  for row in $(ink "$shot" "$areaWidth" "$areaHeight" "$areaX" "$areaY" "1x$areaHeight") 100000; do
    if ((top >= 0 && row > last + 3)); then
      local columns
      columns=$(ink "$shot" "$areaWidth" "$((last - top + 1))" "$areaX" "$((areaY + top))" "${areaWidth}x1" |
        awk 'NR == 1 { min = $1 } { max = $1 } END { print min, max }')
      echo "$top $last $columns"
      top=-1
    fi
    ((top < 0)) && top=$row
    last=$row
  done
}

# Ctrl+R writes the readings under the lines; F2 shows the view.
xdotool key --clearmodifiers ctrl+r
sleep 0.5
xdotool key --clearmodifiers F2
# Three words, each a band of katakana over a taller band of Spanish,
# centred on each other.
seen=()
three_words_shown() {
  import -window root "$work/view.png" && mapfile -t seen < <(bands "$work/view.png") && ((${#seen[@]} == 6))
}
wait_for 10 three_words_shown
[[ -n $keep ]] && cp "$work/view.png" "$keep"
printf '  band (top bottom left right): %s\n' "${seen[@]}"
((${#seen[@]} == 6)) || fail "expected 3 words with their katakana above them: ${#seen[@]} bands of ink"
for pair in 0 2 4; do
  read -r kanaTop kanaBottom kanaLeft kanaRight <<<"${seen[pair]}"
  read -r wordTop wordBottom wordLeft wordRight <<<"${seen[pair + 1]}"
  kanaHeight=$((kanaBottom - kanaTop + 1))
  wordHeight=$((wordBottom - wordTop + 1))
  ((kanaHeight * 10 < wordHeight * 8)) ||
    fail "word $((pair / 2 + 1)): the band above (${kanaHeight}px) is not the smaller katakana over the word (${wordHeight}px)"
  ((wordTop - kanaBottom < wordHeight)) || fail "word $((pair / 2 + 1)): the katakana are not just above their word"
  offset=$(((kanaLeft + kanaRight) - (wordLeft + wordRight)))
  ((offset >= -4 && offset <= 4)) || fail "word $((pair / 2 + 1)): the katakana are not centred over their word"
done
echo "ok: F2 shows each word with its katakana centred above it"

# F2 again: the editor, with the text as Ctrl+R left it.
xdotool key --clearmodifiers F2
sleep 0.5
xdotool key --clearmodifiers ctrl+a
xdotool key --clearmodifiers ctrl+c
copied() { xclip -selection clipboard -o >"$work/clipboard" 2>/dev/null && [[ -s $work/clipboard ]]; }
wait_for 5 copied || fail "nothing was copied after F2 gave the editor back"
(cd "$work" && "$readings" palabras.txt) | tail -c +4 >"$work/expected" || fail "tasquelo-readings failed"
cmp -s "$work/clipboard" "$work/expected" || fail "the editor's text after F2, F2 is not the text after Ctrl+R"
echo "ok: F2 again gives the editor back with its text unchanged"
