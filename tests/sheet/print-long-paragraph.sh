#!/usr/bin/env bash
# Prints the study sheet of a heading and a paragraph longer than a page the
# way a reader's browser does (headless Chromium, A4 PDF) and reads the
# printed lines back (pdftotext -layout): lines break between words, never
# before the punctuation that closes a word or a number, and are filled; the
# paragraph starts on the heading's page; a word wider than the line breaks
# instead of shrinking or clipping the page.
# Exits 77 (skipped) when Chromium or poppler-utils are missing.
#
# Usage: print-long-paragraph.sh TASQUELO_READINGS TABLE TEXT
set -euo pipefail
# Katakana ranges and character counts need a UTF-8 locale.
export LC_ALL=C.UTF-8
readings=$1
table=$2
text=$3

source "$(dirname "$0")/print-sheet.sh"
need_tools chromium pdftotext
print_sheet "$readings" "$table" "$text"

# The Spanish lines: the readings are katakana lines of their own. Where a
# reading is wider than its word (a number read out), the layout pads the
# line with spaces: one space counts as one.
mapfile -t lines < <(pdftotext -enc UTF-8 -layout "$work/hoja.pdf" - | grep '[[:alpha:]]' | grep -vP '[\x{30A1}-\x{30FC}]' |
  sed -e 's/^[[:space:]]*//; s/[[:space:]]*$//; s/[[:space:]]\+/ /g')
((${#lines[@]} > 30)) || fail "only ${#lines[@]} printed lines"

longest=0
for line in "${lines[@]}"; do
  ((${#line} > longest)) && longest=${#line}
  [[ $line =~ ^[],.\;:!?%\)»] ]] && fail "a line starts with punctuation: '$line'"
done
# At 13pt a line of A4 holds about 75 characters; a page shrunk to fit a
# word wider than the line holds many more.
((longest <= 90)) || fail "the page is shrunk: a line of $longest characters"
# Filled lines: only the last line of each paragraph is short.
paragraphs=$(grep -c '[[:alpha:]]' "$text")
short=0
for line in "${lines[@]}"; do
  ((${#line} * 10 < longest * 7)) && short=$((short + 1))
done
((short <= paragraphs)) || fail "$short short lines for $paragraphs paragraphs:
$(printf '%s\n' "${lines[@]}")"

# The heading does not stay alone on page 1.
first_words=$(sed -n 2p "$text" | cut -d' ' -f1-4)
pdftotext -enc UTF-8 -f 1 -l 1 "$work/hoja.pdf" - | tr '\n' ' ' | tr -s ' ' | grep -qF "$first_words" ||
  fail "the paragraph after the heading does not start on page 1"
# The long word is printed whole, in pieces if need be.
long_word=$(grep -o '[[:alpha:]]\{80,\}' "$text" | head -n 1)
pdftotext -enc UTF-8 "$work/hoja.pdf" - | grep -vP '[\x{30A1}-\x{30FC}]' | tr -d ' \n\f' | grep -qF "$long_word" ||
  fail "the long word is not printed whole"

if ((status == 0)); then
  echo "${#lines[@]} lines of at most $longest characters, $short short, on $(pdfinfo "$work/hoja.pdf" | grep Pages | tr -s ' ')"
fi
exit "$status"
