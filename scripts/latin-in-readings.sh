#!/usr/bin/env bash
# Development aid, not a test: counts the reading lines that still hold a
# Latin letter (a-z, accented letters, the ordinal signs ª º) when TEXT is
# read with each TABLE, and names the letters left.
#
#   scripts/latin-in-readings.sh [--show N] TEXT [TABLE...]
#
# With no TABLE it reads with table.txt and tables/latinoamerica.txt. --show N
# also prints the first N lines at fault with their readings. BUILD_DIR picks
# the build folder holding tasquelo-readings (default: build).
# bench/run-reading-bench.sh leaves the whole Reina-Valera 1909 text in
# BUILD_DIR/bench-corpus/rv1909.txt; it is a good TEXT for this.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

show=0
if [[ ${1:-} == --show ]]; then show=$2; shift 2; fi
if (($# < 1)); then
    echo "usage: $0 [--show N] TEXT [TABLE...]" >&2
    exit 2
fi
text=$1
shift
tables=("$@")
((${#tables[@]})) || tables=("$repo/table.txt" "$repo/tables/latinoamerica.txt")

reader=${BUILD_DIR:-$repo/build}/cli/tasquelo-readings
if [[ ! -x $reader ]]; then
    echo "$0: no $reader; build the target tasquelo-readings first" >&2
    exit 1
fi

for table in "${tables[@]}"; do
    echo "== $table"
    # The reader writes every non-empty line followed by its reading.
    "$reader" --table "$table" "$text" | python3 -c '
import collections, sys, unicodedata

def latin(ch):
    if ch in "\u00aa\u00ba":
        return True
    return unicodedata.category(ch).startswith("L") and "LATIN" in unicodedata.name(ch, "")

show = int(sys.argv[1])
lines = sys.stdin.buffer.read().decode("utf-8-sig").split("\r\n")
readings = faulty = 0
letters = collections.Counter()
i = 0
while i < len(lines):
    if not lines[i]:
        i += 1
        continue
    reading = lines[i + 1] if i + 1 < len(lines) else ""
    readings += 1
    left = [ch for ch in reading if latin(ch)]
    if left:
        faulty += 1
        letters.update(left)
        if faulty <= show:
            print(lines[i] + "\n    " + reading)
    i += 2
print(f"{faulty} of {readings} reading lines hold a Latin letter")
if letters:
    print("letters left: " + " ".join(f"{ch} {n}" for ch, n in letters.most_common()))
' "$show"
done
