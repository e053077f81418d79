#!/usr/bin/env bash
# The installer as a player meets it, under Wine in a prefix of its own and
# on an Xvfb of its own: a silent install (/S) puts the game and its files in
# the user's own programs folder with a Start-menu entry; the installed game
# starts and shows its window, and closes with 0 on Alt+F4; the silent
# uninstall then removes every file the installer put there, the entry and
# the registry key too.
#   installer-test.sh INSTALLER.exe
set -euo pipefail
export LC_ALL=C  # one order for sort and comm
installer=$(realpath "$1")
for tool in wine wineserver Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "installer-test.sh: $tool is missing (scripts/install-deps.sh windows)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-installer.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# No Mono or Gecko offers, and no menu entries of the host's own from the
# Start-menu shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
xvfb_pid=""
game_pid=""
# shellcheck disable=SC2317  # called by the trap below
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY

wine wineboot --init >/dev/null 2>&1
wineserver -w
users=("$WINEPREFIX"/drive_c/users/*)
user_dir=""
for u in "${users[@]}"; do [ "${u##*/}" != Public ] && user_dir=$u; done
instdir=$user_dir/AppData/Local/Programs/Kestrune
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kestrune.lnk"
# Every file of the user's folders but the scratch ones, before and after.
files_now() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print | sort); }
files_now >"$work/before.txt"

echo "--- installing silently"
wine "$installer" /S
status=0
for f in kestrune.exe kestrune.hlp LICENSE.txt README.txt IPA_Font_License.txt Uninstall.exe; do
  if [ -f "$instdir/$f" ]; then echo "installed: ${instdir#"$WINEPREFIX"/}/$f"
  else echo "FAIL: $f is not in ${instdir#"$WINEPREFIX"/}"; status=1; fi
done
if [ -f "$shortcut" ]; then
  echo "Start-menu entry: ${shortcut#"$WINEPREFIX"/}"
  # The shortcut names the installed program, whose icon it shows.
  grep -qa 'kestrune.exe' "$shortcut" || { echo "FAIL: the Start-menu entry does not lead to kestrune.exe"; status=1; }
else
  echo "FAIL: no Start-menu entry at ${shortcut#"$WINEPREFIX"/}"; status=1
fi
files_now >"$work/installed.txt"
[ $status -eq 0 ] || exit $status

echo "--- starting the installed game"
wine "$instdir/kestrune.exe" &
game_pid=$!
if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kestrune$' | head -n 1) || [ -z "$window" ]; then
  echo "FAIL: the installed game showed no window named Kestrune within 60 seconds"; exit 1
fi
echo "the game's window is up (X window $window)"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
game_status=0
for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then echo "FAIL: the game did not close on Alt+F4"; exit 1; fi
wait "$game_pid" || game_status=$?
game_pid=""
[ $game_status -eq 0 ] || { echo "FAIL: the game exited with $game_status"; exit 1; }
echo "closed with 0"

echo "--- uninstalling silently"
# The uninstaller copies itself to Temp and runs from there; the server's
# end is the end of both.
wine "$instdir/Uninstall.exe" /S
wineserver -w
files_now >"$work/after.txt"
if ! cmp -s "$work/before.txt" "$work/after.txt"; then
  echo "FAIL: the uninstaller left behind (or removed) files (before <, after >):"
  diff "$work/before.txt" "$work/after.txt" | head -n 20
  status=1
fi
if grep -qi 'Uninstall\\\\Kestrune' "$WINEPREFIX/user.reg"; then
  echo "FAIL: the uninstall key is still in the registry"; status=1
fi
echo "the installer put $(comm -13 "$work/before.txt" "$work/installed.txt" | wc -l) files and folders there; after uninstalling, $(comm -13 "$work/before.txt" "$work/after.txt" | wc -l) are left"
exit $status
