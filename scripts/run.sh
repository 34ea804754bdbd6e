#!/usr/bin/env bash
# Builds the programs and runs the command-line reader on a sample text, from
# the repository root where the default table lives.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target tasquelo-readings
build/cli/tasquelo-readings docs/muestra.txt | tail -c +4
