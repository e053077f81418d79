"""The keyboard on the playfield: the playfield has the focus from the start
and shows it, its keys reach the gun once a press and are kept from the
browser, the memo keeps its own keys but for Tab and Esc, a click gives the
playfield the focus back, losing the focus lets go of a held key, and a pause
holds the title, the announcement and the frame timer."""
import time
import unittest

from selenium.webdriver.common.keys import Keys

from browser import SitePageTest, decode_screenshot, wait_until

PLAYFIELD_WIDTH, LINES, GUN_HALF = 313, 5, 16
LINE_X = [PLAYFIELD_WIDTH // LINES * n + PLAYFIELD_WIDTH // LINES // 2 for n in range(LINES)]
FOCUS_COLOUR = (0xFF, 0xB0, 0x00)  # --focus of kestrune.css

# Every keydown as it leaves the page: its key, whether Ctrl was down and
# whether the browser was kept from it.
RECORD_KEYS = """
    window.keysSeen = [];
    window.addEventListener('keydown', (e) => window.keysSeen.push([e.key, e.ctrlKey, e.defaultPrevented]));"""


class PlayfieldKeysTest(SitePageTest):
    SEED = 11

    def keys(self, *keys, shift=False):
        for key in keys:
            a = self.b.actions()
            if shift:
                a.key_action.key_down(Keys.SHIFT)
            a.key_action.key_down(key).key_up(key)
            if shift:
                a.key_action.key_up(Keys.SHIFT)
            a.perform()

    def focused(self):
        return self.b.js("const e = document.activeElement; return e.matches('canvas.takes-keys') ? 'playfield' :"
                         " e.matches('textarea.memo') ? 'memo' : e.className || e.tagName;")

    def start(self):
        """Game, Start from the keyboard; the focus comes back to the playfield."""
        self.keys(Keys.F10, Keys.ENTER, Keys.ENTER)
        self.b.wait_for("window.kestruneTest.state().timerOn")
        self.assertEqual(self.focused(), "playfield")

    def gun(self):
        return self.b.state()["gunX"]

    def shots(self):
        return len([s for s in self.b.state()["shots"] if s["active"]])

    def next_frame(self):
        """Waits for the game's next frame: two taps within one frame move the
        gun once, so a test that taps twice lets a frame run between them."""
        seen = self.b.js("return window.kestruneTest.presents.length;")
        self.b.wait_for(f"window.kestruneTest.presents.length > {seen}")

    def wait_gun(self, x):
        wait_until(lambda: self.gun() == x, message=f"the gun is at {self.gun()}, not {x}")

    def test_the_playfield_has_the_focus_at_start_and_shows_it(self):
        self.assertEqual(self.focused(), "playfield")
        canvas = self.b.canvas()
        style = self.b.js("const s = getComputedStyle(arguments[0]);"
                          " return [s.outlineStyle, parseFloat(s.outlineWidth)];", canvas)
        self.assertEqual(style[0], "solid")
        self.assertGreaterEqual(style[1], 2)
        # The outline shows beside the playfield, over none of its pixels.
        r = self.b.rect(canvas)
        ratio = self.b.js("return devicePixelRatio;")
        x, y = round((r["left"] - 1) * ratio), round((r["top"] + r["height"] / 2) * ratio)
        _, _, pixel = decode_screenshot(self.b, self.b.screenshot_png(), x, y, 1, 1)
        self.assertEqual(tuple(pixel[:3]), FOCUS_COLOUR, "no outline beside the playfield")
        # A click elsewhere in the window keeps it; one on the memo takes it,
        # one on the playfield gives it back, outlined after the click too.
        self.b.driver.find_element("css selector", "textarea.memo").click()
        self.assertEqual(self.focused(), "memo")
        self.b.click_in_playfield(100, 100)
        self.assertEqual(self.focused(), "playfield")
        self.assertEqual(self.b.js("return getComputedStyle(arguments[0]).outlineStyle;", canvas), "solid")

    def test_keys_move_and_fire_once_a_press_and_are_kept_from_the_browser(self):
        self.start()
        self.b.js(RECORD_KEYS)
        self.b.watch_calls("_kestrune_web_key", "keysToProgram")
        self.keys("3")
        self.wait_gun(LINE_X[2] - GUN_HALF)
        self.keys(Keys.ARROW_RIGHT)
        self.wait_gun(LINE_X[2] - GUN_HALF + 2)
        self.keys(Keys.ARROW_RIGHT, shift=True)
        self.wait_gun(LINE_X[3] - GUN_HALF)
        self.next_frame()
        self.keys("a")
        self.wait_gun(LINE_X[3] - GUN_HALF - 2)
        self.keys(Keys.SPACE)
        wait_until(lambda: self.shots() == 1, message="Space fired no shot")
        # The keyboard's own repeat: one press and one release reach the program.
        before = self.b.js("return window.keysToProgram.length;")
        cdp = self.b.driver.execute_cdp_cmd
        key = {"key": "ArrowLeft", "code": "ArrowLeft", "windowsVirtualKeyCode": 0x25}
        cdp("Input.dispatchKeyEvent", {"type": "rawKeyDown", **key})
        for _ in range(5):
            cdp("Input.dispatchKeyEvent", {"type": "rawKeyDown", "autoRepeat": True, **key})
        cdp("Input.dispatchKeyEvent", {"type": "keyUp", **key})
        self.assertEqual(self.b.js("return window.keysToProgram.length;") - before, 2, "a repeat reached the program")
        self.keys(Keys.ARROW_UP)
        a = self.b.actions()
        a.key_action.key_down(Keys.CONTROL).key_down("a").key_up("a").key_up(Keys.CONTROL)
        a.perform()
        seen = self.b.js("return window.keysSeen;")
        prevented = {(key, ctrl): p for key, ctrl, p in seen}
        for key in ("3", "ArrowRight", "a", " ", "ArrowLeft"):
            self.assertTrue(prevented[key, False], f"{key} also went to the browser")
        self.assertEqual([p for key, _, p in seen if key == "ArrowLeft"], [True] * 6, "a repeat went to the browser")
        for key in (("ArrowUp", False), ("Control", True), ("a", True)):
            self.assertFalse(prevented[key], f"{key}, no key of the game, was kept from the browser")
        self.assertEqual(self.b.js("return [scrollX, scrollY, document.scrollingElement.scrollTop];"), [0, 0, 0])

    def test_the_memo_keeps_its_keys_and_tab_and_esc_lead_back(self):
        self.start()
        gun = self.gun()
        self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "memo")
        self.keys("3", Keys.SPACE, "z", "p", Keys.ARROW_LEFT, "1")
        memo = self.b.driver.find_element("css selector", "textarea.memo")
        self.assertEqual(memo.get_attribute("value"), "3 z1p")
        time.sleep(0.2)
        self.assertEqual((self.gun(), self.shots(), self.b.driver.title), (gun, 0, "Kestrune"),
                         "a key typed into the memo reached the game")
        self.keys(Keys.ESCAPE)
        self.assertEqual(self.focused(), "playfield")
        self.keys("1")
        self.wait_gun(LINE_X[0] - GUN_HALF)
        self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "memo")
        self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "playfield")
        self.assertEqual(memo.get_attribute("value"), "3 z1p", "Tab went into the memo as text")
        # Shift+Tab from the playfield goes back through the page: the menu bar.
        self.keys(Keys.TAB, shift=True)
        self.assertEqual(self.b.js("return document.activeElement.firstChild.textContent;"), "Game")

    def test_losing_the_focus_lets_go_of_a_held_key(self):
        self.start()
        self.keys("1")
        self.wait_gun(LINE_X[0] - GUN_HALF)
        a = self.b.actions()
        a.key_action.key_down(Keys.ARROW_RIGHT)
        a.perform()
        wait_until(lambda: self.gun() > LINE_X[0] + 20, message="the held arrow did not slide the gun")
        self.b.driver.find_element("css selector", "textarea.memo").click()
        time.sleep(0.2)
        stopped = self.gun()
        time.sleep(0.3)
        a = self.b.actions()
        a.key_action.key_up(Keys.ARROW_RIGHT)
        a.perform()
        self.assertEqual(self.gun(), stopped, "the slide went on after the playfield lost the focus")

    def test_pause_holds_the_title_the_announcement_and_the_timer(self):
        self.start()
        self.b.watch_calls("_kestrune_web_timer", "dues")
        self.b.js("""window.keyTimes = [];
                     window.addEventListener('keydown', (e) => window.keyTimes.push(e.timeStamp));""")
        self.keys("p")
        self.b.wait_for("document.title === 'Kestrune (paused)'")
        self.assertEqual(self.b.js("return document.querySelector('.window').getAttribute('aria-label');"),
                         "Kestrune (paused)")
        region = self.b.driver.find_element("id", "announce")
        self.assertEqual(region.get_attribute("aria-live"), "polite")
        self.assertEqual(region.text or region.get_attribute("textContent"), "Kestrune is paused")
        time.sleep(0.2)
        self.b.js("window.dues = [];")
        time.sleep(0.4)
        self.assertEqual(self.b.js("return window.dues.length;"), 0, "the frame timer ran while paused")
        # Armed again before its timeout ran out, a timer runs out once, the
        # second time's interval after (a held timer's tick is dropped, so the
        # game stays held).
        armed_at = self.b.js("KestrunePage.armTimer(0, 100); KestrunePage.armTimer(0, 300); return performance.now();")
        time.sleep(0.6)
        dues = self.b.js("return window.dues;")
        self.assertEqual(len(dues), 1, "the first timeout was not cancelled")
        self.assertGreaterEqual(dues[0][0] - armed_at, 300)
        self.assertEqual(self.b.driver.title, "Kestrune (paused)")
        # Let go: the next tick comes a whole interval (55 ms) after, with no
        # burst for the time held.
        self.b.js("window.dues = []; window.keyTimes = [];")
        self.keys("p")
        self.b.wait_for("document.title === 'Kestrune'")
        self.assertEqual(self.b.js("return document.getElementById('announce').textContent;"), "Kestrune goes on")
        wait_until(lambda: self.b.js("return window.dues.length;") >= 3, message="no ticks after the pause")
        dues, resumed = self.b.js("return [window.dues, window.keyTimes[0]];")
        self.assertGreaterEqual(dues[0][0] - resumed, 55 - 1, "the first tick after the pause came early")
        self.assertGreaterEqual(dues[1][0] - dues[0][0], 55 - 1, "ticks came in a burst after the pause")


if __name__ == "__main__":
    unittest.main()
