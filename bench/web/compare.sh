#!/usr/bin/env bash
# Runs kestrune_web_bench natively and in wasm under Node, alternately, and
# prints the web build's figures as ratios of the native ones, then the sizes
# of what a page loads (the replay program's .wasm and .js, plain and gzip).
# Usage: bench/web/compare.sh [RUNS]   (default 3 runs of each; both presets built:
#   cmake --build --preset release --target kestrune_web_bench
#   cmake --build --preset web --target kestrune_web_bench kestrune_replay)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-3}
native=build/release/bench/web/kestrune_web_bench
web=build/web/bench/web/kestrune_web_bench.js
for program in "$native" "$web"; do
  [ -f "$program" ] || { echo "compare.sh: $program is not built (see the usage in $0)" >&2; exit 1; }
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Alternately, so that a spell of load on the machine falls on both.
for run in $(seq "$runs"); do
  "$native" >"$out/native.$run"
  node --no-experimental-fetch "$web" >"$out/web.$run"
done

# The median of each case over the runs, per target; then the ratio.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-16s %12s %12s %8s\n' case "native ns" "wasm ns" "ratio"
mapfile -t names < <(awk '{ print $1 }' "$out/native.1")
for name in "${names[@]}"; do
  n=$(cat "$out"/native.* | awk -v c="$name" '$1 == c { print $2 }' | median)
  w=$(cat "$out"/web.* | awk -v c="$name" '$1 == c { print $2 }' | median)
  ratio=$(awk -v n="$n" -v w="$w" 'BEGIN { printf "%.2f", w / n }')
  goal=""
  [ "$name" = frame_step ] && goal=$(awk -v r="$ratio" 'BEGIN { print (r <= 2) ? "  (goal at most 2: met)" : "  (goal at most 2: NOT met)" }')
  printf '%-16s %12.0f %12.0f %7sx%s\n' "$name" "$n" "$w" "$ratio" "$goal"
done

echo
echo "What a page loads (the headless replay program, -O3):"
for file in build/web/tests/replay/kestrune_replay.wasm build/web/tests/replay/kestrune_replay.js; do
  if [ -f "$file" ]; then
    printf '  %-45s %9d bytes, %9d gzip -9\n' "$file" "$(stat -c %s "$file")" "$(gzip -9 -c "$file" | wc -c)"
  else
    printf '  %-45s not built\n' "$file"
  fi
done
