#!/usr/bin/python3
"""Serves the built site on this machine (127.0.0.1 only) for play and for the
browser tests. A text or WebAssembly file goes out as its precompressed
sibling (name.br, name.gz, written by the build) to a browser that accepts
that encoding, and as it is to any other; everything else as it is.

Usage: serve_site.py [--port N] <site dir>
"""
import argparse
import datetime
import email.utils
import functools
import http.server
import os
import sys
from http import HTTPStatus

# The siblings the build writes, best first: Brotli is the smaller where a
# browser takes both.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
ALIASES = {"x-gzip": "gzip"}
STALE_GRACE_SECONDS = 2

# The site's own types, so nothing depends on the machine's /etc/mime.types
# (a minimal Debian has none, and the wasm must be application/wasm for the
# browser to compile it while it downloads).
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}


def accepted_weights(header):
    """Accept-Encoding as {coding: q}, codings in lower case. A q that is not
    a number from 0 to 1 counts as 0: what cannot be read is not accepted."""
    weights = {}
    for item in header.split(","):
        coding, *parameters = (part.strip() for part in item.split(";"))
        if not coding:
            continue
        q = 1.0
        for parameter in parameters:
            name, _, value = parameter.partition("=")
            if name.strip().lower() == "q":
                try:
                    q = float(value.strip())
                except ValueError:
                    q = 0.0
                if not 0.0 <= q <= 1.0:  # NaN fails too
                    q = 0.0
        coding = coding.lower()
        weights[ALIASES.get(coding, coding)] = q
    return weights


def choose_encoding(header, available):
    """The coding to send among available (names from ENCODINGS), or None for
    the file as it is. No header, or an empty one, asks for no coding at all;
    the file as it is goes out too when no available coding is accepted, even
    where the header refuses identity, since that beats no answer."""
    if header is None:
        return None
    weights = accepted_weights(header)
    star = weights.get("*")

    def weight(coding):
        return weights.get(coding, star if star is not None else 0.0)

    best = None
    for coding in available:  # in order of preference, so a tie keeps the better
        if weight(coding) > 0 and (best is None or weight(coding) > weight(best)):
            best = coding
    # Identity competes only where the header weighs it; by default it is the
    # last resort, so "gzip;q=0.5" still gets gzip.
    if best is not None and ("identity" in weights or star is not None) and weight("identity") > weight(best):
        return None
    return best


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """The site's files by GET and HEAD; a folder's index.html for the folder,
    never a listing; nothing from outside the site's folder."""

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower()) or super().guess_type(path)

    def _inside_site(self, path):
        root = os.path.realpath(self.directory)
        return os.path.commonpath([root, os.path.realpath(path)]) == root

    def send_head(self):
        self.content_encoding = None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].split("#", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or not self._inside_site(path):
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
            return None

        plain = os.stat(path)
        # A sibling older than its file is out of date (the file was changed
        # by hand after the build): never serve it in the file's place. A
        # copy of the site made without keeping times (cp -r) stamps files a
        # moment apart in any order, hence the grace.
        siblings = {coding: path + suffix for coding, suffix in ENCODINGS
                    if os.path.isfile(path + suffix)
                    and os.stat(path + suffix).st_mtime >= plain.st_mtime - STALE_GRACE_SECONDS}
        coding = choose_encoding(self.headers.get("Accept-Encoding"), list(siblings))
        sent = siblings[coding] if coding else path
        try:
            f = open(sent, "rb")
        except OSError:
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
            return None
        try:
            # Every encoding is the same file, changed when the file changed.
            if self._not_modified_since(plain.st_mtime):
                self.send_response(HTTPStatus.NOT_MODIFIED)
                if siblings:
                    self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                f.close()
                return None
            self.send_response(HTTPStatus.OK)
            self.send_header("Content-Type", self.guess_type(path))
            if coding:
                self.send_header("Content-Encoding", coding)
                self.content_encoding = coding
            if siblings:
                self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.send_header("Last-Modified", self.date_time_string(plain.st_mtime))
            self.end_headers()
            return f
        except BaseException:
            f.close()
            raise

    def _not_modified_since(self, mtime):
        header = self.headers.get("If-Modified-Since")
        if header is None or "If-None-Match" in self.headers:
            return False
        try:
            since = email.utils.parsedate_to_datetime(header)
        except (TypeError, IndexError, OverflowError, ValueError):
            return False  # an unreadable date asks for the whole file
        if since.tzinfo is None:
            since = since.replace(tzinfo=datetime.timezone.utc)
        modified = datetime.datetime.fromtimestamp(mtime, datetime.timezone.utc).replace(microsecond=0)
        return modified <= since


def make_server(directory, port=0, handler=SiteHandler):
    """A threaded server of directory on 127.0.0.1:port (0: any free port)."""
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(handler, directory=directory))


def main():
    parser = argparse.ArgumentParser(description="Serves the built Kestrune site on 127.0.0.1.")
    parser.add_argument("site", help="the site's folder (build/web/site)")
    parser.add_argument("--port", type=int, default=0, help="the port (default: any free one)")
    arguments = parser.parse_args()
    if not os.path.isfile(os.path.join(arguments.site, "index.html")):
        sys.exit(f"serve_site.py: error: {arguments.site} is not a built site (it has no index.html)")
    try:
        server = make_server(arguments.site, arguments.port)
    except OSError as e:
        sys.exit(f"serve_site.py: error: cannot listen on 127.0.0.1 port {arguments.port}: {e.strerror}")
    try:
        print(f"Kestrune is at http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C stops the server)", flush=True)
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
