"""The Controls window in the page: keys alone bind J, L and K to slide left,
slide right and fire, a whole game is played with them, and the binding is
still there after the page is loaded again; keys go by their place, not by
what the layout prints (AZERTY); the window names keys as the layout prints
them; a finger opens it by its button and works its lines; it speaks
Japanese to a Japanese browser in the page's own font."""
import time
import unittest

from selenium.webdriver.common.keys import Keys

from browser import Browser, SitePageTest, SiteServer, site_dir, wait_until
from test_pads import FAKE_PADS

GAME_SECONDS = 240  # a game without a hit lasts about 105 s
GUN_HALF = 16
STORAGE_KEY = "kestrune.controls"

# The Controls window's lines as shown: label, and a tab and the value where
# there is one; None while it is not shown.
LINES = """
    const box = document.querySelector('.controls:not([hidden])');
    if (!box) return null;
    return [...box.querySelectorAll('.controls-line')].map((line) => {
      const value = line.querySelector('.controls-value');
      const label = line.querySelector('.controls-label').textContent;
      return value ? label + '\\t' + value.textContent : label;
    });"""

# A key event made by the page's own script, with a place (code) and what
# the layout typed there (key): as an AZERTY keyboard would send them.
SYNTHETIC_KEY = """
    const [target, type, code, key] = arguments;
    document.querySelector(target).dispatchEvent(
        new KeyboardEvent(type, {code, key, bubbles: true, cancelable: true}));"""


class ControlsPage:
    """What the tests here do on the page: keys pressed as a person would,
    the Controls window's lines read."""

    def keys(self, *keys):
        for key in keys:
            a = self.b.actions()
            a.key_action.key_down(key).key_up(key)
            a.perform()

    def hold(self, key, down):
        a = self.b.actions()
        if down:
            a.key_action.key_down(key)
        else:
            a.key_action.key_up(key)
        a.perform()

    def lines(self):
        return self.b.js(LINES)

    def line(self, label):
        for line in self.lines() or []:
            if line.split("\t")[0] == label:
                return line
        self.fail(f"no line {label!r} in {self.lines()}")

    def focused_playfield(self):
        return self.b.js("return document.activeElement.matches('canvas.takes-keys');")

    def start_from_the_keyboard(self):
        self.keys(Keys.F10, Keys.ENTER, Keys.ENTER)
        self.b.wait_for("window.kestruneTest.state().timerOn", message="the keys started no game")

    def fresh_page(self):
        """The page as a first visit finds it: nothing kept."""
        self.b.open(self.server.origin + "/")
        self.b.js("localStorage.removeItem(arguments[0]);", STORAGE_KEY)
        self.b.open(self.server.origin + "/")
        self.b.seed(self.SEED)


