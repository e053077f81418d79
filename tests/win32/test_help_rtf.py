"""The help as the build renders it for the Windows help window
(tools/render_help.py --to windows): what its Rich Text shows of the
Markdown, by the cases every help window is held to (tests/help-markup.txt),
read here as a RichEdit reads the Rich Text; the file's layout, which
platform/win32/WindowsHelpFile.cpp reads; and text escaped for Rich Text."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import help_markup  # noqa: E402  (tests/help_markup.py)
import help_rtf  # noqa: E402  (tools/help_rtf.py)

TOOL = os.path.join(HERE, "..", "..", "tools", "render_help.py")
CMARK = os.environ.get("KESTRUNE_CMARK", "/usr/bin/cmark")
TOKEN = re.compile(r"\\([a-z]+)(-?\d+)? ?|\\([^a-z])|([{}])|([^\\{}]+)")
MARKER = re.compile(r"(\u2022|\d+[.)])\t")
# Groups whose text is not shown.
HIDDEN_GROUPS = {"fonttbl", "colortbl", "stylesheet", "info", "pict"}


def render(text):
    """The Windows help file for a help file of text, as [(language, rtf, links)]."""
    with tempfile.TemporaryDirectory() as tmp:
        source, out = os.path.join(tmp, "kestrune.hlp"), os.path.join(tmp, "kestrune.win")
        with open(source, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        subprocess.run([sys.executable, TOOL, "--cmark", CMARK, "--to", "windows", source, out], check=True)
        with open(out, encoding="utf-8", newline="") as f:
            return read_windows_help(f.read())


def read_windows_help(text):
    lines = text.split("\n")
    assert lines[0] == help_rtf.FILE_TITLE, lines[0]
    assert lines[-1] == "", "the file ends with a line feed"
    pages = []
    for line in lines[1:-1]:
        keyword, _, rest = line.partition(" ")
        if keyword == "page":
            pages.append([rest, None, []])
        elif keyword == "link":
            target, _, shown = rest.partition(" ")
            pages[-1][2].append((re.sub("%([0-9A-F]{2})", lambda m: chr(int(m.group(1), 16)), target), shown))
        elif keyword == "rtf":
            pages[-1][1] = rest
        else:
            raise AssertionError(f"an unknown line: {line}")
    return [tuple(page) for page in pages]


class RichEditShown:
    """What a RichEdit shows of a page's Rich Text, in the form of the cases:
    a paragraph with an outline level is a heading; one that starts with a
    list marker and a tab is a list item; bold, italic, the code face (f1) and
    underlined text are strong, emphasised, code and linked text, the links'
    targets being the page's links in order."""

    def __init__(self, rtf, links):
        self.shown = help_markup.Shown()
        self.links = list(links)
        self.underlined = []  # the underlined stretches' texts, as the links' check
        self.paragraph = []  # (character, state) of the paragraph being read
        self.outline = None
        self.read(rtf)

    def read(self, rtf):
        assert rtf.startswith("{\\rtf1") and rtf.endswith("}"), rtf[:40]
        assert all(ord(c) < 0x80 for c in rtf), "the Rich Text is plain ASCII"
        state = {"b": False, "i": False, "ul": False, "f": 0, "hidden": False}
        stack = []
        skip = 0  # characters still to skip after \uN: its stand-in for old readers
        pending_high = None
        for word, number, symbol, brace, text in TOKEN.findall(rtf):
            if brace == "{":
                stack.append(dict(state))
            elif brace == "}":
                state = stack.pop()
            elif text:
                if skip:
                    text, skip = text[1:], 0
                for c in text:
                    self.char(c, state)
            elif symbol:
                self.char(symbol, state)
            elif word == "u":
                unit = int(number) & 0xFFFF
                if 0xD800 <= unit < 0xDC00:
                    pending_high = unit
                elif 0xDC00 <= unit < 0xE000 and pending_high is not None:
                    self.char(chr(0x10000 + ((pending_high - 0xD800) << 10) + unit - 0xDC00), state)
                    pending_high = None
                else:
                    self.char(chr(unit), state)
                skip = 1
            elif word in HIDDEN_GROUPS:
                state["hidden"] = True
            elif word in ("b", "i", "ul"):
                state[word] = number != "0"
            elif word == "ulnone":
                state["ul"] = False
            elif word == "f":
                state["f"] = int(number)
            elif word == "plain":
                state.update(b=False, i=False, ul=False, f=0)
            elif word == "pard":
                self.outline = None
            elif word == "outlinelevel":
                self.outline = int(number)
            elif word == "par":
                self.end_paragraph()
            elif word == "tab":
                self.char("\t", state)
            elif word == "line":
                self.char("\n", state)
        assert not stack, "every group is closed"

    def char(self, c, state):
        if not state["hidden"]:
            self.paragraph.append((c, dict(state)))

    def end_paragraph(self):
        text = "".join(c for c, _ in self.paragraph)
        chars = self.paragraph
        if self.outline is not None:
            self.shown.heading(self.outline + 1, text)
        elif MARKER.match(text):
            skip = MARKER.match(text).end()
            self.shown.item(text[skip:])
            chars = chars[skip:]
        run = ""
        for c, state in chars:
            if state["ul"]:
                run += c
            elif run:
                self.underlined.append(run)
                run = ""
            link = None
            if state["ul"]:
                link = self.links[len(self.underlined)][0] if len(self.underlined) < len(self.links) else "?"
            self.shown.text(c, strong=state["b"] and self.outline is None, emphasis=state["i"],
                            code=state["f"] == 1, link=link)
        if run:
            self.underlined.append(run)
        self.shown.end_block()
        self.paragraph = []


