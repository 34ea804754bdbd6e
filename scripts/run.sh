#!/usr/bin/env bash
# Builds the editor and starts it from the repository root, where the default
# table (table.txt) lives. Arguments are passed on: one document path opens
# that document. The build is the dev preset's, in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)" --target tasquelo
exec build/app/tasquelo "$@"