class ControlsByKeysTest(ControlsPage, unittest.TestCase):
    SEED = 42

    def setUp(self):
        self.server = SiteServer(site_dir("KESTRUNE_WEB_TEST_SITE"))
        self.b = Browser(size=(1000, 800))
        self.b.driver.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})
        self.fresh_page()

    def tearDown(self):
        self.b.quit()
        self.server.stop()

    def box_text(self):
        return self.b.js("const d = document.querySelector('dialog.box[open] .box-text'); return d && d.textContent;")

    def bind(self, downs, key):
        """From the chosen line: Down so many times, Enter, the key."""
        self.keys(*([Keys.ARROW_DOWN] * downs), Keys.ENTER)
        self.b.wait_for("document.querySelector('.controls-line.listening')", message="Enter did not listen")
        self.keys(key)

    def slide_to(self, want):
        """Holds J or L until the gun's left edge has passed want."""
        gun = self.b.state()["gunX"]
        if abs(gun - want) <= 4:
            return
        key, passed = ("l", lambda x: x >= want) if want > gun else ("j", lambda x: x <= want)
        self.hold(key, True)
        try:
            deadline = time.monotonic() + 2
            while not passed(self.b.state()["gunX"]) and time.monotonic() < deadline:
                time.sleep(0.01)
        finally:
            self.hold(key, False)

    def test_keys_alone_bind_j_l_k_a_game_is_played_with_them_and_they_are_kept(self):
        self.keys(Keys.F2)
        self.b.wait_for("document.querySelector('.controls:not([hidden])')", message="F2 opened no Controls window")
        self.assertEqual(self.b.js("return document.activeElement.matches('.controls');"), True)
        self.assertTrue(self.line("Slide left").startswith("Slide left\t←, A, "), self.line("Slide left"))
        self.bind(0, "j")       # Slide left is chosen as the window opens
        self.bind(1, "l")       # Slide right
        self.bind(8, "k")       # Fire, eight lines further
        self.assertIn("\t←, A, J, ", self.line("Slide left"))
        self.assertIn(", L, ", self.line("Slide right"))
        self.assertIn(", K, ", self.line("Fire"))
        self.keys(Keys.ESCAPE)
        self.b.wait_for("!document.querySelector('.controls:not([hidden])')", message="Esc left the window open")
        self.assertTrue(self.focused_playfield(), "the keyboard did not go back to the playfield")
        kept = self.b.js("return localStorage.getItem(arguments[0]);", STORAGE_KEY)
        self.assertIsNotNone(kept, "nothing was kept in the local storage")

        # A whole game with J, L and K: under the lowest enemy, fire.
        self.start_from_the_keyboard()
        deadline = time.monotonic() + GAME_SECONDS
        slid_left = slid_right = False
        fired = 0
        while self.box_text() is None:
            self.assertLess(time.monotonic(), deadline, "the game did not end")
            state = self.b.state()
            enemies = [e for e in state["enemies"] if e["active"]]
            if enemies:
                target = max(enemies, key=lambda e: e["y"])
                self.slide_to(min(max(target["x"] + 10 - GUN_HALF, 0), 312 - 2 * GUN_HALF))
                gun = self.b.state()["gunX"]
                slid_left |= gun < state["gunX"]
                slid_right |= gun > state["gunX"]
                shots = len([s for s in self.b.state()["shots"] if s["active"]])
                self.keys("k")
                fired += len([s for s in self.b.state()["shots"] if s["active"]]) > shots
            time.sleep(0.1)
        state = self.b.state()
        self.assertEqual(state["spawnCount"], 50)
        self.assertTrue(slid_left and slid_right, "J and L did not slide the gun both ways")
        self.assertGreater(fired, 0, "K fired nothing")
        self.keys(Keys.ENTER)
        self.b.wait_for("!document.querySelector('dialog.box')", message="Enter did not close the end box")

        # The program again, as a player's next visit: the keys are still bound.
        self.b.open(self.server.origin + "/")
        self.keys(Keys.F2)
        self.b.wait_for("document.querySelector('.controls:not([hidden])')")
        self.assertIn(", J, ", self.line("Slide left"))
        self.assertIn(", L, ", self.line("Slide right"))
        self.assertIn(", K, ", self.line("Fire"))
        self.keys(Keys.ESCAPE)
        self.b.seed(self.SEED)
        self.start_from_the_keyboard()
        gun = self.b.state()["gunX"]
        self.hold("l", True)
        wait_until(lambda: self.b.state()["gunX"] > gun, message="L slides nothing after a new start")
        self.hold("l", False)
        severe = [entry for entry in self.b.console() if entry[0] == "SEVERE"]
        self.assertEqual(severe, [])


class KeysByPlaceTest(ControlsPage, SitePageTest):
    SEED = 5

    def setUp(self):
        self.fresh_page()

    def test_a_key_goes_by_its_place_and_the_window_names_it_as_the_layout_prints_it(self):
        self.start_from_the_keyboard()
        self.keys("3")  # the middle line, with room to slide either way
        wait_until(lambda: self.b.state()["gunX"] > 10, message="3 did not move the gun")
        gun = self.b.state()["gunX"]
        # AZERTY's A, at the place of QWERTY's Q: no slide.
        self.b.js(SYNTHETIC_KEY, "canvas.takes-keys", "keydown", "KeyQ", "a")
        self.b.js(SYNTHETIC_KEY, "canvas.takes-keys", "keyup", "KeyQ", "a")
        time.sleep(0.3)
        self.assertEqual(self.b.state()["gunX"], gun, "the key at Q's place slid the gun")
        # AZERTY's Q, at A's place: slide left.
        self.b.js(SYNTHETIC_KEY, "canvas.takes-keys", "keydown", "KeyA", "q")
        self.b.js(SYNTHETIC_KEY, "canvas.takes-keys", "keyup", "KeyA", "q")
        wait_until(lambda: self.b.state()["gunX"] < gun, message="the key at A's place did not slide left")
        # The window names the default slide-left key as this layout prints it.
        self.keys(Keys.F2)
        self.b.wait_for("document.querySelector('.controls:not([hidden])')")
        self.assertTrue(self.line("Slide left").startswith("Slide left\t←, Q, "), self.line("Slide left"))
        self.assertTrue(self.line("Pause").startswith("Pause\tP, "), self.line("Pause"))

    def test_f2_opens_the_window_from_the_memo_and_closing_gives_the_memo_its_keys_back(self):
        memo = self.b.driver.find_element("css selector", "textarea.memo")
        memo.click()
        self.keys("x", Keys.F2)
        self.b.wait_for("document.querySelector('.controls:not([hidden])')", message="F2 in the memo opened nothing")
        # While the window is open the memo is not typed into, even when it
        # has the keyboard again: every key is the window's.
        memo.click()
        self.keys("y", Keys.ESCAPE)
        self.b.wait_for("!document.querySelector('.controls:not([hidden])')", message="Esc left the window open")
        self.keys("z")
        self.assertEqual(memo.get_attribute("value"), "xz")
        self.assertEqual(self.b.js("return document.activeElement.matches('textarea.memo');"), True)

    def test_the_window_holds_the_game_and_f2_closes_it_again(self):
        self.start_from_the_keyboard()
        self.keys(Keys.F2)
        self.b.wait_for("document.querySelector('.controls:not([hidden])')")
        self.b.watch_calls("_kestrune_web_timer", "dues")
        time.sleep(0.3)
        self.assertEqual(self.b.js("return window.dues.length;"), 0, "the frames went on under the window")
        # The playfield given the keyboard under the open window (the box
        # covers it here, so not by a click): its keys are the window's, Tab
        # included, which moves the choice and not the focus.
        self.b.js("document.querySelector('canvas.takes-keys').focus();")
        self.assertTrue(self.focused_playfield())
        self.keys(Keys.TAB)
        self.b.wait_for("document.querySelector('.controls-line.chosen .controls-label').textContent === 'Slide right'",
                        message="Tab on the playfield did not move the window's choice")
        self.assertTrue(self.focused_playfield(), "Tab left the playfield while the window had the keys")
        self.keys(Keys.F2)
        self.b.wait_for("!document.querySelector('.controls:not([hidden])')", message="a second F2 left it open")
        wait_until(lambda: self.b.js("return window.dues.length;") > 0, message="the frames did not go on")
        self.assertTrue(self.focused_playfield())


