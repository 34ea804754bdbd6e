#!/usr/bin/env bash
# Measures the reading command on real Spanish prose and, on the same input,
# ICU's own Spanish-to-katakana transform and cat.
#
# Usage: bench/run-reading-bench.sh [BUILD_DIR] [TABLE]
#   BUILD_DIR  a RelWithDebInfo build folder (default: build-bench, configured
#              here when missing)
#   TABLE      the rules (default: table.txt at the top of the tree)
#
# The in-process figures are also given with bench/spanish-like-table.txt, a
# full table of 300 rules (the shipped one and 68 more consonant clusters and
# endings), to show that the size of the table does not matter.
# Then one long line: the same text with its line breaks made spaces, as a
# single line of 8, 64 and 128 MB, in-process and through tasquelo-readings
# (64 and 128 MB, with its peak memory): the MB/s should stay flat.
# The text is the Reina-Valera 1909 Bible from Debian's sword-text-sparv,
# exported with mod2imp and stripped to plain lines (about 4 MB), repeated to
# more than 10 MB. It is made once and kept in BUILD_DIR/bench-corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
table=${2:-$root/table.txt}
corpusDir=$build/bench-corpus
minimumBytes=$((10 * 1000 * 1000))

need=()
command -v mod2imp >/dev/null || need+=(libsword-utils)
dpkg-query -W -f='${Status}' sword-text-sparv 2>/dev/null | grep -q "ok installed" || need+=(sword-text-sparv)
command -v uconv >/dev/null || need+=(icu-devtools)
[[ -x /usr/bin/time ]] || need+=(time)
if ((${#need[@]})); then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTASQUELO_GUI=OFF >/dev/null
fi
cmake --build "$build" --target reading_bench tasquelo-readings >/dev/null

mkdir -p "$corpusDir"
bible=$corpusDir/rv1909.txt
corpus=$corpusDir/rv1909-repeated.txt
if [[ ! -s $bible ]]; then
  # Verse headers start with $$$; the rest is OSIS markup around the words.
  mod2imp spaRV1909eb 2>/dev/null \
    | grep -v '^\$\$\$' \
    | sed -e 's/<[^>]*>//g' -e 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&amp;/\&/g' \
          -e 's/[[:space:]]\+/ /g' -e 's/^ //; s/ $//' \
    | grep -v '^$' >"$bible.part"
  mv "$bible.part" "$bible"
fi
if [[ ! -s $corpus ]]; then
  : >"$corpus.part"
  while (($(stat -c %s "$corpus.part") < minimumBytes)); do
    cat "$bible" >>"$corpus.part"
  done
  mv "$corpus.part" "$corpus"
fi
bytes=$(stat -c %s "$corpus")

# seconds COMMAND...: wall time of the best of three runs.
seconds() {
  local best="" start end elapsed
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    elapsed=$((end - start))
    if [[ -z $best || $elapsed -lt $best ]]; then best=$elapsed; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

echo "== $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "== in-process (best of 5)"
inProcess=$("$build/bench/reading_bench" "$table" "$corpus" 5)
printf '%s\n' "$inProcess"

echo "== in-process with 300 rules (best of 5)"
"$build/bench/reading_bench" "$root/bench/spanish-like-table.txt" "$corpus" 5 rewrite

echo "== whole programs on $corpus ($bytes bytes; best of 3)"
catSeconds=$(seconds cat "$corpus")
oursSeconds=$(seconds "$build/cli/tasquelo-readings" --table "$table" "$corpus")
icuSeconds=$(seconds uconv -f utf-8 -t utf-8 -x es-ja "$corpus")
printf '%-44s %10s %10s\n' "program" "seconds" "MB/s"
for row in "cat:$catSeconds" "tasquelo-readings:$oursSeconds" "uconv -x es-ja (ICU):$icuSeconds"; do
  name=${row%:*}
  secs=${row##*:}
  awk -v n="$name" -v s="$secs" -v b="$bytes" 'BEGIN { printf "%-44s %10.3f %10.1f\n", n, s, b / 1e6 / s }'
done
echo "== against ICU's throughput"
awk -v ours="$oursSeconds" -v icu="$icuSeconds" \
  'BEGIN { printf "tasquelo-readings (whole program)            %6.1f times\n", icu / ours }'
# The in-process figures are MB/s of the same file's bytes.
icuRate=$(awk -v s="$icuSeconds" -v b="$bytes" 'BEGIN { print b / 1e6 / s }')
printf '%s\n' "$inProcess" | awk -v icu="$icuRate" -F'  +' '/MB\/s CPU/ && !/^\(/ && !/literal/ {
  split($2, rate, " "); printf "%-44s %6.1f times (CPU)\n", $1, rate[1] / icu }'

echo "== a single long line, read a chunk at a time (best of 3)"
"$build/bench/reading_bench" "$table" "$corpus" 3 long-lines

echo "== tasquelo-readings on a single long line (best of 3; peak resident memory)"
printf '%-44s %10s %10s %12s\n' "input" "seconds" "MB/s" "peak MB"
for megabytes in 64 128; do
  line=$corpusDir/one-line-${megabytes}MB.txt
  lineBytes=$((megabytes * 1000 * 1000))
  if [[ ! -s $line ]]; then
    : >"$line.part"
    while (($(stat -c %s "$line.part") < lineBytes)); do
      tr '\n' ' ' <"$bible" >>"$line.part"
    done
    truncate -s "$lineBytes" "$line.part"
    mv "$line.part" "$line"
  fi
  lineSeconds=$(seconds "$build/cli/tasquelo-readings" --table "$table" "$line")
  peakKb=$( { /usr/bin/time -f %M "$build/cli/tasquelo-readings" --table "$table" "$line" >/dev/null; } 2>&1 | tail -1)
  awk -v n="one line of $megabytes MB" -v s="$lineSeconds" -v b="$lineBytes" -v kb="$peakKb" \
    'BEGIN { printf "%-44s %10.3f %10.1f %12.0f\n", n, s, b / 1e6 / s, kb / 1000 }'
done
