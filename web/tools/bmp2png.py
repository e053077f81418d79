#!/usr/bin/python3
"""Enlarges the program's icon (a 24-bit BMP) by whole factors into PNG files.

Usage: bmp2png.py <icon.bmp> <factor>=<out.png>...

Every pixel becomes a factor-by-factor block, never blended, so the pixel art
stays sharp. packaging/icon2png does the same for the desktop with Qt, which
the web build does not need; this reads the one BMP layout the build writes
and writes PNG with the standard library's zlib.
"""
import struct
import sys
import zlib


def read_bmp24(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM" or len(data) < 54:
        sys.exit(f"bmp2png.py: error: {path} is not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0 or width <= 0 or height == 0:
        sys.exit(f"bmp2png.py: error: {path} is not an uncompressed 24-bit BMP")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        row = data[start:start + width * 3]
        if len(row) != width * 3:
            sys.exit(f"bmp2png.py: error: {path} ends inside its pixels")
        # BGR to RGB.
        rows.append(bytes(b for i in range(0, len(row), 3) for b in (row[i + 2], row[i + 1], row[i])))
    if height > 0:
        rows.reverse()  # stored bottom-up
    return width, abs(height), rows


def png_chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def write_png(path, width, height, rows, factor):
    raw = bytearray()
    for row in rows:
        big = bytes(b for i in range(0, len(row), 3) for _ in range(factor) for b in row[i:i + 3])
        for _ in range(factor):
            raw += b"\0" + big
    header = struct.pack(">IIBBBBB", width * factor, height * factor, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
                png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: bmp2png.py <icon.bmp> <factor>=<out.png>...")
    width, height, rows = read_bmp24(sys.argv[1])
    for spec in sys.argv[2:]:
        factor, _, out = spec.partition("=")
        if not factor.isdigit() or not 1 <= int(factor) <= 64 or not out:
            sys.exit(f"bmp2png.py: error: \"{spec}\" is not <factor 1 to 64>=<out.png>")
        write_png(out, width, height, rows, int(factor))


if __name__ == "__main__":
    main()
