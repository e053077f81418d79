#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
# The game alone: the tests and benchmarks, and the packages they need, are
# test.sh's (tests/build-game-alone.sh checks that this keeps working).
cmake --preset release -DKESTRUNE_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release --target kestrune
exec build/release/app/kestrune "$@"