class MarkupCasesTest(unittest.TestCase):
    """What the Windows help window shows of the Markdown, by the cases the
    desktop's and the page's help windows are held to as well."""

    def test_every_case_of_the_shared_file(self):
        with open(help_markup.SHIPPED_HELP, encoding="utf-8", newline="") as f:
            shipped = {language: (rtf, links) for language, rtf, links in render(f.read())}
        cases = help_markup.read_cases()
        self.assertGreater(len(cases), 10, "the cases file was not read")
        for name, line, case in cases:
            with self.subTest(f"{name} (line {line})"):
                if case["input"] is not None:
                    pages = render(case["input"])
                    self.assertEqual([language for language, _, _ in pages], [""])
                    _, rtf, links = pages[0]
                else:
                    rtf, links = shipped[case["help"]]
                shown = RichEditShown(rtf, links)
                self.assertEqual(shown.underlined, [text for _, text in links],
                                 "the underlined texts are the links the window marks")
                self.assertEqual(shown.shown.result(case["only"]), help_markup.expected(case))


class WindowsHelpFileTest(unittest.TestCase):
    """The file the Windows help window reads."""

    def test_one_page_a_language_in_file_order_each_with_its_links(self):
        pages = render("Shared text.\n<!-- lang: ja -->\n[English](#en)\n<!-- lang: en -->\n[日本語](#ja) and "
                       "[a page](<https://example.org/a b>)\n")
        self.assertEqual([language for language, _, _ in pages], ["ja", "en"])
        self.assertEqual(pages[0][2], [("#en", "English")])
        self.assertEqual(pages[1][2], [("#ja", "日本語"), ("https://example.org/a b", "a page")])
        for _, rtf, _ in pages:
            self.assertIn("Shared text.", rtf, "the shared text stands on every page")
            self.assertIn("{\\fonttbl{\\f0\\fnil @FACE@;}", rtf, "the program puts in its face")

    def test_the_not_available_page_keeps_its_tokens_for_the_program(self):
        source = os.path.join(HERE, "..", "..", "platform", "HelpUnavailable.md")
        with open(source, encoding="utf-8") as f:
            [(language, rtf, links)] = render(f.read())
        self.assertEqual((language, links), ("", []))
        shown = RichEditShown(rtf, links)
        self.assertEqual(shown.shown.found["heading"], [(2, "@HEADING@")])
        for token in ("@PROBLEM@", "@GOESON@"):
            self.assertEqual(rtf.count(token), 1, token)

    def test_text_is_escaped_as_rich_text(self):
        cases = [
            ("あ", "\\u12354?"),  # U+3042
            ("！", "\\u-255?"),  # U+FF01: above 0x7FFF, so negative
            ("é", "\\u233?"),
            ("🎯", "\\u-10180?\\u-8273?"),  # U+1F3AF: a surrogate pair
            ("a{b}c\\d", "a\\{b\\}c\\\\d"),  # Rich Text's own characters
            ("a\tb\r\nc", "a\\tab b  c"),  # a tab; line ends do not break the paragraph
            ("C:\\@FACE@", "C:\\\\@FACE@"),  # no token is read in the text
        ]
        for text, rtf in cases:
            with self.subTest(text):
                self.assertEqual(help_rtf.escape(text), rtf)

    def test_raw_html_and_its_text_stay_out(self):
        [(_, rtf, _)] = render("<script>alert(1)</script>\n\nText <b>x</b>.\n")
        self.assertNotIn("script", rtf)
        self.assertNotIn("<b>", rtf)
        self.assertIn("Text x.", rtf)


if __name__ == "__main__":
    unittest.main()
