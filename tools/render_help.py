#!/usr/bin/python3
"""Renders the help file for a help window that reads no Markdown itself: to
the HTML fragment the page's help panel shows, or to the file the Windows
program's help window reads.

Usage: render_help.py --cmark /usr/bin/cmark [--to html|windows] <kestrune.hlp> <out>

The help file is Markdown, split into languages by the rule the desktop's
help window follows (platform/HelpDocument.h; tests/help-languages.txt holds
the cases both must give): a line of exactly "<!-- lang: CODE -->" starts the
section of language CODE, which must be en or ja and may start only one
section; text ahead of the first such line belongs to no language and is shown
with every language. A file that breaks the rule stops the build, naming the
line. cmark renders what each language shows (raw HTML stays suppressed, its
default), and each becomes <section data-lang="xx" lang="xx">, which the page
shows by the browser's language; the links "#en" and "#ja" at the top of each
switch between them. A file without language lines becomes one <section> that
the page always shows.

For Windows (--to windows) cmark gives each language's document tree
instead (--to xml), which help_rtf.py writes as Rich Text: one page a
language, in the same order, with the links each holds (help_rtf.py says
how the file is laid out).
"""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import help_rtf  # noqa: E402  (beside this file)

KNOWN_LANGUAGES = ("en", "ja")
LANGUAGE_LINE = re.compile(r"<!-- lang: (.*) -->")
BYTE_ORDER_MARK = "\ufeff"


class HelpError(Exception):
    """A help file that breaks the rule; the message names the line."""


def split_sections(text):
    """(shared, [(lang, markdown)]): the text ahead of the first language line,
    then each language's section in file order. Raises HelpError."""
    if text.startswith(BYTE_ORDER_MARK):
        text = text[len(BYTE_ORDER_MARK):]
    shared, sections, first_lines = "", [], {}
    # Only a line feed ends a line: str.splitlines would also split at a lone
    # carriage return and at Unicode separators, which the desktop does not.
    lines = text.split("\n")
    for number, line in enumerate(lines, start=1):
        if number < len(lines):
            line += "\n"
        bare = line[:-1] if line.endswith("\n") else line
        match = LANGUAGE_LINE.fullmatch(bare[:-1] if bare.endswith("\r") else bare)
        if not match:
            if sections:
                sections[-1] = (sections[-1][0], sections[-1][1] + line)
            else:
                shared += line
            continue
        lang = match.group(1)
        if lang not in KNOWN_LANGUAGES:
            raise HelpError(f'line {number} names an unknown language "{lang}" (the help knows en and ja)')
        if lang in first_lines:
            raise HelpError(f'line {number} starts a second "{lang}" section'
                            f' (the first starts at line {first_lines[lang]})')
        first_lines[lang] = number
        sections.append((lang, ""))
    return shared, sections


def shown_language(sections, wish):
    """wish when there is that section, else the first section's language;
    None without sections."""
    langs = [lang for lang, _ in sections]
    return wish if wish in langs else (langs[0] if langs else None)


def text_in(shared, sections, lang):
    """The shared text, then lang's section, with a blank line put between
    them where the shared text does not end in one."""
    section = next((markdown for code, markdown in sections if code == lang), None)
    if section is None:
        return shared
    windows = shared.endswith("\r\n")
    last = shared[:-2] if windows else shared[:-1] if shared.endswith("\n") else shared
    blank = last[last.rfind("\n") + 1:].strip(" \t") == ""
    return shared + ("" if blank else "\r\n" if windows else "\n") + section


def render(cmark, markdown, what, to="html"):
    """cmark's rendering of markdown, in its default safe mode (raw HTML left out)."""
    result = subprocess.run([cmark, "--to", to], input=markdown.encode("utf-8"), capture_output=True, check=False)
    if result.returncode != 0:
        sys.exit(f"render_help.py: error: cmark failed on {what}: {result.stderr.decode('utf-8', 'replace').strip()}")
    return result.stdout.decode("utf-8")


def pages(shared, sections):
    """[(language, markdown)]: what each language shows, or the whole text
    (language None) for a help without language lines."""
    if not sections:
        return [(None, shared)]
    return [(lang, text_in(shared, sections, lang)) for lang, _ in sections]


def render_html(cmark, shared, sections):
    parts = []
    for lang, markdown in pages(shared, sections):
        if lang is None:
            parts.append(f"<section>\n{render(cmark, markdown, 'the help')}</section>\n")
        else:
            parts.append(f'<section data-lang="{lang}" lang="{lang}">\n'
                         f"{render(cmark, markdown, f'the {lang!r} section')}</section>\n")
    return "".join(parts)


def render_windows(cmark, shared, sections):
    rendered = []
    for lang, markdown in pages(shared, sections):
        what = "the help" if lang is None else f"the {lang!r} section"
        try:
            rtf, links = help_rtf.rtf_from_xml(render(cmark, markdown, what, "xml"))
        except (ValueError, help_rtf.ElementTree.ParseError) as e:
            sys.exit(f"render_help.py: error: cannot write {what} as Rich Text: {e}")
        rendered.append((lang, rtf, links))
    return help_rtf.windows_help_file(rendered)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cmark", default="/usr/bin/cmark")
    parser.add_argument("--to", choices=("html", "windows"), default="html")
    parser.add_argument("help_file")
    parser.add_argument("output")
    args = parser.parse_args()
    try:
        # newline="": the text as it is, line ends and all, as the desktop reads it.
        with open(args.help_file, encoding="utf-8", newline="") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        sys.exit(f"render_help.py: error: cannot read the help file {args.help_file}: {e}")
    try:
        shared, sections = split_sections(text)
    except HelpError as e:
        sys.exit(f"render_help.py: error: {args.help_file}: {e}")
    rendered = (render_windows if args.to == "windows" else render_html)(args.cmark, shared, sections)
    # newline="": a line feed, not the platform's line end, in the Windows file too.
    with open(args.output, "w", encoding="utf-8", newline="") as f:
        f.write(rendered)


if __name__ == "__main__":
    main()
