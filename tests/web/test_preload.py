"""The page asks for everything its window waits for with itself: every
module its module scripts import, however deep, and the program's wasm, so
that none waits for the file that names it to arrive first. Read from the
built players' site, as a browser would find it."""
import os
import re
import tempfile
import unittest
from html.parser import HTMLParser

from browser import site_dir

STATIC_IMPORT = re.compile(r"""^\s*(?:import|export)\b[^'";]*?(?:\bfrom\s*)?['"](\.{1,2}/[^'"]+)['"]""", re.M)


class _Links(HTMLParser):
    def __init__(self):
        super().__init__()
        self.modules, self.preloads = [], []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "script" and a.get("type") == "module" and a.get("src"):
            self.modules.append(a["src"])
        elif tag == "link" and a.get("rel") in ("preload", "modulepreload"):
            self.preloads.append(a)


def page_links(site):
    links = _Links()
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        links.feed(f.read())
    return links


def imported_modules(site, entries):
    """Every module the entries import statically, transitively, as site paths."""
    found, todo = set(), list(entries)
    while todo:
        path = todo.pop()
        with open(os.path.join(site, path), encoding="utf-8") as f:
            text = f.read()
        for target in STATIC_IMPORT.findall(text):
            name = os.path.normpath(os.path.join(os.path.dirname(path), target))
            if name not in found:
                found.add(name)
                todo.append(name)
    return found - set(entries)


def not_preloaded(site):
    """The imported modules the page leaves for its modules to find."""
    links = page_links(site)
    preloaded = {os.path.normpath(a["href"]) for a in links.preloads if a.get("rel") == "modulepreload"}
    return sorted(imported_modules(site, links.modules) - preloaded)


class PreloadTest(unittest.TestCase):
    def test_every_imported_module_is_preloaded(self):
        self.assertEqual(not_preloaded(site_dir("KESTRUNE_WEB_SITE")), [])

    def test_the_wasm_is_preloaded_as_the_program_fetches_it(self):
        # emscripten fetches it with credentials "same-origin": a preload
        # takes the same request only as a cors fetch (crossorigin), else
        # the browser downloads it twice.
        wasm = [a for a in page_links(site_dir("KESTRUNE_WEB_SITE")).preloads if a.get("href") == "kestrune.wasm"]
        self.assertEqual(len(wasm), 1, "index.html preloads kestrune.wasm once")
        self.assertEqual((wasm[0].get("as"), wasm[0].get("type")), ("fetch", "application/wasm"))
        self.assertIn("crossorigin", wasm[0])
        self.assertIn(wasm[0]["crossorigin"], (None, "", "anonymous"))

    def test_every_preload_names_a_file_of_the_site(self):
        site = site_dir("KESTRUNE_WEB_SITE")
        for link in page_links(site).preloads:
            with self.subTest(href=link["href"]):
                self.assertTrue(os.path.isfile(os.path.join(site, link["href"])))

    def test_a_module_imported_by_an_imported_module_is_found(self):
        # The fault the preloads are for: c.js, imported only by b.js, would
        # otherwise be asked for a round trip after b.js.
        cases = [
            ("all preloaded", ["js/b.js", "js/c.js"], []),
            ("the deepest left out", ["js/b.js"], ["js/c.js"]),
            ("none", [], ["js/b.js", "js/c.js"]),
        ]
        modules = {
            "js/a.js": "import {b} from './b.js';\nexport * from './b.js';\n",
            "js/b.js": "import {\n  c,\n} from './c.js';\nexport const b = c;\n",
            "js/c.js": "export const c = 'import nothing from \"./d.js\"';\n",
        }
        for name, preloaded, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as site:
                os.makedirs(os.path.join(site, "js"))
                for path, text in modules.items():
                    with open(os.path.join(site, path), "w", encoding="utf-8") as f:
                        f.write(text)
                links = "".join(f'<link rel="modulepreload" href="{p}">' for p in preloaded)
                with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
                    f.write(f'<!DOCTYPE html>{links}<script type="module" src="js/a.js"></script>')
                self.assertEqual(not_preloaded(site), expected)


if __name__ == "__main__":
    unittest.main()
