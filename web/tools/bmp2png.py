#!/usr/bin/python3
"""Enlarges the program's icon (a BMP) by whole factors into PNG files.

Usage: bmp2png.py <icon.bmp> <factor>=<out.png>...

Every pixel becomes a factor-by-factor block, never blended, so the pixel art
stays sharp. packaging/icon2png does the same for the desktop with Qt, which
the web build does not have; here Pillow reads and writes the files.
"""
import sys

from PIL import Image


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: bmp2png.py <icon.bmp> <factor>=<out.png>...")
    try:
        icon = Image.open(sys.argv[1]).convert("RGB")
    except (OSError, ValueError) as error:
        sys.exit(f"bmp2png.py: error: {sys.argv[1]} cannot be read as a picture: {error}")
    for argument in sys.argv[2:]:
        factor, _, out = argument.partition("=")
        if not factor.isdigit() or not 1 <= int(factor) <= 64 or not out:
            sys.exit(f"bmp2png.py: error: \"{argument}\" is not <factor 1 to 64>=<out.png>")
        size = (icon.width * int(factor), icon.height * int(factor))
        icon.resize(size, Image.Resampling.NEAREST).save(out, optimize=True)


if __name__ == "__main__":
    main()
