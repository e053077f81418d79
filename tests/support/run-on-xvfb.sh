#!/usr/bin/env bash
# Runs a command with DISPLAY set to an Xvfb of its own, which is stopped
# afterwards; exits with the command's exit code. For test programs that open
# real windows (under Wine, for one) where the test machine has no display.
#   run-on-xvfb.sh COMMAND [ARGUMENT...]
# KESTRUNE_XVFB_SCREEN sets the screen, WIDTHxHEIGHTxDEPTH (1280x1024x24).
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null; then
  echo "run-on-xvfb.sh: Xvfb is not installed (scripts/install-deps.sh test)" >&2
  exit 127
fi

number_file=$(mktemp "${TMPDIR:-/tmp}/kestrune-xvfb.XXXXXX") || exit 1
# -displayfd: Xvfb picks a free display itself and writes its number once it
# accepts connections, so parallel tests never race for one. -noreset: the
# server stays as it is while the command's clients come and go.
screen=${KESTRUNE_XVFB_SCREEN:-1280x1024x24}
case "$screen" in
  *[!0-9x]* | '' | x* | *x) echo "run-on-xvfb.sh: KESTRUNE_XVFB_SCREEN must be WIDTHxHEIGHTxDEPTH, not '$screen'" >&2; exit 2 ;;
esac
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$number_file" 2>/dev/null &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -f "$number_file"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for _ in $(seq 100); do
  [ -s "$number_file" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "run-on-xvfb.sh: Xvfb ended before it accepted a connection" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$number_file" ]; then
  echo "run-on-xvfb.sh: Xvfb did not start within 10 seconds" >&2
  exit 1
fi
DISPLAY=":$(head -n1 "$number_file")" "$@"
