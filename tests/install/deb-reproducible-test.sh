#!/usr/bin/env bash
# Packs the Debian package twice from the same build, with every file it packs
# touched in between, and shows that both packings give the same bytes and
# that every entry, and every member of the package itself, carries the one
# date of the sources: SOURCE_DATE_EPOCH when the builder sets it, else the
# time of the checkout's last commit (the day of the release without git).
# Every check runs; the test fails at the end, naming each that failed.
#   deb-reproducible-test.sh CPACK BUILD_DIR SOURCE_DIR
set -euo pipefail
cpack=$1 build=$2 source=$3
# shellcheck source-path=SCRIPTDIR source=../support/pack-twice.sh
. "$(dirname "$(realpath "$0")")/../support/pack-twice.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The date the build gives the package: SOURCE_DATE_EPOCH when the builder
# sets it, else what the build took when it was configured, which must be the
# last commit's time wherever git can tell it.
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  expected=$SOURCE_DATE_EPOCH
else
  [ -f "$build/packaging/PackageDate.cmake" ] || { echo "FAIL: the build wrote no $build/packaging/PackageDate.cmake"; exit 1; }
  expected=$(sed -n 's/^  set(ENV{SOURCE_DATE_EPOCH} \([0-9]*\))$/\1/p' "$build/packaging/PackageDate.cmake")
  [ -n "$expected" ] || { echo "FAIL: $build/packaging/PackageDate.cmake names no package date"; exit 1; }
  if command -v git >/dev/null && [ -e "$source/.git" ]; then
    commit=$(git -C "$source" log -1 --format=%ct)
    if [ "$expected" != "$commit" ]; then
      fail_check "the package date is $expected, not the last commit's time $commit (configure again after a commit)"
    fi
  fi
fi

# What the package is made of, in the build and in the sources.
inputs=("$build/app/kestrune" "$source/app/kestrune.hlp" "$source/packaging/copyright"
        "$source/packaging/io.github.kestrune.Kestrune.desktop")
while IFS= read -r -d '' f; do inputs+=("$f"); done < <(find "$build/packaging" -type f -print0)

# A second apart, so a time taken from a file or the clock would show.
pack_twice "$work" 1.1 "${inputs[@]}" -- "$cpack" --config "$build/CPackConfig.cmake" -G DEB

debs=("$work"/1/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: cpack made no .deb"; exit 1; }
name=${debs[0]##*/}
same_bytes_both_times "$work" "$name"

# Every date in the package, as seconds since 1970 with how many carry it:
# the ar members' (read from their headers, which ar's own listing rounds to
# the minute), then each entry of the control and the data archives.
deb=$work/1/$name
dates=$(/usr/bin/python3 - "$deb" <<'PY'
import collections, io, sys, tarfile
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"!<arch>\n", "not an ar archive"
dates, at = collections.Counter(), 8
while at + 60 <= len(data):
    header = data[at:at + 60]
    name, size = header[:16].decode().strip(), int(header[48:58])
    dates[int(header[16:28])] += 1
    member = data[at + 60:at + 60 + size]
    if name.startswith(("control.tar", "data.tar")):
        with tarfile.open(fileobj=io.BytesIO(member)) as archive:
            for entry in archive.getmembers():
                dates[int(entry.mtime)] += 1
    at += 60 + size + size % 2
for date, count in sorted(dates.items()):
    print(count, date)
PY
)
if [ "$(echo "$dates" | wc -l)" -ne 1 ] || [ "$(echo "$dates" | awk '{print $2}')" != "$expected" ]; then
  echo "the package's dates, as seconds since 1970 with how many entries carry each, are"
  echo "$dates"
  fail_check "$name carries other dates than the package date $expected ($(date -u -d "@$expected"))"
else
  echo "$name: $(echo "$dates" | awk '{print $1}') dates, all $(date -u -d "@$expected")"
fi
finish_checks
