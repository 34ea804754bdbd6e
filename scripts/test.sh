#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: once in a normal
# build, once built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (which also builds and runs the fuzz targets).
# Both builds are CMake presets (CMakePresets.json): ci in build/, asan in
# build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

cmake --preset ci
cmake --build --preset ci -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"

status=0
echo "== tests (release build)"
ctest --preset ci -j "$jobs" || status=1
echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer build)"
ctest --preset asan -j "$jobs" || status=1
exit "$status"
