#!/usr/bin/env bash
# Configures and builds the game the way scripts/play.sh does, with GoogleTest
# and Google Benchmark hidden from CMake: playing must never need them.
# Usage: build-game-alone.sh CMAKE SOURCE_DIR BUILD_DIR
set -euo pipefail
cmake=$1 source_dir=$2 build_dir=$3
# A fresh configuration every time; objects from the last run are reused.
rm -f "$build_dir/CMakeCache.txt"
cd "$source_dir"
"$cmake" --preset release -B "$build_dir" -DKESTRUNE_BUILD_TESTS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
"$cmake" --build "$build_dir" --target kestrune
test -x "$build_dir/app/kestrune" && test -f "$build_dir/app/kestrune.hlp"
