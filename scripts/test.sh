#!/usr/bin/env bash
# Installs what is missing, checks every language of the tree (the C++
# files' layout with clang-format, the JavaScript, Python and shell with their
# checkers), then builds and runs every test: once in the ordinary build, once
# under AddressSanitizer and UndefinedBehaviorSanitizer, once built for
# WebAssembly and run under Node, and once built for Windows and run under
# Wine (both after release, whose replay program the cross builds' games are
# compared with). A preset whose tests fail does not stop the next, so that
# one run shows every failure; the command fails at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
# Both checks run even when the first fails, so one run names every file to
# mend; nothing is built until they pass.
failed=()
scripts/check-format.sh || failed+=(check-format.sh)
scripts/check-languages.sh || failed+=(check-languages.sh)
if ((${#failed[@]} > 0)); then
  echo "test.sh: the tree's checks failed: ${failed[*]}" >&2
  exit 1
fi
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
