#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: once in a normal
# build, once built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (which also builds and runs the fuzz targets).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTASQUELO_GUI=ON
cmake --build build -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTASQUELO_SANITIZE=ON -DTASQUELO_FUZZ=ON
cmake --build build-asan -j "$jobs"

status=0
echo "== tests (release build)"
ctest --test-dir build --output-on-failure -j "$jobs" || status=1
echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer build)"
ctest --test-dir build-asan --output-on-failure -j "$jobs" || status=1
exit "$status"
