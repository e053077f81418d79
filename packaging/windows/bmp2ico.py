#!/usr/bin/python3
"""Makes the Windows icon file from the program's icon picture (a BMP).

Usage: bmp2ico.py <icon.bmp> <out.ico> <factor>...

One image per factor, every pixel a factor-by-factor block, never blended,
so the pixel art stays sharp at every size Windows picks from (as the page's
icons are made by bmp2png.py). Pillow writes the .ico; the images are handed
to it ready-made, so it never resamples one itself.
"""
import sys

from PIL import Image


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: bmp2ico.py <icon.bmp> <out.ico> <factor>...")
    picture, out, factors = sys.argv[1], sys.argv[2], sys.argv[3:]
    try:
        icon = Image.open(picture).convert("RGBA")
    except (OSError, ValueError) as error:
        sys.exit(f"bmp2ico.py: error: {picture} cannot be read as a picture: {error}")
    images = []
    for factor in factors:
        if not factor.isdigit() or not 1 <= int(factor) * max(icon.size) <= 256:
            sys.exit(f"bmp2ico.py: error: \"{factor}\" is not a whole factor that keeps the icon at most 256 pixels")
        size = (icon.width * int(factor), icon.height * int(factor))
        images.append(icon.resize(size, Image.Resampling.NEAREST))
    images.sort(key=lambda image: image.width, reverse=True)
    images[0].save(out, format="ICO", sizes=[image.size for image in images], append_images=images[1:])


if __name__ == "__main__":
    main()
