"""Writes the precompressed siblings of a site's text and WebAssembly files
(name.gz and name.br, each at its format's strongest setting), which a server
sends in the file's place to a browser that accepts the encoding. Used by
build_site.py."""
import gzip
import os

try:
    import brotli
except ImportError:
    brotli = None

# What compresses well; the PNG icons and the WOFF2 font are compressed already.
TEXT_SUFFIXES = {".html", ".js", ".css", ".txt", ".json", ".webmanifest", ".svg"}
BINARY_SUFFIXES = {".wasm"}


def _gzip(data):
    # mtime 0 and no file name in the header: the same input gives the same
    # bytes, so a rebuild changes no sibling that need not change.
    return gzip.compress(data, compresslevel=9, mtime=0)


def _brotli(data, text):
    return brotli.compress(data, quality=11, mode=brotli.MODE_TEXT if text else brotli.MODE_GENERIC)


def precompress_site(site):
    """Writes the siblings of every fitting file under site, each only where it
    is smaller than the file itself."""
    if brotli is None:
        raise RuntimeError("the Brotli module is missing: install Debian's python3-brotli "
                           "(scripts/install-deps.sh web)")
    for root, _, names in os.walk(site):
        for name in names:
            suffix = os.path.splitext(name)[1].lower()
            if suffix not in TEXT_SUFFIXES | BINARY_SUFFIXES:
                continue
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                data = f.read()
            for extension, packed in ((".gz", _gzip(data)), (".br", _brotli(data, suffix in TEXT_SUFFIXES))):
                if len(packed) < len(data):
                    with open(path + extension, "wb") as f:
                        f.write(packed)
