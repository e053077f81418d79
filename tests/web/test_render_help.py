"""The help's rendering at build time: the language split by the cases the
desktop's help window is tested against too (tests/help-languages.txt), each
language rendered by cmark with the shared text ahead of it, what the page
shows of the Markdown by the cases every help window is held to
(tests/help-markup.txt), and clear errors for what cannot be rendered."""
import html.parser
import importlib.util
import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import help_markup  # noqa: E402  (tests/help_markup.py)

TOOL = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "render_help.py")
CASES = os.path.join(os.path.dirname(__file__), "..", "help-languages.txt")
CMARK = os.environ.get("KESTRUNE_CMARK", "/usr/bin/cmark")


def load_tool():
    found = importlib.util.spec_from_file_location("render_help", TOOL)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def read_cases():
    """[(name, line, case)] from the cases file, each case a dict of input,
    shared, sections [(lang, text)], shown [(wish, text)] and error."""
    def add_field(case, keyword, rest):
        if keyword in ("input", "shared", "error"):
            case[keyword] = json.loads(rest)
        elif keyword in ("section", "shown"):
            lang, _, text = rest.partition(" ")
            case[keyword + "s" if keyword == "section" else keyword].append((lang, json.loads(text)))
        else:
            return False
        return True

    return help_markup.read_case_file(
        CASES, lambda: {"shared": "", "sections": [], "shown": [], "error": None}, add_field)


BILINGUAL = """<!-- lang: en -->
[日本語](#ja)

# Kestrune

Click to **fire**.
<!-- lang: ja -->
[English](#en)

# ケストルーン

クリックで<script>alert(1)</script>**発射**。
"""


