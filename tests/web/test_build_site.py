"""The site's assembly: gzip and Brotli copies beside the text and wasm files
(never beside what is compressed already, nor where they would not be
smaller), each the very file when decoded and free of time stamps, and a
service worker that lists the plain names only."""
import brotli
import gzip
import json
import os
import subprocess
import tempfile
import unittest

from browser import site_dir

TOOL = os.path.join(os.path.dirname(__file__), "..", "..", "web", "tools", "build_site.py")
WORKER = "const CACHE = 'kestrune-@VERSION@';\nconst FILES = @FILES@;\n"

FILES = {
    "index.html": b"<!DOCTYPE html><title>Kestrune</title>" + b"<p>text</p>" * 40,
    "page.js": b"'use strict';\nconst a = 1;\n" * 40,
    "kestrune.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 8,
    "fonts/README.txt": "IPA P ゴシック\n".encode() * 20,
    "fonts/KestruneGothic.woff2": b"wOF2" + bytes(200),
    "icon-32.png": b"\x89PNG\r\n\x1a\n" + bytes(200),
    "manifest.webmanifest": b"{}",  # too small to gain from either
}


def worker_files(site):
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
        text = f.read()
    start = text.index("const FILES = ") + len("const FILES = ")
    return json.loads(text[start:text.index(";\n", start)])


class BuildSiteTest(unittest.TestCase):
    def build(self, tmp, site_name="site"):
        sources = os.path.join(tmp, "sources")
        arguments = []
        for name, data in FILES.items():
            path = os.path.join(sources, name.replace("/", "_"))
            os.makedirs(sources, exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            arguments.append(f"{name}={path}")
        template = os.path.join(tmp, "sw.js.in")
        with open(template, "w", encoding="utf-8") as f:
            f.write(WORKER)
        site = os.path.join(tmp, site_name)
        result = subprocess.run(["/usr/bin/python3", TOOL, site, template, *arguments],
                                capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        return site

    def test_text_and_wasm_get_both_copies_and_nothing_else_does(self):
        with tempfile.TemporaryDirectory() as tmp:
            site = self.build(tmp)
            compressed = ("index.html", "page.js", "kestrune.wasm", "fonts/README.txt", "sw.js")
            left_alone = ("fonts/KestruneGothic.woff2", "icon-32.png", "manifest.webmanifest")
            for name in compressed + left_alone:
                path = os.path.join(site, name)
                with open(path, "rb") as f:
                    plain = f.read()
                for suffix, decode in ((".gz", gzip.decompress), (".br", brotli.decompress)):
                    with self.subTest(name=name, suffix=suffix):
                        if name in left_alone:
                            self.assertFalse(os.path.exists(path + suffix))
                            continue
                        with open(path + suffix, "rb") as f:
                            packed = f.read()
                        self.assertEqual(decode(packed), plain)
                        self.assertLess(len(packed), len(plain))
                        if suffix == ".gz":
                            # No time stamped in: a rebuild gives the same bytes.
                            self.assertEqual(packed[4:8], bytes(4), "gzip header's time")

    def test_the_worker_lists_plain_names_only(self):
        with tempfile.TemporaryDirectory() as tmp:
            listed = worker_files(self.build(tmp))
        self.assertEqual(set(listed), {"./", *FILES})


class BuiltSiteTest(unittest.TestCase):
    def test_every_copy_in_the_players_site_is_its_file(self):
        site = site_dir("KESTRUNE_WEB_SITE")
        for name in ["sw.js", *worker_files(site)]:
            path = os.path.join(site, "index.html" if name == "./" else name)
            for suffix, decode in ((".gz", gzip.decompress), (".br", brotli.decompress)):
                if not os.path.exists(path + suffix):
                    continue
                with self.subTest(name=name, suffix=suffix), open(path, "rb") as f, open(path + suffix, "rb") as g:
                    self.assertEqual(decode(g.read()), f.read())
        for name in ("kestrune.wasm", "kestrune.js", "js/page.js", "index.html"):
            with self.subTest(name=name):
                self.assertTrue(os.path.exists(os.path.join(site, name + ".br")))
                self.assertTrue(os.path.exists(os.path.join(site, name + ".gz")))


if __name__ == "__main__":
    unittest.main()
