"""The help's rendering at build time: language sections rendered by cmark
one at a time, a file without markers as one English document, and clear
errors for what cannot be rendered."""
import os
import subprocess
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(__file__), "..", "..", "web", "tools", "render_help.py")
CMARK = os.environ.get("KESTRUNE_CMARK", "/usr/bin/cmark")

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
            html = open(out, encoding="utf-8").read() if result.returncode == 0 else None
            return result, html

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

    def test_a_file_without_markers_is_one_english_document(self):
        result, html = self.render("# Kestrune\n\nHelp.\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(html.count("<section"), 1)
        self.assertIn('<section data-lang="en" lang="en">\n<h1>Kestrune</h1>', html)

    def test_faults_are_named(self):
        cases = [
            ("a second section for one language", "<!-- lang: en -->\na\n<!-- lang: en -->\nb\n", "second section"),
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


if __name__ == "__main__":
    unittest.main()
