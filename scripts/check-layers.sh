#!/usr/bin/env bash
# Checks that every library folder includes only its own headers and those of
# the folders below it, by folder name ("reading/Transcriber.h"), and never
# through "..". The build's header folders already stop most upward includes;
# this reads the sources themselves, so a link, a relative path or a folder
# published whole cannot let one through. Prints each include that breaks the
# rule and exits with status 1 if there is any.
#
#   scripts/check-layers.sh [ROOT]    (default: the tree this script is in)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# What each folder may include besides itself: the layers below it, all of
# them, so that the rule reads without following chains.
declare -A below=(
  [base]=""
  [text]="base"
  [file]="base text"
  [table]="base text file"
  [reading]="base text file table"
  [sheet]="base text file table reading"
  [document]="base text file"
  [commands]="base text file document"
  [cli]="base text file table reading sheet document"
  [ui]="base text file table reading sheet document commands"
  [app]="base text file table reading sheet document commands ui"
)

faults=0
for folder in "${!below[@]}"; do
  [[ -d $root/$folder ]] || { echo "check-layers.sh: no folder $folder" >&2; exit 2; }
  allowed=" $folder ${below[$folder]} "
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    include=${rest#*:}
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$include")
    problem=""
    if [[ $target == *..* ]]; then
      problem="goes through .."
    elif [[ $target != */* ]]; then
      problem="names no folder"
    elif [[ $allowed != *" ${target%%/*} "* ]]; then
      problem="reaches ${target%%/*}/, which $folder/ may not see"
    fi
    if [[ -n $problem ]]; then
      echo "${file#$root/}:$line: \"$target\" $problem"
      faults=$((faults + 1))
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$root/$folder" || true)
done

if ((faults)); then
  echo "check-layers.sh: $faults include(s) against the layering" >&2
  exit 1
fi
