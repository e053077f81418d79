#!/usr/bin/env bash
# Checks that every C++ file of the source tree (build/ left out) is as
# .clang-format lays it out, and names the ones that are not. Needs no git, so
# it checks an unpacked source tree too. Usage: check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || {
  echo "check-format.sh: clang-format is not installed (scripts/install-deps.sh test installs it)" >&2
  exit 1
}
mapfile -d '' files < <(find . \( -path ./build -o -path ./.git \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
                          -print0 | sort -z)
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format.sh: found no C++ files below $PWD" >&2
  exit 1
fi
if [ "${1:-}" = --fix ]; then
  clang-format -i -- "${files[@]}"
  exit 0
fi
# One run over every file; clang-format names each place as "file:line:col: warning: ...".
mapfile -t differ < <(clang-format --dry-run -- "${files[@]}" 2>&1 | sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)
if [ ${#differ[@]} -gt 0 ]; then
  echo "check-format.sh: ${#differ[@]} file(s) differ from .clang-format's layout:" >&2
  printf '  %s\n' "${differ[@]}" >&2
  echo "check-format.sh: 'scripts/check-format.sh --fix' lays them out; 'clang-format --dry-run FILE' shows where" >&2
  exit 1
fi
echo "check-format.sh: ${#files[@]} C++ files are laid out as .clang-format says"
