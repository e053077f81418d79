"""A phone: the window fills the screen either way up, its menus take a
finger, the help is a sheet over the game, and on the touch screen a drag
aims while only a tap fires. Phones are Chromium's own emulation (screen
size, device pixel ratio 3, touch) through the DevTools protocol."""
import math
import time
import unittest

from browser import Browser, SiteServer, site_dir, decode_screenshot, wait_until, PLAYFIELD_WIDTH, PLAYFIELD_HEIGHT

RATIO = 3
# (name, viewport in CSS pixels, the side the window must fill)
PHONES = [
    ("portrait", (390, 844), "width"),
    ("landscape", (844, 390), "height"),
]


def run_lengths(values):
    """[[value, count]] of equal neighbours."""
    runs = []
    for value in values:
        if runs and runs[-1][0] == value:
            runs[-1][1] += 1
        else:
            runs.append([value, 1])
    return runs


class PhoneTestCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(site_dir("KESTRUNE_WEB_TEST_SITE"))

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def phone(self, size):
        b = Browser(size=(1000, 900))
        self.addCleanup(b.quit)
        b.emulate_phone(*size, RATIO)
        b.open(self.server.origin + "/")
        b.js("return document.fonts.ready;")
        self.assertEqual(b.js("return [innerWidth, innerHeight, devicePixelRatio];"), [*size, RATIO])
        self.assertTrue(b.js("return matchMedia('(pointer: coarse)').matches;"),
                        "the emulated phone has no touch screen")
        return b

    def element_rect(self, b, selector):
        return b.rect(b.driver.find_element("css selector", selector))


