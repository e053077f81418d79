#!/usr/bin/python3
"""Assembles the site: copies the given files into the site directory,
writes the service worker with the list of them and a version made from
their contents, and writes the precompressed siblings of the text and
WebAssembly files (see precompress.py). The worker lists the plain names
only: the server picks the encoding.

Usage: build_site.py <site dir> <sw.js.in> <name>=<file>...
"""
import hashlib
import json
import os
import shutil
import sys

from precompress import precompress_site


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: build_site.py <site dir> <sw.js.in> <name>=<file>...")
    site, template = sys.argv[1], sys.argv[2]
    entries = []
    for argument in sys.argv[3:]:
        name, _, path = argument.partition("=")
        if not name or not path:
            sys.exit(f"build_site.py: error: \"{argument}\" is not <name>=<file>")
        entries.append((name, path))
    # Built afresh each time, so nothing a former build left is served or cached.
    shutil.rmtree(site, ignore_errors=True)
    digest = hashlib.sha256()
    for name, path in sorted(entries):
        target = os.path.join(site, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        try:
            shutil.copyfile(path, target)
            with open(path, "rb") as f:
                digest.update(name.encode() + b"\0" + f.read())
        except OSError as e:
            sys.exit(f"build_site.py: error: cannot copy {path} into the site: {e}")
    # The page itself is asked for as "./" as well as by name.
    files = ["./"] + sorted(name for name, _ in entries)
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files, indent=2))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    try:
        precompress_site(site)
    except (OSError, RuntimeError) as e:
        sys.exit(f"build_site.py: error: cannot write the compressed files: {e}")


if __name__ == "__main__":
    main()
