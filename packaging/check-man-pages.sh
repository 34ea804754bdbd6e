#!/usr/bin/env bash
# Renders the man pages as `man -l` shows them and fails on what a reader
# would see wrong: any warning of the formatter (a character it cannot show,
# a line it cannot break), and in the Japanese pages a space between two
# Japanese characters or after Japanese punctuation, where Japanese has none.
# The English pages must also render on a terminal without UTF-8 (LANG=C).
# Usage: check-man-pages.sh PACKAGING_FOLDER
set -uo pipefail

folder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# render PAGE LANG: the page as text in $work/out, the warnings in $work/err.
render() {
  LANG=$2 LC_ALL=$2 MANWIDTH=80 MANPAGER=cat man -l "$1" >"$work/out" 2>"$work/err"
}

for page in "$folder"/*.1; do
  for lang in C.UTF-8 C; do
    render "$page" "$lang"
    if [[ -s $work/err || ! -s $work/out ]]; then
      echo "FAIL: $page under LANG=$lang:"
      sed 's/^/    /' "$work/err"
      failures=$((failures + 1))
    fi
  done
done

japanese='[\p{Han}\p{Hiragana}\p{Katakana}\x{3000}-\x{303F}\x{FF01}-\x{FF60}]'
for page in "$folder"/ja/*.1; do
  render "$page" C.UTF-8
  if [[ -s $work/err ]]; then
    echo "FAIL: $page:"
    sed 's/^/    /' "$work/err"
    failures=$((failures + 1))
  fi
  if LC_ALL=C.UTF-8 grep -nP "$japanese +$japanese|[、。] +\S" "$work/out" >"$work/spaces"; then
    echo "FAIL: $page has spaces inside Japanese text:"
    sed 's/^/    /' "$work/spaces"
    failures=$((failures + 1))
  fi
done

if ((failures > 0)); then
  echo "$failures page(s) failed"
  exit 1
fi
echo "man pages render cleanly"
