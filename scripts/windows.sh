#!/usr/bin/env bash
# Installs what is missing, builds Kestrune for 64-bit Windows into
# build/windows/ (kestrune.exe, the portable ZIP and the installer), says
# where they are, and starts the game under Wine when there is a display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows
cmake --preset windows >/dev/null
cmake --build --preset windows --target kestrune
# The packages straight from the game: the package target would build every
# test program first.
cpack --config build/windows/CPackConfig.cmake -B build/windows >/dev/null
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/windows/CPackConfig.cmake)
echo "Kestrune for Windows 10 and 11, 64-bit:"
echo "  program    $PWD/build/windows/app/kestrune.exe (with kestrune.hlp beside it)"
echo "  portable   $PWD/build/windows/kestrune-$version-windows-x64.zip"
echo "  installer  $PWD/build/windows/kestrune-$version-windows-x64.exe"
if [ -n "${DISPLAY:-}" ]; then
  echo "Starting it under Wine..."
  WINEDEBUG=-all exec wine build/windows/app/kestrune.exe
else
  echo "No display: not starting it (under Wine it needs an X display)."
fi
