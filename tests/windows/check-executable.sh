#!/usr/bin/env bash
# The Windows download as a player gets it: one kestrune.exe of at most
# MAX_BYTES that imports only DLLs every Windows has (no MinGW run-time, no
# libstdc++), a GUI program, with no link time stamp. Prints the import list
# and the size.
#   check-executable.sh OBJDUMP KESTRUNE.EXE MAX_BYTES
set -euo pipefail
objdump=$1 exe=$2 max=$3

# Windows' own DLLs the game may use, in lower case.
allowed=" kernel32.dll user32.dll gdi32.dll msvcrt.dll winmm.dll comctl32.dll comdlg32.dll advapi32.dll
          shell32.dll shlwapi.dll ole32.dll oleaut32.dll imm32.dll uxtheme.dll shcore.dll version.dll
          dwmapi.dll ntdll.dll "

headers=$("$objdump" -p "$exe")
mapfile -t dlls < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
echo "kestrune.exe imports: ${dlls[*]}"
status=0
[ ${#dlls[@]} -gt 0 ] || { echo "no import table found in $exe"; status=1; }
for dll in "${dlls[@]}"; do
  lower=${dll,,}
  if [[ "$allowed" != *" $lower "* ]]; then
    echo "FAIL: $dll is not one of Windows' own DLLs (a missing -static, or a new dependency to ship)"
    status=1
  fi
done

grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || { echo "FAIL: not a GUI program (-mwindows or WIN32 missing)"; status=1; }
grep -q 'Time/Date.*1970' <<<"$headers" || {
  echo "FAIL: a link time stamp in the PE header: $(grep 'Time/Date' <<<"$headers")"; status=1; }

size=$(stat -c %s "$exe")
echo "kestrune.exe: $size bytes (at most $max)"
if [ "$size" -gt "$max" ]; then
  echo "FAIL: kestrune.exe is larger than $max bytes"
  status=1
fi
exit $status
