#!/usr/bin/env bash
# Plays the same games with the native and a cross build (web or Windows) of
# kestrune_replay and fails at the first line where they differ (a frame's
# score, enemies left or pixels, or a message box). Usage:
#   compare.sh NATIVE_REPLAY OTHER_COMMAND... -- SEED...
# e.g. compare.sh build/release/tests/replay/kestrune_replay \
#        node --no-experimental-fetch build/web/tests/replay/kestrune_replay.js -- 1 2 3
#      compare.sh build/release/tests/replay/kestrune_replay \
#        cmake/toolchains/run-under-wine.sh build/windows/tests/replay/kestrune_replay.exe -- 1 2 3
set -euo pipefail

native=$1
shift
other=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do other+=("$1"); shift; done
[ $# -gt 1 ] || { echo "usage: $0 NATIVE_REPLAY OTHER_COMMAND... -- SEED..." >&2; exit 2; }
shift
seeds=("$@")

if [ ! -x "$native" ]; then
  echo "compare.sh: no native replay program at $native: build the release preset first" \
       "(cmake --build --preset release --target kestrune_replay), or configure the cross build" \
       "with -DKESTRUNE_NATIVE_REPLAY=<path>" >&2
  exit 1
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$native" "${seeds[@]}" >"$out/native.txt"
# Windows ends its lines with CR LF; the lines themselves must agree.
"${other[@]}" "${seeds[@]}" | tr -d '\r' >"$out/other.txt"

if ! cmp -s "$out/native.txt" "$out/other.txt"; then
  echo "${other[*]} plays differently from the native build ($native, which must be built"
  echo "from the same sources); first differences (native <, other >):"
  diff "$out/native.txt" "$out/other.txt" | head -n 20
  exit 1
fi
# The games both played, for the log.
grep -E '^(end|box)' "$out/native.txt"
echo "native and ${other[-1]##*/}: the same $(grep -c ' pixels ' "$out/native.txt") frames, scores, boxes and pixels"
