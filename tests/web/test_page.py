"""The page as a player first sees it: it loads cleanly from its own origin,
shows the window with its labels before Start, in the faces, sizes and
weights the desktop gives them, and Game, Start draws the ladder. Runs against
the players' site (no test hooks) where it can."""
import os
import unittest

from browser import Browser, SitePageTest, SiteServer, site_dir, PLAYFIELD_WIDTH, PLAYFIELD_HEIGHT, \
    decode_screenshot

SILVER = (192, 192, 192)
LINE_XS = (31, 93, 155, 217, 279)

# The table of the window's text styles that the desktop's window test reads too.
TEXT_STYLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "text_styles.tsv")
# The faces the page serves, by the face they are made from: IPA P Gothic cut
# down to the characters used and renamed, as its licence asks of a derived
# font (tools/subset_font.py).
SERVED_FACES = {"IPAPGothic": "Kestrune Gothic"}
CSS_WEIGHTS = {"bold": "700", "normal": "400"}


def read_text_styles():
    """[(component, face, pixels, weight)], in the layout's order."""
    rows = []
    with open(TEXT_STYLES, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                component, face, pixels, weight = line.split()
                rows.append((component, face, int(pixels), weight))
    return rows


def pixel(rgba, width, x, y):
    i = (y * width + x) * 4
    return tuple(rgba[i:i + 3])


class PlayerSiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(site_dir("KESTRUNE_WEB_SITE"))
        cls.browser = Browser(size=(1000, 800))
        cls.browser.open(cls.server.origin + "/")

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()

    def test_loads_from_its_own_origin_with_no_console_error(self):
        b = self.browser
        b.menu("Game", "Start")
        b.wait_for("document.querySelector('canvas.image:not([hidden])').dataset !== undefined")
        problems = [(level, text) for level, text in b.console() if level in ("SEVERE", "WARNING")]
        self.assertEqual(problems, [])
        urls = b.requested_urls(self.server.origin)
        self.assertIn(self.server.origin + "/kestrune.wasm", urls)
        outside = [u for u in urls if not u.startswith(self.server.origin + "/")]
        self.assertEqual(outside, [], "requests outside the page's origin")
        self.assertEqual(b.driver.title, "Kestrune")

    def test_policy_blocks_anything_from_elsewhere(self):
        violation = self.browser.driver.execute_async_script("""
            const done = arguments[0];
            document.addEventListener('securitypolicyviolation', (e) => done(e.violatedDirective), {once: true});
            const img = document.createElement('img');
            img.src = 'http://198.51.100.7/x.png';
            document.body.append(img);
            setTimeout(() => done(null), 3000);""")
        self.assertEqual(violation, "img-src")

    def test_players_site_has_no_test_hooks(self):
        self.assertIsNone(self.browser.js("return window.kestruneTest;"))
        # The hooks' exports are named in the script that loads the wasm.
        for variable, expected in (("KESTRUNE_WEB_SITE", False), ("KESTRUNE_WEB_TEST_SITE", True)):
            with open(os.path.join(site_dir(variable), "kestrune.js"), "rb") as f:
                self.assertEqual(b"_kestrune_test_seed" in f.read(), expected, variable)

    def test_favicon_manifest_and_help_are_served(self):
        for name in ("icon-32.png", "icon-192.png", "manifest.webmanifest", "sw.js", "kestrune.hlp.html",
                     "fonts/KestruneGothic.woff2", "fonts/IPA_Font_License.txt"):
            status = self.browser.driver.execute_async_script(
                "fetch(arguments[0]).then((r) => arguments[1](r.status), (e) => arguments[1](String(e)));", name)
            self.assertEqual(status, 200, name)


class BeforeStartTest(unittest.TestCase):
    """Before Game, Start: a silver playfield and the labels' texts at their places."""

    def setUp(self):
        self.server = SiteServer(site_dir("KESTRUNE_WEB_SITE"))
        self.browser = Browser(size=(1000, 800))
        self.browser.open(self.server.origin + "/")
        self.browser.js("return document.fonts.ready;")

    def tearDown(self):
        self.browser.quit()
        self.server.stop()

    def test_playfield_is_silver(self):
        b = self.browser
        ratio = b.js("return devicePixelRatio;")
        r = b.rect(b.canvas())
        left, top = round(r["left"] * ratio), round(r["top"] * ratio)
        width, height = round(r["width"] * ratio), round(r["height"] * ratio)
        _, _, rgba = decode_screenshot(b, b.screenshot_png(), left, top, width, height)
        colours = {tuple(rgba[i:i + 3]) for i in range(0, len(rgba), 4)}
        self.assertEqual(colours, {SILVER})
        b.screenshot("before-start.png")

    def test_labels_read_their_texts_at_their_places(self):
        b = self.browser
        labels = b.js("""
            const client = document.querySelector('.client').getBoundingClientRect();
            const s = parseFloat(document.querySelector('.window').style.getPropertyValue('--s'));
            return [...document.querySelectorAll('.label')].map((l) => {
              const r = l.getBoundingClientRect();
              return {text: l.textContent, left: Math.round((r.left - client.left) / s),
                      top: Math.round((r.top - client.top) / s), width: r.width / s, height: r.height / s,
                      background: getComputedStyle(l).backgroundColor};
            });""")
        # In the layout's order: Label1, Label2, Label3, Label4, Label5.
        expected = [
            (("Score ", "あと", " ", "メモらん", "High ")),
            ((333, 32), (333, 65), (333, 97), (333, 145), (333, 9)),
            ("rgb(0, 255, 0)", "rgb(0, 255, 255)", "rgb(128, 0, 128)", "rgb(192, 192, 192)", "rgb(255, 255, 255)"),
        ]
        self.assertEqual([label["text"] for label in labels], list(expected[0]))
        self.assertEqual([(label["left"], label["top"]) for label in labels], list(expected[1]))
        self.assertEqual([label["background"] for label in labels], list(expected[2]))
        for label in labels:
            # Sized to the text: about a line high, and no wider than its text needs.
            self.assertGreaterEqual(label["height"], 11, label)
            self.assertLessEqual(label["height"], 20, label)
        self.assertLess(labels[2]["width"], 8, "an empty label keeps only a sliver of colour")

    def test_texts_have_the_face_size_and_weight_the_desktop_gives_them(self):
        b = self.browser
        # The memo's face shows only in its text.
        b.js("document.querySelector('.memo').value = 'Memo メモ';")
        styles = b.js("""
            const s = parseFloat(document.querySelector('.window').style.getPropertyValue('--s'));
            return [...document.querySelectorAll('.label, .memo')].map((el) => {
              const c = getComputedStyle(el);
              return {pixels: parseFloat(c.fontSize) / s, weight: c.fontWeight};
            });""")
        faces = b.faces_drawn(".label, .memo")
        rows = read_text_styles()
        self.assertEqual(len(styles), len(rows), "a label or memo the table does not list, or the other way round")
        for (component, face, pixels, weight), style, drawn in zip(rows, styles, faces):
            with self.subTest(component):
                self.assertEqual(style["pixels"], pixels, "characters' height in window pixels")
                self.assertEqual(style["weight"], CSS_WEIGHTS[weight])
                self.assertEqual(drawn, [SERVED_FACES[face]], "the faces its text was drawn in")

    def test_label_grows_and_shrinks_with_its_caption(self):
        b = self.browser
        widths = b.js("""
            const label = document.querySelectorAll('.label')[0];
            const before = label.getBoundingClientRect().width;
            KestrunePage.setLabelText(0, 'Score 123456');
            const wider = label.getBoundingClientRect().width;
            KestrunePage.setLabelText(0, 'Score ');
            return [before, wider, label.getBoundingClientRect().width];""")
        self.assertGreater(widths[1], widths[0])
        self.assertEqual(widths[2], widths[0])

    def test_start_draws_five_white_lines_on_black(self):
        b = self.browser
        b.menu("Game", "Start")
        b.wait_for("document.querySelector('.menu-popup').hidden")
        rgba = b.canvas_pixels()
        for x in LINE_XS:
            white = sum(pixel(rgba, PLAYFIELD_WIDTH, x, y) == (255, 255, 255) for y in range(PLAYFIELD_HEIGHT))
            self.assertGreater(white, PLAYFIELD_HEIGHT * 0.8, f"line at x {x}")
        for x in (5, 60, 124, 186, 248, 300):
            black = sum(pixel(rgba, PLAYFIELD_WIDTH, x, y) == (0, 0, 0) for y in range(200))
            self.assertGreater(black, 200 * 0.85, f"background at x {x}")
        b.screenshot("after-start.png")


class HelpUnavailableTest(SitePageTest):
    """A help the page cannot fetch: the page every help window shows, with
    the program's words and sentence, and the page's own reason in it."""
    # The server answers the help with 404, as a site without it would.
    BEFORE_PAGE = """
        const realFetch = window.fetch;
        window.fetch = (url, ...rest) => String(url).endsWith('.hlp.html')
            ? Promise.resolve(new Response('', {status: 404, statusText: 'Not Found'}))
            : realFetch(url, ...rest);"""

    def test_the_page_says_why_in_the_programs_words(self):
        self.b.menu("Help")
        self.b.wait_for("document.querySelector('.help-body h2')")
        shown = self.b.js("""const body = document.querySelector('.help-body');
                             return {title: document.querySelector('.help').getAttribute('aria-label'),
                                     blocks: [...body.querySelectorAll('h2, p')].map((e) => e.textContent),
                                     text: body.textContent};""")
        self.assertEqual(shown["title"], "Kestrune Help (not available)")
        self.assertEqual(shown["blocks"], [
            "Help is not available",
            "The help file kestrune.hlp cannot be shown: the page answered 404 Not Found.",
            "The game goes on as before.",
        ])
        self.assertNotIn("@", shown["text"], "a token left on the page")


if __name__ == "__main__":
    unittest.main()
