#!/usr/bin/python3
"""Renders the help file to the HTML fragment the page's help panel shows.

Usage: render_help.py --cmark /usr/bin/cmark <kestrune.hlp> <out.html>

The help file is Markdown, in language sections that each start with a line
of exactly "<!-- lang: en -->" or "<!-- lang: ja -->"; a file without such a
line is one English document. cmark renders each section on its own (raw
HTML stays suppressed, its default), and each becomes
<section data-lang="xx" lang="xx">, which the page shows by the browser's
language; the links "#en" and "#ja" at the top of each switch between them.
"""
import argparse
import re
import subprocess
import sys

MARKER = re.compile(r"^<!-- lang: ([a-z]{2}) -->$")


def split_sections(text):
    """[(lang, markdown)] in file order; text before the first marker, if it
    holds anything, is English."""
    sections = []
    lang, lines = "en", []
    for line in text.splitlines(keepends=True):
        match = MARKER.match(line.rstrip("\r\n"))
        if match:
            if "".join(lines).strip():
                sections.append((lang, "".join(lines)))
            lang, lines = match.group(1), []
        else:
            lines.append(line)
    if "".join(lines).strip() or not sections:
        sections.append((lang, "".join(lines)))
    return sections


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cmark", default="/usr/bin/cmark")
    parser.add_argument("help_file")
    parser.add_argument("output")
    args = parser.parse_args()
    try:
        with open(args.help_file, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        sys.exit(f"render_help.py: error: cannot read the help file {args.help_file}: {e}")
    sections = split_sections(text)
    seen = set()
    parts = []
    for lang, markdown in sections:
        if lang in seen:
            sys.exit(f"render_help.py: error: {args.help_file}: a second section for language '{lang}'")
        seen.add(lang)
        result = subprocess.run([args.cmark, "--to", "html"], input=markdown.encode("utf-8"),
                                capture_output=True, check=False)
        if result.returncode != 0:
            sys.exit(f"render_help.py: error: cmark failed on the '{lang}' section: "
                     f"{result.stderr.decode('utf-8', 'replace').strip()}")
        parts.append(f'<section data-lang="{lang}" lang="{lang}">\n{result.stdout.decode("utf-8")}</section>\n')
    with open(args.output, "w", encoding="utf-8") as f:
        f.write("".join(parts))


if __name__ == "__main__":
    main()
