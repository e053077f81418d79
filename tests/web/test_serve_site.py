"""The site's server: the encoding each Accept-Encoding gets, the file as it
is where a sibling is missing or stale, the right types, HEAD, and nothing
from outside the site's folder."""
import brotli
import gzip
import http.client
import os
import subprocess
import sys
import tempfile
import threading
import time
import unittest

TOOLS = os.path.join(os.path.dirname(__file__), "..", "..", "web", "tools")
sys.path.insert(0, TOOLS)
from serve_site import SiteHandler, make_server  # noqa: E402

INDEX = b"<!DOCTYPE html><title>Kestrune</title>" + b"<p>page</p>" * 50
STYLE = b"body { color: black; }\n" * 40
WASM = bytes(range(256)) * 20
NOTES = "メモらん: notes\n".encode() * 30
SECRET = b"not part of the site"


class QuietHandler(SiteHandler):
    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        pass


def write(path, data, mtime=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    if mtime is not None:
        os.utime(path, (mtime, mtime))


class SiteServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        site = os.path.join(cls.tmp.name, "site")
        now = time.time()
        write(os.path.join(cls.tmp.name, "secret.txt"), SECRET)
        write(os.path.join(site, "index.html"), INDEX, now)
        write(os.path.join(site, "index.html.gz"), gzip.compress(INDEX), now)
        write(os.path.join(site, "index.html.br"), brotli.compress(INDEX), now)
        write(os.path.join(site, "kestrune.wasm"), WASM, now)
        write(os.path.join(site, "kestrune.wasm.gz"), gzip.compress(WASM), now)
        write(os.path.join(site, "kestrune.wasm.br"), brotli.compress(WASM), now)
        # Only gzip: a browser that takes Brotli alone gets the file as it is.
        write(os.path.join(site, "kestrune.css"), STYLE, now)
        write(os.path.join(site, "kestrune.css.gz"), gzip.compress(STYLE), now)
        # A sibling an earlier build left: older than its file.
        write(os.path.join(site, "notes.txt"), NOTES, now)
        write(os.path.join(site, "notes.txt.gz"), gzip.compress(b"the notes of an earlier build"), now - 60)
        write(os.path.join(site, "page.js"), b"'use strict';\n", now)
        write(os.path.join(site, "manifest.webmanifest"), b"{}", now)
        write(os.path.join(site, "icon-32.png"), b"\x89PNG\r\n\x1a\n", now)
        write(os.path.join(site, "fonts", "KestruneGothic.woff2"), b"wOF2", now)
        os.symlink(os.path.join(cls.tmp.name, "secret.txt"), os.path.join(site, "link.txt"))
        cls.server = make_server(site, handler=QuietHandler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.tmp.cleanup()

    def request(self, path, accept_encoding=None, method="GET", headers=()):
        """(status, headers as a dict of lower-case names, body)."""
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=10)
        try:
            # http.client would add "Accept-Encoding: identity" of its own.
            connection.putrequest(method, path, skip_accept_encoding=True)
            if accept_encoding is not None:
                connection.putheader("Accept-Encoding", accept_encoding)
            for name, value in headers:
                connection.putheader(name, value)
            connection.endheaders()
            response = connection.getresponse()
            return response.status, {k.lower(): v for k, v in response.getheaders()}, response.read()
        finally:
            connection.close()

    def test_the_encoding_follows_accept_encoding(self):
        cases = [
            # (Accept-Encoding, for index.html, for kestrune.css (gzip only))
            (None, None, None),
            ("", None, None),
            ("gzip", "gzip", "gzip"),
            ("br", "br", None),
            ("gzip, deflate, br", "br", "gzip"),  # Chromium's
            ("GZIP", "gzip", "gzip"),
            ("x-gzip", "gzip", "gzip"),
            ("br;q=0.5, gzip", "gzip", "gzip"),
            ("br;q=0.8, gzip;q=0.8", "br", "gzip"),  # a tie goes to the smaller
            ("gzip;q=0.5", "gzip", "gzip"),  # identity is only the last resort
            ("gzip;q=0.5, identity", None, None),  # unless it is weighed higher
            ("gzip;q=0, br;q=0", None, None),
            ("identity", None, None),
            ("deflate", None, None),
            ("*", "br", "gzip"),
            ("*;q=0, identity", None, None),
            ("*;q=0.1, br;q=0", "gzip", "gzip"),
            ("identity;q=0, gzip;q=0.1", "gzip", "gzip"),
            ("identity;q=0", None, None),  # nothing fits: the file beats no answer
            ("br;q=oops, gzip", "gzip", "gzip"),  # an unreadable weight refuses
            ("br;q=2, gzip", "gzip", "gzip"),
            (" br ; q=0.9 ,, gzip ; q=0.1 ", "br", "gzip"),
        ]
        for header, for_index, for_style in cases:
            for path, plain, expected in (("/index.html", INDEX, for_index), ("/kestrune.css", STYLE, for_style)):
                with self.subTest(accept_encoding=header, path=path):
                    status, headers, body = self.request(path, header)
                    self.assertEqual(status, 200)
                    self.assertEqual(headers.get("content-encoding"), expected)
                    self.assertEqual(headers["vary"], "Accept-Encoding")
                    self.assertEqual(int(headers["content-length"]), len(body))
                    decoded = {"gzip": gzip.decompress, "br": brotli.decompress, None: bytes}[expected](body)
                    self.assertEqual(decoded, plain)

    def test_the_wasm_goes_out_compressed_with_its_own_type(self):
        status, headers, body = self.request("/kestrune.wasm", "gzip, deflate, br")
        self.assertEqual((status, headers["content-type"], headers["content-encoding"]),
                         (200, "application/wasm", "br"))
        self.assertEqual(brotli.decompress(body), WASM)

    def test_a_stale_sibling_is_never_sent(self):
        status, headers, body = self.request("/notes.txt", "gzip")
        self.assertEqual(status, 200)
        self.assertNotIn("content-encoding", headers)
        self.assertEqual(body, NOTES)

    def test_each_file_has_its_type(self):
        cases = [
            ("/", "text/html; charset=utf-8"),
            ("/index.html", "text/html; charset=utf-8"),
            ("/page.js", "text/javascript; charset=utf-8"),
            ("/kestrune.css", "text/css; charset=utf-8"),
            ("/notes.txt", "text/plain; charset=utf-8"),
            ("/manifest.webmanifest", "application/manifest+json"),
            ("/kestrune.wasm", "application/wasm"),
            ("/fonts/KestruneGothic.woff2", "font/woff2"),
            ("/icon-32.png", "image/png"),
        ]
        for path, content_type in cases:
            for accept_encoding in (None, "gzip, br"):
                with self.subTest(path=path, accept_encoding=accept_encoding):
                    status, headers, _ = self.request(path, accept_encoding)
                    self.assertEqual(status, 200)
                    self.assertEqual(headers["content-type"], content_type)

    def test_files_without_siblings_do_not_vary(self):
        _, headers, body = self.request("/icon-32.png", "gzip, br")
        self.assertNotIn("content-encoding", headers)
        self.assertNotIn("vary", headers)
        self.assertEqual(body, b"\x89PNG\r\n\x1a\n")

    def test_head_sends_the_headers_of_get_and_no_body(self):
        for accept_encoding in (None, "gzip", "br"):
            with self.subTest(accept_encoding=accept_encoding):
                _, got, body = self.request("/index.html", accept_encoding)
                status, head, nothing = self.request("/index.html", accept_encoding, method="HEAD")
                self.assertEqual(status, 200)
                self.assertEqual(nothing, b"")
                for name in ("content-type", "content-length", "content-encoding", "vary", "last-modified"):
                    self.assertEqual(head.get(name), got.get(name), name)
                self.assertEqual(int(head["content-length"]), len(body))

    def test_not_modified_is_sent_without_a_coding(self):
        _, first, _ = self.request("/index.html", "br")
        status, headers, body = self.request("/index.html", "br",
                                             headers=[("If-Modified-Since", first["last-modified"])])
        self.assertEqual((status, body), (304, b""))
        self.assertNotIn("content-encoding", headers)
        self.assertEqual(headers["vary"], "Accept-Encoding")

    def test_nothing_outside_the_site_is_served(self):
        for path in ("/../secret.txt", "/%2e%2e/secret.txt", "/fonts/../../secret.txt", "/..%2fsecret.txt",
                     "/%2e%2e%2fsecret.txt", "//../secret.txt", "/link.txt"):
            for accept_encoding in (None, "gzip"):
                with self.subTest(path=path, accept_encoding=accept_encoding):
                    status, _, body = self.request(path, accept_encoding)
                    self.assertEqual(status, 404)
                    self.assertNotIn(SECRET, body)

    def test_folders_are_never_listed(self):
        status, headers, _ = self.request("/fonts")
        self.assertEqual((status, headers["location"]), (301, "/fonts/"))
        for path in ("/fonts/", "/missing.js", "/index.html/"):
            with self.subTest(path=path):
                status, _, body = self.request(path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"KestruneGothic", body)


class CommandLineTest(unittest.TestCase):
    def test_a_folder_that_is_no_site_is_named(self):
        with tempfile.TemporaryDirectory() as empty:
            result = subprocess.run([sys.executable, os.path.join(TOOLS, "serve_site.py"), empty],
                                    capture_output=True, text=True, timeout=30, check=False)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(f"{empty} is not a built site", result.stderr)

    def test_it_listens_on_loopback_only(self):
        server = make_server(tempfile.gettempdir())
        try:
            self.assertEqual(server.server_address[0], "127.0.0.1")
        finally:
            server.server_close()


if __name__ == "__main__":
    unittest.main()
