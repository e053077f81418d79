#!/usr/bin/python3
"""Cuts the page's web font down to the characters the page and its help use.

Usage: subset_font.py [--jis-level-1] <font.ttf> <out.woff2|out.ttf> <text file>...

The Windows program carries the same font as TrueType (an out.ttf). With
--jis-level-1 the font also gets the 2,965 kanji of JIS X 0208 level 1, the
ones ordinary Japanese text mostly uses, for notes in the memo (1.4 MB more).

fontTools' subsetter (pyftsubset) keeps the glyphs of every character in the
text files (in C++ sources, the characters of their \\u and \\U escapes too),
plus printable ASCII and the kana, full-width forms and punctuation a note in
the memo is likely to use (other characters fall back to the fonts named after
it), and writes WOFF2. The IPA Font License lets a
derived font be passed on only under another name, so the family is renamed.
"""
import re
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

FAMILY = "Kestrune Gothic"
# Printable ASCII; CJK punctuation, hiragana and katakana; full-width forms.
EXTRA_RANGES = [(0x20, 0x7E), (0x3000, 0x30FF), (0xFF01, 0xFF60)]


# A universal character name of C++: the sources write many of their words so.
UNIVERSAL_NAME = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def escaped_characters(text):
    """The characters text names by a \\u or \\U escape."""
    return {chr(int(short or long, 16)) for short, long in UNIVERSAL_NAME.findall(text)}


def jis_level_1_kanji():
    """Rows 16 to 47 of JIS X 0208, read through the EUC-JP codec."""
    kanji = set()
    for row in range(16, 48):
        for cell in range(1, 95):
            try:
                kanji.add(bytes([0xA0 + row, 0xA0 + cell]).decode("euc_jp"))
            except UnicodeDecodeError:
                pass  # the unused end of row 47
    return kanji


def main():
    args = sys.argv[1:]
    with_kanji = args[:1] == ["--jis-level-1"]
    if with_kanji:
        args = args[1:]
    if len(args) < 3:
        sys.exit("usage: subset_font.py [--jis-level-1] <font.ttf> <out.woff2|out.ttf> <text file>...")
    font_path, out_path, text_paths = args[0], args[1], args[2:]
    flavor = "woff2" if out_path.endswith(".woff2") else None
    chars = set()
    for path in text_paths:
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
            chars.update(text)
            if path.endswith((".cpp", ".h")):
                chars.update(escaped_characters(text))
        except (OSError, UnicodeDecodeError) as e:
            sys.exit(f"subset_font.py: error: cannot read {path}: {e}")
    for first, last in EXTRA_RANGES:
        chars.update(chr(c) for c in range(first, last + 1))
    if with_kanji:
        chars.update(jis_level_1_kanji())
    unicodes = ",".join(f"U+{ord(c):04X}" for c in sorted(chars) if ord(c) >= 0x20)
    with tempfile.NamedTemporaryFile(suffix=".font") as subset:
        result = subprocess.run(
            [sys.executable, "-m", "fontTools.subset", font_path, f"--unicodes={unicodes}",
             *([f"--flavor={flavor}"] if flavor else []), f"--output-file={subset.name}",
             "--layout-features=*", "--name-IDs=*", "--name-languages=*"],
            capture_output=True, text=True, check=False)
        if result.returncode != 0:
            sys.exit(f"subset_font.py: error: fontTools could not subset {font_path}: {result.stderr.strip()}")
        font = TTFont(subset.name, recalcTimestamp=False)
    # The source font's own date, not the build's: the same sources give the
    # same bytes.
    font["head"].modified = TTFont(font_path, lazy=True)["head"].modified
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4, 16, 18, 21):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID in (3, 6, 20):
            names.setName(FAMILY.replace(" ", ""), record.nameID, record.platformID, record.platEncID,
                          record.langID)
    font.flavor = flavor
    font.save(out_path)


if __name__ == "__main__":
    main()
