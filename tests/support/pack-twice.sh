# Packing twice from the same build and comparing, for the package tests
# (tests/install/deb-reproducible-test.sh, tests/windows/package-test.sh):
# sourced, not run. Every check runs, whatever an earlier one found; each
# difference is noted as it is found and named again at the end, where
# finish_checks fails the test if there was any.
# shellcheck shell=bash

check_failures=()

# Notes a failed check and goes on.
fail_check() {
  echo "FAIL: $*"
  check_failures+=("$*")
}

# Ends the test: 0 when every check passed, else 1, naming each failure.
finish_checks() {
  if [ ${#check_failures[@]} -eq 0 ]; then
    exit 0
  fi
  echo "FAIL: ${#check_failures[@]} check(s) failed:"
  printf '  %s\n' "${check_failures[@]}"
  exit 1
}

# pack_twice WORK SECONDS_APART INPUT... -- CPACK_COMMAND...
# Runs the packing command twice, into WORK/1 and WORK/2 (it is given
# "-B WORK/n"), with every input touched in between, SECONDS_APART later, so a
# date taken from a file or the clock would show. A packing that fails ends
# the test: there is nothing to compare.
pack_twice() {
  local folder=$1 apart=$2 run
  shift 2
  local inputs=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    inputs+=("$1")
    shift
  done
  if [ $# -lt 2 ]; then
    echo "pack_twice: usage: pack_twice WORK SECONDS_APART INPUT... -- CPACK_COMMAND..." >&2
    exit 2
  fi
  shift
  for run in 1 2; do
    if [ "$run" -eq 2 ]; then
      sleep "$apart"
      touch "${inputs[@]}"
    fi
    "$@" -B "$folder/$run" >"$folder/cpack-$run.log" 2>&1 || {
      echo "FAIL: cpack could not make the packages:"
      cat "$folder/cpack-$run.log"
      exit 1
    }
  done
}

# same_bytes_both_times WORK NAME: whether both packings made NAME alike; a
# difference is noted with where it starts, and the test goes on.
same_bytes_both_times() {
  local first=$1/1/$2 second=$1/2/$2 where
  if cmp -s "$first" "$second"; then
    echo "$2: the same bytes both times"
    return 0
  fi
  where=$(cmp "$first" "$second" 2>&1) || true  # cmp names the first difference, or the shorter file
  fail_check "$2 differs between two packings of the same build (${where##*: })"
}
