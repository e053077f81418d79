#!/usr/bin/env bash
# Makes the Windows packages twice from the same build with CPack, each time
# into a folder of its own, and shows that both times give the same bytes,
# that the ZIP holds what a player needs, then tries the installer
# (installer-test.sh).
#   package-test.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1 build=$2
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

for run in 1 2; do
  "$cpack" --config "$build/CPackConfig.cmake" -B "$work/$run" >"$work/cpack-$run.log" 2>&1 || {
    echo "FAIL: cpack could not make the packages:"; cat "$work/cpack-$run.log"; exit 1; }
  # Apart in time, so a date taken from the clock would show.
  [ $run -eq 1 ] && sleep 1.1
done

status=0
for kind in zip exe; do
  files=("$work"/1/kestrune-*-windows-x64.$kind)
  [ -f "${files[0]}" ] || { echo "FAIL: cpack made no .$kind"; exit 1; }
  name=${files[0]##*/}
  echo "$name: $(stat -c %s "${files[0]}") bytes"
  if cmp -s "$work/1/$name" "$work/2/$name"; then
    echo "$name: the same bytes both times"
  else
    echo "FAIL: $name differs between two packings of the same build:"
    cmp "$work/1/$name" "$work/2/$name" | head -n 3
    status=1
  fi
done

zip=("$work"/1/kestrune-*-windows-x64.zip)
listing=$(unzip -Z1 "${zip[0]}" | sort)
expected=$(printf '%s\n' IPA_Font_License.txt LICENSE.txt README.txt kestrune.exe kestrune.hlp | sort)
if [ "$listing" != "$expected" ]; then
  echo "FAIL: the ZIP holds"; echo "$listing"; echo "instead of"; echo "$expected"; status=1
fi
# The help the Windows help window reads: the build's rendering, not the Markdown.
help_title=$(unzip -p "${zip[0]}" kestrune.hlp | sed -n 1p)  # sed reads it all: no SIGPIPE
if [ "$help_title" != "Kestrune help, rendered for Windows" ]; then
  echo "FAIL: the ZIP's kestrune.hlp is not the help rendered for Windows; it starts: $help_title"; status=1
fi
[ $status -eq 0 ] || exit $status

installer=("$work"/1/kestrune-*-windows-x64.exe)
"$here/installer-test.sh" "${installer[0]}"
