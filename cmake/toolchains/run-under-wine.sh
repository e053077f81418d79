#!/usr/bin/env bash
# Runs a Windows program under Wine in a new, temporary Wine prefix that is
# removed afterwards, and exits with the program's exit code. CMake's
# emulator for the windows preset: every build tool and every test starts
# from a fresh Windows of its own, so no run sees what another left behind.
#   run-under-wine.sh PROGRAM.exe [ARGUMENT...]
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 PROGRAM.exe [ARGUMENT...]" >&2
  exit 2
fi
if ! command -v wine >/dev/null; then
  echo "run-under-wine.sh: wine is not installed (scripts/install-deps.sh windows)" >&2
  exit 127
fi

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-wine.XXXXXX") || exit 1
export WINEPREFIX
# Quiet Wine, no offer to download Mono or Gecko into the new prefix, and no
# menu entries for the host from a program that makes Start-menu shortcuts.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

cleanup() {
  # The prefix's own server and whatever still runs in it; other prefixes'
  # servers are left alone.
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Made before the program starts, so the prefix's first-run messages do not
# mix with the program's output.
if ! wine wineboot --init >"$WINEPREFIX.log" 2>&1; then
  echo "run-under-wine.sh: could not make a Wine prefix in $WINEPREFIX:" >&2
  cat "$WINEPREFIX.log" >&2
  rm -f "$WINEPREFIX.log"
  exit 1
fi
rm -f "$WINEPREFIX.log"

wine "$@"
