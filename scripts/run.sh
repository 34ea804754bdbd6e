#!/usr/bin/env bash
# Builds the editor and starts it from the repository root, where the default
# table (table.txt) lives. Arguments are passed on: one document path opens
# that document, a relative one from the folder the script was called in.
# The build is the dev preset's, in build/.
set -euo pipefail
# $PWD rather than $(pwd), which would drop a folder name's final newlines;
# either way the name's bytes pass through untouched.
caller=$PWD
cd "$(dirname "$0")/.."
# The editor takes a lone argument as the document, whatever it looks like
# ("-reverse" included); more than one opens nothing, so those go on as they
# are.
if (($# == 1)) && [[ -n $1 && $1 != /* ]]; then
  set -- "$caller/$1"
fi
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)" --target tasquelo
exec build/app/tasquelo "$@"