class RenderHelpTest(unittest.TestCase):
    def render(self, text, raw=False):
        with tempfile.TemporaryDirectory() as tmp:
            source = os.path.join(tmp, "kestrune.hlp")
            with open(source, "wb" if raw else "w", **({} if raw else {"encoding": "utf-8"})) as f:
                f.write(text)
            out = os.path.join(tmp, "kestrune.hlp.html")
            result = subprocess.run(["/usr/bin/python3", TOOL, "--cmark", CMARK, source, out],
                                    capture_output=True, text=True, check=False)
            if result.returncode != 0:
                return result, None
            with open(out, encoding="utf-8") as f:
                return result, f.read()

    def test_each_language_is_its_own_section_in_file_order(self):
        result, html = self.render(BILINGUAL)
        self.assertEqual(result.returncode, 0, result.stderr)
        en, ja = html.index('<section data-lang="en" lang="en">'), html.index('<section data-lang="ja" lang="ja">')
        self.assertLess(en, ja)
        self.assertIn('<a href="#ja">日本語</a>', html[en:ja])
        self.assertIn("<strong>fire</strong>", html[en:ja])
        self.assertIn('<a href="#en">English</a>', html[ja:])
        self.assertNotIn("lang: ", html, "the markers are not part of the text")

    def test_raw_html_stays_out(self):
        _, html = self.render(BILINGUAL)
        self.assertNotIn("<script>", html)

    def test_a_file_without_language_lines_is_one_section_of_no_language(self):
        result, html = self.render("# Kestrune\n\nHelp.\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(html, "<section>\n<h1>Kestrune</h1>\n<p>Help.</p>\n</section>\n")

    def test_shared_text_stands_in_every_language(self):
        result, html = self.render("# Kestrune\n<!-- lang: en -->\nClick.\n<!-- lang: ja -->\nクリック。\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(html, '<section data-lang="en" lang="en">\n<h1>Kestrune</h1>\n<p>Click.</p>\n</section>\n'
                               '<section data-lang="ja" lang="ja">\n<h1>Kestrune</h1>\n<p>クリック。</p>\n</section>\n')

    def test_the_file_is_split_as_it_is_written(self):
        # A lone carriage return ends no line, so the second language line is text.
        result, html = self.render(b"<!-- lang: en -->\nA\r<!-- lang: ja -->\nB\n", raw=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(html.count("<section"), 1)

    def test_faults_are_named(self):
        cases = [
            ("a second section for one language", "<!-- lang: en -->\na\n<!-- lang: en -->\nb\n",
             'kestrune.hlp: line 3 starts a second "en" section (the first starts at line 1)'),
            ("an unknown language", "A\n<!-- lang: de -->\nb\n", 'kestrune.hlp: line 2 names an unknown language "de"'),
            ("not UTF-8", b"# Kestrune \xff\n", "cannot read the help file"),
        ]
        for name, text, message in cases:
            with self.subTest(name):
                result, _ = self.render(text, raw=isinstance(text, bytes))
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)

    def test_the_real_help_renders(self):
        source = os.path.join(os.path.dirname(__file__), "..", "..", "app", "kestrune.hlp")
        with open(source, encoding="utf-8") as f:
            result, html = self.render(f.read())
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn('<section data-lang="en"', html)

    def test_the_not_available_page_keeps_its_tokens_for_the_program(self):
        # The page shows it with the program's words in place of each token.
        source = os.path.join(os.path.dirname(__file__), "..", "..", "platform", "HelpUnavailable.md")
        with open(source, encoding="utf-8") as f:
            result, html = self.render(f.read())
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(html, "<section>\n<h2>@HEADING@</h2>\n<p>@PROBLEM@</p>\n<p>@GOESON@</p>\n</section>\n")


class SplitCasesTest(unittest.TestCase):
    """The same cases as the desktop's split, so that the two cannot drift."""

    def test_every_case_of_the_shared_file(self):
        tool = load_tool()
        cases = read_cases()
        self.assertGreater(len(cases), 10, "the cases file was not read")
        for name, line, case in cases:
            with self.subTest(f"{name} (line {line})"):
                if case["error"] is not None:
                    with self.assertRaises(tool.HelpError) as caught:
                        tool.split_sections(case["input"])
                    self.assertEqual(str(caught.exception), case["error"])
                    continue
                shared, sections = tool.split_sections(case["input"])
                self.assertEqual(shared, case["shared"])
                self.assertEqual(sections, case["sections"])
                for wish, text in case["shown"]:
                    lang = tool.shown_language(sections, wish)
                    self.assertEqual(tool.text_in(shared, sections, lang), text, f"shown to a reader who wants {wish}")


class PageShown(html.parser.HTMLParser):
    """What the page shows of the build's HTML: its headings, list items and
    marked stretches of text (help_markup.Shown)."""
    BLOCKS = {"p", "h1", "h2", "h3", "h4", "h5", "h6", "li", "ul", "ol", "pre", "blockquote", "hr", "section", "div"}
    MARKS = {"strong": "strong", "em": "emphasis", "code": "code"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.shown = help_markup.Shown()
        self.depth = {kind: 0 for kind in self.MARKS.values()}
        self.hrefs = []
        self.heading = None  # [level, text] of the heading being read
        self.items = []  # [index among the items, text] of each list item open, innermost last

    def handle_starttag(self, tag, attrs):
        if tag in self.BLOCKS:
            self.shown.end_block()
        if tag in ("h1", "h2", "h3", "h4", "h5", "h6"):
            self.heading = [int(tag[1]), ""]
        elif tag == "li":
            self.items.append([len(self.shown.found["item"]), ""])
            self.shown.found["item"].append(None)
        elif tag in self.MARKS:
            self.depth[self.MARKS[tag]] += 1
        elif tag == "a":
            self.hrefs.append(dict(attrs).get("href") or "")

    def handle_endtag(self, tag):
        if tag in self.BLOCKS:
            self.shown.end_block()
        if tag in ("h1", "h2", "h3", "h4", "h5", "h6") and self.heading:
            self.shown.heading(*self.heading)
            self.heading = None
        elif tag == "li" and self.items:
            index, text = self.items.pop()
            self.shown.found["item"][index] = (help_markup.plain(text),)
        elif tag in self.MARKS:
            self.depth[self.MARKS[tag]] -= 1
        elif tag == "a" and self.hrefs:
            self.hrefs.pop()

    def handle_data(self, data):
        if self.heading:
            self.heading[1] += data
        if self.items:
            self.items[-1][1] += data
        self.shown.text(data, strong=self.depth["strong"] > 0 and not self.heading,
                        emphasis=self.depth["emphasis"] > 0, code=self.depth["code"] > 0,
                        link=self.hrefs[-1] if self.hrefs else None)


class MarkupCasesTest(unittest.TestCase):
    """What the page shows of the Markdown, by the cases the desktop's and the
    Windows program's help windows are held to as well."""

    def page_of(self, case):
        tool = load_tool()
        if case["input"] is not None:
            return tool.render(CMARK, case["input"], "the case")
        with open(help_markup.SHIPPED_HELP, encoding="utf-8", newline="") as f:
            shared, sections = tool.split_sections(f.read())
        html_text = tool.render_html(CMARK, shared, sections)
        start = html_text.index(f'<section data-lang="{case["help"]}"')
        return html_text[start:html_text.index("</section>", start)]

    def test_every_case_of_the_shared_file(self):
        cases = help_markup.read_cases()
        self.assertGreater(len(cases), 10, "the cases file was not read")
        for name, line, case in cases:
            with self.subTest(f"{name} (line {line})"):
                reader = PageShown()
                reader.feed(self.page_of(case))
                reader.close()
                self.assertEqual(reader.shown.result(case["only"]), help_markup.expected(case))


if __name__ == "__main__":
    unittest.main()
