#!/usr/bin/env bash
# Builds the editor and starts it from the repository root, where the default
# table (table.txt) lives. Arguments are passed on: one document path opens
# that document.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTASQUELO_GUI=ON
cmake --build build -j "$(nproc)" --target tasquelo
exec build/app/tasquelo "$@"
