#!/usr/bin/env bash
# Checks that every C++ source and header of ours is laid out as .clang-format
# says, with Debian 12's clang-format (14). Prints the files that differ and
# exits with status 1 if there is any; changes nothing. The test suite runs it
# as the source_layout test. To see what differs in one file:
#   clang-format FILE | diff FILE -
# A table laid out by hand may be fenced with // clang-format off and on.
#
#   scripts/check-format.sh [FILE...]      (default: every .cpp and .h of ours)
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z $format ]]; then
    echo "check-format.sh: clang-format is not installed (apt-get install clang-format)" >&2
    exit 2
fi

# A configuration clang-format cannot read would make every file differ.
"$format" --style=file --dump-config >/dev/null

folders=(text table reading sheet document cli ui app bench fuzz tests)
if (($#)); then
    files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}")
else
    mapfile -t files < <(find "${folders[@]}" -name '*.cpp' -o -name '*.h' | sort)
fi

differ=()
for file in "${files[@]}"; do
    if ! "$format" --style=file --dry-run -Werror "$file" >/dev/null 2>&1; then
        differ+=("$file")
    fi
done

if ((${#differ[@]})); then
    printf '%s\n' "${differ[@]}"
    echo "check-format.sh: ${#differ[@]} of ${#files[@]} files differ from .clang-format" >&2
    exit 1
fi
echo "check-format.sh: ${#files[@]} files laid out as .clang-format says"