class KeptControlsTest(ControlsPage, SitePageTest):
    def setUp(self):
        self.fresh_page()

    def test_a_spoiled_kept_table_is_told_of_and_the_rest_of_it_holds(self):
        self.b.js("localStorage.setItem(arguments[0], 'slide-left=J\\nfire=NoSuchKey\\n');", STORAGE_KEY)
        self.b.console()
        self.b.open(self.server.origin + "/")
        self.assertIsNone(self.b.js("return document.querySelector('.ended');"), "the spoiled table ended the page")
        told = [text for _, text in self.b.console() if "local storage" in text]
        self.assertTrue(told and "NoSuchKey" in told[0], f"the spoiled line was not told of: {told}")
        self.keys(Keys.F2)
        self.b.wait_for("document.querySelector('.controls:not([hidden])')")
        self.assertEqual(self.line("Slide left"), "Slide left\tJ")


# Buttons of the standard mapping.
SOUTH, EAST, NORTH, DPAD_DOWN = 0, 1, 3, 13


class PadInTheWindowTest(ControlsPage, SitePageTest):
    BEFORE_PAGE = FAKE_PADS

    def setUp(self):
        self.fresh_page()

    def press(self, button):
        """A press and a release of the pad's button, each read in a frame of its own."""
        for down in (True, False):
            calls = self.b.js("window.fakePads.press(0, arguments[0], arguments[1]); return window.fakePads.calls;",
                              button, down)
            self.b.wait_for(f"window.fakePads.calls > {calls + 1}")

    def test_the_pad_is_read_while_the_window_has_the_keyboard_and_binds_its_buttons(self):
        self.b.js("window.fakePads.plug(0);")
        self.keys(Keys.F2)
        self.b.wait_for("document.activeElement.matches('.controls')", message="the window did not take the keys")
        self.press(DPAD_DOWN)
        self.b.wait_for("document.querySelector('.controls-line.chosen .controls-label').textContent === 'Slide right'",
                        message="the d-pad did not move the choice")
        self.press(SOUTH)
        self.b.wait_for("document.querySelector('.controls-line.listening')", message="South did not listen")
        self.press(NORTH)
        wait_until(lambda: self.line("Slide right").endswith(", Pad North"), message=self.lines())
        self.press(EAST)
        self.b.wait_for("!document.querySelector('.controls:not([hidden])')", message="East left the window open")
        self.assertIn("slide-right=Right, D, pad:DpadRight, pad:North\n",
                      self.b.js("return localStorage.getItem(arguments[0]);", STORAGE_KEY))


# The browser's layout map says AZERTY before the page's own script runs.
AZERTY_LAYOUT_MAP = """
    Object.defineProperty(Navigator.prototype, 'keyboard', {configurable: true, get: () => ({
      getLayoutMap: () => Promise.resolve(new Map([['KeyA', 'q'], ['KeyQ', 'a'], ['KeyW', 'z'], ['KeyZ', 'w']])),
    })});"""


