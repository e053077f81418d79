#!/usr/bin/env bash
# Installs what is missing, checks that the C++ files are laid out as
# .clang-format says, then builds and runs every test: once in the
# ordinary build, once under AddressSanitizer and UndefinedBehaviorSanitizer,
# once built for WebAssembly and run under Node, and once built for Windows
# and run under Wine (both after release, whose replay program the cross
# builds' games are compared with). A preset whose tests fail does not stop
# the next, so that one run shows every failure; the command fails at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/check-format.sh
failed=()
for preset in release asan web windows; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" || failed+=("$preset")
done
if ((${#failed[@]} > 0)); then
  echo "test.sh: tests failed in: ${failed[*]}" >&2
  exit 1
fi
