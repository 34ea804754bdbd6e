#!/usr/bin/env bash
# The layering check on small trees of its own: it must pass a tree whose
# folders include only downwards, and fail, naming the line, on an upward
# include, one through "..", and one that names no folder.
set -euo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A tree of every library folder, each with one file that includes its own
# folder and the one below it.
make_tree() {
  local tree=$1
  rm -rf "$tree"
  for folder in base text file table reading sheet document commands cli ui app; do
    mkdir -p "$tree/$folder"
    printf '#include "%s/Own.h"\n#include <string>\n' "$folder" >"$tree/$folder/Own.cpp"
  done
  printf '#include "text/Utf8Char.h"\n' >>"$tree/table/Own.cpp"
  printf '#include "commands/EditorText.h"\n#include "sheet/StudySheet.h"\n' >>"$tree/ui/Own.cpp"
}

tree=$scratch/tree
make_tree "$tree"
"$check" "$tree" >"$scratch/out" 2>&1 || fail "a tree that includes only downwards was refused: $(cat "$scratch/out")"

# include line | the file it goes in | what the check must say
cases=(
  '#include "reading/Transcriber.h"|table/Bad.h|table/Bad.h:1: "reading/Transcriber.h" reaches reading/, which table/ may not see'
  '#include "../reading/Transcriber.h"|table/Bad.cpp|table/Bad.cpp:1: "../reading/Transcriber.h" goes through ..'
  '#include "text/../reading/Transcriber.h"|table/Bad.cpp|table/Bad.cpp:1: "text/../reading/Transcriber.h" goes through ..'
  '  #  include "ui/TForm1.h"|cli/Bad.cpp|cli/Bad.cpp:1: "ui/TForm1.h" reaches ui/, which cli/ may not see'
  '#include "commands/DocumentCommands.h"|cli/Bad.cpp|cli/Bad.cpp:1: "commands/DocumentCommands.h" reaches commands/, which cli/ may not see'
  '#include "Transcriber.h"|reading/Bad.cpp|reading/Bad.cpp:1: "Transcriber.h" names no folder'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r include file said <<<"$entry"
  make_tree "$tree"
  printf '%s\n' "$include" >"$tree/$file"
  if "$check" "$tree" >"$scratch/out" 2>"$scratch/err"; then
    fail "passed a tree with $include in $file"
  fi
  grep -qxF "$said" "$scratch/out" || fail "for $include in $file it said: $(cat "$scratch/out")"
done
echo "layering check: all cases pass"