class LayoutMapTest(ControlsPage, SitePageTest):
    BEFORE_PAGE = AZERTY_LAYOUT_MAP

    def setUp(self):
        self.fresh_page()

    def test_the_window_names_keys_by_the_layout_map_before_any_is_pressed(self):
        self.keys(Keys.F2)
        self.b.wait_for("document.querySelector('.controls:not([hidden])')")
        self.assertTrue(self.line("Slide left").startswith("Slide left\t←, Q, "), self.line("Slide left"))
        self.assertTrue(self.line("Fire").startswith("Fire\tSpace, W, "), self.line("Fire"))


class ControlsByFingerTest(ControlsPage, unittest.TestCase):
    SEED = 3

    def setUp(self):
        self.server = SiteServer(site_dir("KESTRUNE_WEB_TEST_SITE"))
        self.b = Browser()
        self.b.emulate_phone(390, 844)
        self.fresh_page()

    def tearDown(self):
        self.b.quit()
        self.server.stop()

    def tap(self, element, where=0.5):
        r = self.b.rect(element)
        x, y = r["left"] + r["width"] * where, r["top"] + r["height"] / 2
        self.b.touch("start", x, y)
        self.b.touch("end")

    def test_a_finger_opens_the_window_by_its_button_and_works_its_lines(self):
        button = self.b.driver.find_element("css selector", ".controls-button")
        r = self.b.rect(button)
        self.assertGreaterEqual(min(r["width"], r["height"]), 44, "the button is too small for a finger")
        self.assertLessEqual(r["left"] + r["width"], self.b.js("return innerWidth;"), "the button is off the screen")
        self.tap(button)
        self.b.wait_for("document.querySelector('.controls:not([hidden])')",
                        message="a tap on the button opened nothing")
        box = self.b.rect(self.b.driver.find_element("css selector", ".controls"))
        self.assertLessEqual(box["left"] + box["width"], 390)

        def line_element(label):
            return self.b.js("return [...document.querySelectorAll('.controls-line')].find("
                             "(l) => l.querySelector('.controls-label').textContent === arguments[0]);", label)

        self.tap(line_element("Fire"))
        self.b.wait_for("document.querySelector('.controls-line.listening')", message="a tap on Fire did not listen")
        # The dead zone: its right arrow higher, its left arrow lower.
        zone = line_element("Stick dead zone")
        self.b.js("arguments[0].scrollIntoView({block: 'center'});", zone)

        def arrow(which):
            return self.b.js("return arguments[0].querySelectorAll('.controls-step')[arguments[1]];",
                             line_element("Stick dead zone"), which)

        self.tap(arrow(1))
        wait_until(lambda: self.line("Stick dead zone") == "Stick dead zone\t0.30", message=self.lines())
        self.tap(arrow(0))
        self.tap(arrow(0))
        wait_until(lambda: self.line("Stick dead zone") == "Stick dead zone\t0.20", message=self.lines())
        self.assertIn("dead-zone=0.2\n", self.b.js("return localStorage.getItem(arguments[0]);", STORAGE_KEY) or "")
        close = line_element("Close")
        self.b.js("arguments[0].scrollIntoView({block: 'center'});", close)
        self.tap(close)
        self.b.wait_for("!document.querySelector('.controls:not([hidden])')", message="a tap on Close left it open")


class JapaneseTest(ControlsPage, unittest.TestCase):
    SEED = 9

    def setUp(self):
        self.server = SiteServer(site_dir("KESTRUNE_WEB_TEST_SITE"))
        self.b = Browser(lang="ja")
        self.b.driver.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})
        self.fresh_page()

    def tearDown(self):
        self.b.quit()
        self.server.stop()

    def test_a_japanese_browser_gets_the_window_in_japanese_in_the_pages_font(self):
        self.assertEqual(self.b.driver.find_element("css selector", ".controls-button").text, "操作の設定")
        self.keys(Keys.F2)
        self.b.wait_for("document.querySelector('.controls:not([hidden])')")
        self.assertEqual(self.b.js("return document.querySelector('.controls h1').textContent;"), "操作の設定")
        self.assertIn("発射\tSpace、Z、", "\n".join(self.lines()))
        self.b.js("document.fonts.ready.then(() => { window.fontsReady = true; });")
        self.b.wait_for("window.fontsReady")
        for faces in self.b.faces_drawn(".controls h1, .controls-line.action .controls-label"):
            self.assertEqual(faces, ["Kestrune Gothic"], "a character of the window is not in the page's font")


if __name__ == "__main__":
    unittest.main()