class PhoneLayoutTest(PhoneTestCase):
    def test_the_window_fills_the_screen_and_takes_a_finger(self):
        for name, (width, height), side in PHONES:
            with self.subTest(name):
                b = self.phone((width, height))
                window = self.element_rect(b, ".window")
                filled = window[side] / (width if side == "width" else height)
                self.assertGreaterEqual(filled, 0.95, f"{name}: the window fills {filled:.1%} of the {side}")
                self.assertGreaterEqual(window["left"], 0)
                self.assertGreaterEqual(window["top"], 0)
                self.assertLessEqual(window["left"] + window["width"], width)
                self.assertLessEqual(window["top"] + window["height"], height)

                # Labels are page text, scaled with the window: the smallest
                # (12 window pixels) at least 10 CSS pixels even in portrait,
                # where the width is all the room there is.
                sizes = b.js("return [...document.querySelectorAll('.label')]"
                             ".map((l) => parseFloat(getComputedStyle(l).fontSize));")
                self.assertGreaterEqual(min(sizes), 10, f"{name}: label text in CSS pixels {sizes}")

                titles = b.js("return [...document.querySelectorAll('.menu-title')].map((t) => "
                              "[t.firstChild.textContent, t.getBoundingClientRect().height]);")
                self.assertEqual([t[0] for t in titles], ["Game", "Help"])
                for caption, tall in titles:
                    self.assertGreaterEqual(tall, 44, f"{name}: menu title {caption}")
                b.menu("Game")
                items = b.js("return [...document.querySelectorAll('.menu-item')].map((i) => {"
                             "const r = i.getBoundingClientRect(); return [i.textContent, r.top, r.height]; });")
                # The layout's items in the layout's order, each a finger high,
                # with a clear gap between them.
                self.assertEqual([i[0] for i in items], ["Start", "Close"])
                for caption, _, tall in items:
                    self.assertGreaterEqual(tall, 44, f"{name}: menu item {caption}")
                gap = items[1][1] - (items[0][1] + items[0][2])
                self.assertGreaterEqual(gap, 12, f"{name}: gap between Start and Close")
                b.screenshot(f"phone-{name}-menu.png")
                b.js("document.querySelector('.menu-title.open').click();")  # closes the menu
                # A box's OK is a finger high too, and the box fits the screen.
                b.js("setTimeout(() => window.kestruneTest.failInHandler(), 0);")
                b.wait_for("document.querySelector('dialog.box[open]')")
                ok = self.element_rect(b, "dialog.box[open] .box-ok")
                box = self.element_rect(b, "dialog.box[open]")
                self.assertGreaterEqual(ok["height"], 44, f"{name}: the box's OK")
                self.assertGreaterEqual(box["left"], 0)
                self.assertLessEqual(box["left"] + box["width"], width)
                b.touch("start", ok["left"] + ok["width"] / 2, ok["top"] + ok["height"] / 2)
                b.touch("end")
                b.wait_for("window.kestruneTest.afterFailure === 1")
                print(f"\n{name}: window {window['width']:.1f}x{window['height']:.1f} CSS px "
                      f"({filled:.1%} of the {side}), {b.js('return document.documentElement.dataset.block;')} "
                      f"device px per game px; menu titles {[t[1] for t in titles]}, items {[i[2] for i in items]}, "
                      f"gap {gap:.1f}; label text {min(sizes):.1f}-{max(sizes):.1f} CSS px")

    def test_every_playfield_pixel_is_within_one_device_pixel_of_the_others(self):
        """A checkerboard of single pixels on the playfield: across a row and
        down a column every square is floor or ceil of the scale wide, in one
        colour, with no blend at its edges."""
        for name, size, _ in PHONES:
            with self.subTest(name):
                b = self.phone(size)
                b.js("""
                    const c = document.querySelector('canvas.image:not([hidden])');
                    const d = c.getContext('2d').createImageData(c.width, c.height);
                    for (let y = 0; y < c.height; ++y)
                      for (let x = 0; x < c.width; ++x) {
                        const v = (x + y) % 2 ? 255 : 0, i = 4 * (y * c.width + x);
                        d.data[i] = d.data[i + 1] = d.data[i + 2] = v;
                        d.data[i + 3] = 255;
                      }
                    c.getContext('2d').putImageData(d, 0, 0);""")
                time.sleep(0.2)
                r = b.rect(b.canvas())
                scale = r["width"] * RATIO / PLAYFIELD_WIDTH
                left, top = math.floor(r["left"] * RATIO) - 2, math.floor(r["top"] * RATIO) - 2
                width, height = math.ceil(r["width"] * RATIO) + 5, math.ceil(r["height"] * RATIO) + 5
                _, _, rgba = decode_screenshot(b, b.screenshot_png(), left, top, width, height)
                row = [rgba[((height // 2) * width + x) * 4] for x in range(width)]
                column = [rgba[(y * width + width // 2) * 4] for y in range(height)]
                for line, count in ((row, PLAYFIELD_WIDTH), (column, PLAYFIELD_HEIGHT)):
                    runs = run_lengths(line)
                    inside = runs[1:-1]  # the window's silver on either side
                    self.assertEqual(len(inside), count, f"{name}: squares {runs[:6]}...")
                    self.assertEqual({v for v, _ in inside}, {0, 255}, f"{name}: blended device pixels")
                    widths = {n for _, n in inside}
                    self.assertLessEqual(widths, {math.floor(scale), math.ceil(scale)},
                                         f"{name}: widths {sorted(widths)} at {scale:.3f} device px a pixel")
                print(f"\n{name}: {scale:.3f} device px per playfield pixel, squares {sorted(widths)} wide")


class ScaleChoiceTest(PhoneTestCase):
    """The page's choice of scale, asked of its own module with the rooms of
    the screens that matter: whole device pixels where they fill, the whole
    room on a small screen where they do not."""

    def test_whole_blocks_where_they_fill_else_the_room(self):
        W, H, BAR = 427, 274, 19  # the window's client area and menu bar, window pixels
        # (what, room width, room height, device pixel ratio, small screen, least menu bar height, CSS px per window px)
        cases = [
            ("desktop 1000x800", 984, 784, 1, False, 0, 2),
            ("desktop 800x600 at 1.5", 784, 584, 1.5, False, 0, 4 / 3),
            ("phone upright", 382, 836, 3, True, 44, 382 / W),
            ("phone upright were it a large screen", 382, 836, 3, False, 44, 2 / 3),
            ("phone sideways: the menu bar a finger high", 836, 382, 3, True, 44, (382 - 44) / H),
            ("small screen where whole blocks fill 97.6%", round(W * 2.05, 3), 800, 2, True, 0, 2),
            ("small screen at 1 device px a CSS px: whole blocks stay", round(W * 1.6, 3), 600, 1, True, 0, 1),
            ("small screen narrower than the window at 1 device px a CSS px", 382, 600, 1, True, 0, 1),
        ]
        b = self.phone(PHONES[0][1])
        got = b.driver.execute_async_script("""
            const [cases, W, H, BAR, done] = arguments;
            import('./js/window.js').then((m) => done(cases.map(
              ([, roomWidth, roomHeight, ratio, fillScreen, touchTarget]) => m.chooseScale(
                {roomWidth, roomHeight, width: W, height: H, menuBar: BAR, touchTarget, ratio, fillScreen}))),
              (error) => done(String(error)));""", cases, W, H, BAR)
        self.assertIsInstance(got, list, got)
        for (name, *_, expected), scale in zip(cases, got):
            with self.subTest(name):
                self.assertAlmostEqual(scale, expected, places=9)


class HelpSheetTest(PhoneTestCase):
    def test_help_is_a_sheet_over_the_game_and_closes_back_to_it(self):
        for name, (width, height), _ in PHONES:
            with self.subTest(name):
                b = self.phone((width, height))
                before = self.element_rect(b, ".window")
                b.menu("Help")
                b.wait_for("document.querySelector('.help-body section:not([hidden])')")
                sheet = self.element_rect(b, ".help")
                self.assertEqual([sheet["left"], sheet["top"], sheet["width"], sheet["height"]],
                                 [0, 0, width, height], f"{name}: the sheet covers the screen")
                # The sheet lies over the menu bar, its heading and close button in view.
                bar = self.element_rect(b, ".menubar")
                on_top = b.js("return document.elementFromPoint(arguments[0], arguments[1]).closest('.help') !== null;",
                              bar["left"] + 10, bar["top"] + bar["height"] / 2)
                self.assertTrue(on_top, f"{name}: the menu bar shows through the sheet")
                close = self.element_rect(b, ".help-close")
                self.assertGreaterEqual(min(close["width"], close["height"]), 44)
                self.assertGreaterEqual(close["top"], 0)
                self.assertLessEqual(close["left"] + close["width"], width)
                self.assertEqual(self.element_rect(b, ".window"), before, f"{name}: the game moved under the sheet")
                b.screenshot(f"phone-{name}-help.png")
                b.touch("start", close["left"] + close["width"] / 2, close["top"] + close["height"] / 2)
                b.touch("end")
                b.wait_for("document.querySelector('.help').hidden")
                canvas = b.rect(b.canvas())
                shown = b.js("return document.elementFromPoint(arguments[0], arguments[1]).matches('canvas.image');",
                             canvas["left"] + canvas["width"] / 2, canvas["top"] + canvas["height"] / 2)
                self.assertTrue(shown, f"{name}: the game is not uncovered")


class TouchTest(PhoneTestCase):
    """On the touch screen: a drag moves the gun and fires nothing; a tap fires
    where it came down."""

    def setUp(self):
        self.b = self.phone(PHONES[0][1])
        self.b.seed(77)
        self.b.menu("Game", "Start")
        self.b.wait_for("window.kestruneTest.state().timerOn")

    def shots(self):
        return [s for s in self.b.state()["shots"] if s["active"]]

    def gesture(self, steps):
        """steps: (what, playfield x, seconds to wait after it)."""
        for kind, x, pause in steps:
            point = self.b.playfield_point(x, 230) if x is not None else (0, 0)
            self.b.touch(kind, *point)
            if pause:
                time.sleep(pause)

    def test_drags_aim_and_taps_fire(self):
        # (what, gesture, the gun's x after it, shots fired)
        cases = [
            ("a drag moves the gun and fires nothing",
             [("start", 60, 0.05), ("move", 100, 0.05), ("move", 160, 0.05), ("move", 220, 0.05), ("end", None, 0)],
             220 - 16, 0),
            ("a drag that comes back to where it began fires nothing",
             [("start", 150, 0.05), ("move", 250, 0.05), ("move", 150, 0.05), ("end", None, 0)], 150 - 16, 0),
            ("a tap fires from where it came down", [("start", 150, 0), ("end", None, 0)], 150 - 16, 1),
            ("a tap that wobbles a pixel still fires from where it came down",
             [("start", 150, 0), ("move", 151, 0), ("end", None, 0)], 150 - 16, 1),
            ("a finger held still fires nothing", [("start", 150, 0.8), ("end", None, 0)], 150 - 16, 0),
            ("two quick taps are two shots",
             [("start", 150, 0), ("end", None, 0.05), ("start", 150, 0), ("end", None, 0)], 150 - 16, 2),
        ]
        for name, steps, gun_x, fired in cases:
            with self.subTest(name):
                # No shot of the case before is still climbing.
                wait_until(lambda: not self.shots(), timeout=15, message="shots still in flight")
                self.gesture(steps)
                if fired == 1:
                    # Read at once, before a rung can carry the shot aside.
                    shot = wait_until(self.shots, message="no shot")[0]
                    self.assertEqual(shot["x"], gun_x + 8, "the shot left from elsewhere")
                wait_until(lambda: self.b.state()["gunX"] == gun_x, message=f"gun at {gun_x}: {self.b.state()}")
                time.sleep(0.2)
                self.assertEqual(len(self.shots()), fired)


if __name__ == "__main__":
    unittest.main()
