#!/usr/bin/env bash
# Makes the Windows packages twice from the same build with CPack, each time
# into a folder of its own and with every file they pack touched in between,
# and shows that both times give the same bytes, that every ZIP entry carries
# the package date, that the ZIP holds what a player needs, then tries the
# installer (installer-test.sh).
#   package-test.sh CPACK BUILD_DIR SOURCE_DIR
set -euo pipefail
cpack=$1 build=$2 source=$3
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

# What the packages are made of, in the build and in the sources.
inputs=("$build/app/kestrune.exe" "$build/app/kestrune.hlp" "$build/packaging/windows/README.txt" "$source/LICENSE")
for run in 1 2; do
  if [ $run -eq 2 ]; then
    # Apart in time, and the files newer, so a date taken from the clock or
    # from a file would show (a ZIP's dates count in steps of two seconds).
    sleep 2.1
    touch "${inputs[@]}"
  fi
  "$cpack" --config "$build/CPackConfig.cmake" -B "$work/$run" >"$work/cpack-$run.log" 2>&1 || {
    echo "FAIL: cpack could not make the packages:"; cat "$work/cpack-$run.log"; exit 1; }
done

status=0
for kind in zip exe; do
  files=("$work"/1/kestrune-*-windows-x64."$kind")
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
# The one date the build gives every packed file, as the package's
# configuration holds it; each entry must carry exactly that.
epoch=$(sed -n 's/^set(CPACK_KESTRUNE_EPOCH "\([0-9]*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$epoch" ] || { echo "FAIL: $build/CPackConfig.cmake names no package date"; exit 1; }
/usr/bin/python3 - "${zip[0]}" "$epoch" <<'PY' || status=1
import sys, time, zipfile
path, epoch = sys.argv[1], int(sys.argv[2])
expected = list(time.gmtime(max(epoch, 315532800))[:6])
expected[5] -= expected[5] % 2  # a ZIP keeps seconds in steps of two
wrong = [(i.filename, i.date_time) for i in zipfile.ZipFile(path).infolist() if list(i.date_time) != expected]
for name, date in wrong:
    print(f"FAIL: the ZIP's {name} is dated {date}, not the package date {tuple(expected)}")
if not wrong:
    print(f"every ZIP entry is dated {tuple(expected)}")
sys.exit(1 if wrong else 0)
PY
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
