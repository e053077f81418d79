#!/usr/bin/env bash
# Installs what is missing, checks that the C++ files are laid out as
# .clang-format says, then builds and runs every test: once in the
# ordinary build, once under AddressSanitizer and UndefinedBehaviorSanitizer,
# once built for WebAssembly and run under Node, and once built for Windows
# and run under Wine (both after release, whose replay program the cross
# builds' games are compared with).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/check-format.sh
for preset in release asan web windows; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
