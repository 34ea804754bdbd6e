#!/usr/bin/env bash
# Development aid, not a test: scores reading tables on the shared evaluation
# words (one Spanish word or name per line, with the spellings Japanese
# sources use) and prints the scorer's figures for each table.
#
#   scripts/score-dev.sh [--icu] [--show N] [--by-source] [TABLE...]
#
# With no TABLE it scores table.txt. --icu also scores ICU's transforms
# (uconv -x es-ja and es_419-ja) for comparison. Other options starting with
# -- go to the scorer. BUILD_DIR picks the build folder holding
# tasquelo-readings (default: build when it has one, else build-score, where
# it is built). SHARED points at the shared folder (default: /work/shared,
# else ../shared beside the repository).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

# Filter mode, used as the scorer's command: items on stdin, readings out.
# tasquelo-readings writes a byte-order mark, then every line followed by its
# reading, with CR LF line ends; the scored items are never empty, so the
# readings are exactly the even lines.
if [[ ${1:-} == --filter ]]; then
    "$2" --table "$3" | sed '1s/^\xEF\xBB\xBF//' | tr -d '\r' | awk 'NR % 2 == 0'
    exit
fi

shared=${SHARED:-}
if [[ -z $shared ]]; then
    for candidate in /work/shared "$repo/../shared"; do
        if [[ -f $candidate/eval/dev.tsv ]]; then shared=$candidate; break; fi
    done
fi
if [[ -z $shared || ! -f $shared/eval/dev.tsv ]]; then
    echo "score-dev.sh: no shared evaluation folder here; nothing to score" >&2
    exit 0
fi

scorer_args=()
tables=()
icu=false
while (($#)); do
    case $1 in
        --icu) icu=true; shift ;;
        --show) scorer_args+=("$1" "$2"); shift 2 ;;
        --*) scorer_args+=("$1"); shift ;;
        *) tables+=("$1"); shift ;;
    esac
done
((${#tables[@]})) || tables=("$repo/table.txt")

# An existing build is used as it is; otherwise the reader alone is built in a
# folder of this script's own, so no other build's settings are touched.
build=${BUILD_DIR:-$repo/build}
[[ -n ${BUILD_DIR:-} || -x $build/cli/tasquelo-readings ]] || build=$repo/build-score
reader=$build/cli/tasquelo-readings
if [[ ! -x $reader ]]; then
    cmake -S "$repo" -B "$build" -G Ninja -DTASQUELO_GUI=OFF >/dev/null
    cmake --build "$build" --target tasquelo-readings >/dev/null
fi

for table in "${tables[@]}"; do
    table=$(realpath "$table")
    echo "== $table"
    python3 "$shared/eval/score.py" "$shared/eval/dev.tsv" \
        --cmd "$(printf '%q ' "$repo/scripts/score-dev.sh" --filter "$reader" "$table")" "${scorer_args[@]}"
done

if $icu; then
    for transform in es-ja es_419-ja; do
        echo "== ICU: uconv -x $transform"
        python3 "$shared/eval/score.py" "$shared/eval/dev.tsv" --cmd "uconv -x $transform" "${scorer_args[@]}"
    done
fi
