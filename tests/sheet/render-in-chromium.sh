#!/usr/bin/env bash
# Renders a study sheet the way a reader's browser does (headless Chromium,
# printed to A4 PDF) and finds its words and readings in the printed text.
# Exits 77 (skipped) when Chromium or poppler-utils are missing.
#
# Usage: render-in-chromium.sh TASQUELO_READINGS TABLE TEXT
set -euo pipefail
readings=$1
table=$2
text=$3

source "$(dirname "$0")/print-sheet.sh"
need_tools chromium pdftotext pdfinfo pdffonts
print_sheet "$readings" "$table" "$text"

pdfinfo "$work/hoja.pdf" | grep -q 'Page size:.*(A4)' || fail "the page is not A4: $(pdfinfo "$work/hoja.pdf" | grep 'Page size')"
# The stressed syllables are drawn in bold.
pdffonts "$work/hoja.pdf" | grep -q -- '-Bold' || fail "no bold font in the printed sheet"

# The printed text without spaces and line breaks: the ruby puts readings on
# lines of their own, and the layout may space their characters.
printed=$(pdftotext -enc UTF-8 "$work/hoja.pdf" - | tr -d ' \n\t\f')
expect() {
  [[ $printed == *"$1"* ]] || fail "'$1' is not on the printed page"
}
# Words as in the document, markup characters shown as text. The last line
# is longer than the page is wide: it wraps between words, never inside one.
for word in Hola señor Güemes cigüeña llegó Jerez guitarras reloj pingüino Paraguay país río compañía \
            '<b>Ñandú</b>' '&' '"compañía".'; do
  expect "$word"
done
# Every reading the page holds, as it holds it.
mapfile -t rubies < <(grep -oP '<rt[^>]*>.*?</rt>' "$work/hoja.html" | sed -e 's/<[^>]*>//g' | tr -d ' ')
((${#rubies[@]} > 20)) || fail "only ${#rubies[@]} readings in the page"
for reading in "${rubies[@]}"; do
  [[ -z $reading ]] || expect "$reading"
done

if ((status == 0)); then
  echo "the sheet prints on A4 with its ${#rubies[@]} readings over their words"
fi
exit "$status"
