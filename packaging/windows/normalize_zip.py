#!/usr/bin/python3
"""Rewrites a ZIP so that the same files give the same bytes at every build.

Usage: normalize_zip.py <archive.zip> <seconds since 1970>

CPack's ZIP keeps each file's change time, which no one can set, in an extra
field; here every entry gets the one given date, no extra fields, and a
fixed mode (executable for .exe files), in name order.
"""
import sys
import time
import zipfile


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit():
        sys.exit("usage: normalize_zip.py <archive.zip> <seconds since 1970>")
    path, epoch = sys.argv[1], int(sys.argv[2])
    date = time.gmtime(max(epoch, 315532800))[:6]  # ZIP dates start in 1980
    try:
        with zipfile.ZipFile(path) as archive:
            entries = sorted((info.filename, archive.read(info)) for info in archive.infolist())
    except (OSError, zipfile.BadZipFile) as error:
        sys.exit(f"normalize_zip.py: error: {path} cannot be read as a ZIP: {error}")
    with zipfile.ZipFile(path, "w") as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, so the mode below is read
            mode = 0o755 if name.endswith(".exe") or name.endswith("/") else 0o644
            info.external_attr = (mode | (0o040000 if name.endswith("/") else 0o100000)) << 16
            archive.writestr(info, data, compresslevel=9)


if __name__ == "__main__":
    main()
