#!/usr/bin/env bash
# The package tests' "pack twice and compare" (tests/support/pack-twice.sh)
# against a stand-in for cpack whose packs are alike or differ: every check
# runs after a difference, and the test fails at the end naming each one.
#   pack-twice-test.sh
set -euo pipefail
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-pack-twice.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A cpack that makes a .deb (an ar archive holding a data.tar) in the folder
# after -B. PACK_DATES=fixed dates everything SOURCE_DATE_EPOCH and gives the
# same bytes every time; PACK_DATES=clock dates everything now, so two packs a
# second apart differ both in bytes and in their dates.
cat >"$work/fake-cpack" <<'SH'
#!/usr/bin/env bash
set -euo pipefail
while [ "$1" != -B ]; do shift; done
mkdir -p "$2"
/usr/bin/python3 - "$2/kestrune_1.0_amd64.deb" <<'PY'
import io, os, sys, tarfile, time
date = int(os.environ["SOURCE_DATE_EPOCH"]) if os.environ["PACK_DATES"] == "fixed" else int(time.time())
data = io.BytesIO()
with tarfile.open(fileobj=data, mode="w", format=tarfile.USTAR_FORMAT) as archive:
    entry = tarfile.TarInfo("usr/games/kestrune")
    entry.mtime, entry.size = date, 4
    archive.addfile(entry, io.BytesIO(b"game"))
member = data.getvalue()
header = b"%-16s%-12d%-6d%-6d%-8s%-10d`\n" % (b"data.tar", date, 0, 0, b"100644", len(member))
with open(sys.argv[1], "wb") as deb:
    deb.write(b"!<arch>\n" + header + member + b"\n" * (len(member) % 2))
PY
SH
chmod +x "$work/fake-cpack"

# The build and the sources the Debian test touches between the packs.
build=$work/build source=$work/source
mkdir -p "$build/app" "$build/packaging" "$source/app" "$source/packaging"
touch "$build/app/kestrune" "$build/packaging/kestrune.desktop" "$source/app/kestrune.hlp" \
      "$source/packaging/copyright" "$source/packaging/io.github.kestrune.Kestrune.desktop"

# The Debian test, its packs alike and then different: which it says, and how it ends.
run_deb_test() {
  PACK_DATES=$1 SOURCE_DATE_EPOCH=1700000000 "$here/deb-reproducible-test.sh" "$work/fake-cpack" "$build" "$source" \
    >"$work/deb-$1.log" 2>&1
}
if run_deb_test fixed; then
  echo "alike packs: passed"
else
  fail "alike packs failed the Debian test:"; cat "$work/deb-fixed.log"
fi
if run_deb_test clock; then
  fail "packs that differ passed the Debian test:"; cat "$work/deb-clock.log"
else
  # The byte difference, then the dates' check after it, and both at the end.
  for said in "FAIL: kestrune_1.0_amd64.deb differs between two packings" \
              "FAIL: kestrune_1.0_amd64.deb carries other dates than the package date 1700000000" \
              "FAIL: 2 check(s) failed:"; do
    grep -qF "$said" "$work/deb-clock.log" || fail "the Debian test did not say \"$said\""
  done
  [ "$failures" -eq 0 ] && echo "packs that differ: failed, naming the bytes and the dates"
  [ "$failures" -eq 0 ] || cat "$work/deb-clock.log"
fi

# Two packages, both different the second time (as the Windows test's .zip
# and .exe): both are named, and the test fails only at the end.
cat >"$work/two-packages" <<'SH'
#!/usr/bin/env bash
while [ "$1" != -B ]; do shift; done
mkdir -p "$2"
date +%s%N >"$2/game.zip"
date +%s%N >"$2/game.exe"
SH
chmod +x "$work/two-packages"
mkdir "$work/two"
touch "$work/input"
failures_before=$failures
set +e
(
  # shellcheck source-path=SCRIPTDIR source=../support/pack-twice.sh
  . "$here/../support/pack-twice.sh"
  pack_twice "$work/two" 0 "$work/input" -- "$work/two-packages"
  same_bytes_both_times "$work/two" game.zip
  same_bytes_both_times "$work/two" game.exe
  echo "after both"
  finish_checks
) >"$work/two.log" 2>&1
ended=$?
set -e
[ "$ended" -eq 1 ] || fail "two differing packages ended with $ended, not 1"
for said in "FAIL: game.zip differs" "FAIL: game.exe differs" "after both" "FAIL: 2 check(s) failed:" \
            "  game.zip differs" "  game.exe differs"; do
  grep -qF -- "$said" "$work/two.log" || fail "two differing packages: the test did not say \"$said\""
done
[ "$failures" -eq "$failures_before" ] || cat "$work/two.log"

[ "$failures" -eq 0 ] || exit 1
echo "every check runs, and each difference is named at the end"
