"""The keyboard alone: the menu bar as menu bars go (F10 or Alt, arrows,
Enter or Space, Esc), a visible outline wherever the focus is, a box whose
OK keeps the focus, and names for what a screen reader announces."""
import time
import unittest

from selenium.webdriver.common.keys import Keys

from browser import SitePageTest

KEY_NAMES = {"F10": Keys.F10, "Alt": Keys.ALT, "Down": Keys.ARROW_DOWN, "Up": Keys.ARROW_UP,
             "Left": Keys.ARROW_LEFT, "Right": Keys.ARROW_RIGHT, "Enter": Keys.ENTER, "Space": Keys.SPACE,
             "Esc": Keys.ESCAPE, "Tab": Keys.TAB, "Home": Keys.HOME, "End": Keys.END}

PLAYFIELD = "image takes-keys"  # the playfield's canvas, by its class

# What has the focus, told by its text or class, and whether its menu is open.
FOCUS = """
    const el = document.activeElement;
    const title = el.closest('.menu-title');
    return {what: el.matches('.menu-title, .menu-item') ? el.firstChild.textContent : el.className || el.tagName,
            expanded: title ? title.getAttribute('aria-expanded') : null,
            open: [...document.querySelectorAll('.menu-popup')].some((p) => !p.hidden)};"""


class KeyboardTestCase(SitePageTest):
    SEED = 31

    def keys(self, *names):
        """Presses and releases each key in turn, as a player would."""
        for name in names:
            a = self.b.actions()
            a.key_action.key_down(KEY_NAMES[name]).key_up(KEY_NAMES[name])
            a.perform()

    def focus(self):
        return self.b.js(FOCUS)


class MenuBarTest(KeyboardTestCase):
    def test_keys_alone_start_a_game_from_page_load(self):
        ways = [
            ("F10, Enter, Enter", ["F10", "Enter", "Enter"]),
            ("Alt, Down, Space", ["Alt", "Down", "Space"]),
            ("F10, Up, Up, Enter", ["F10", "Up", "Up", "Enter"]),
            ("F10, Right, Right, Down, Enter", ["F10", "Right", "Right", "Down", "Enter"]),
        ]
        for name, keys in ways:
            with self.subTest(name):
                self.setUp()
                self.assertEqual(self.focus()["what"], PLAYFIELD, "the playfield has the keyboard at load")
                self.keys(*keys)
                self.b.wait_for("window.kestruneTest.state().timerOn", message=f"{name} started no game")
                # The focus is back with the playfield, the menu closed.
                self.assertEqual(self.focus(), {"what": PLAYFIELD, "expanded": None, "open": False})

    def test_the_bar_follows_the_menu_bar_pattern(self):
        # (key, what has the focus after it, its menu's aria-expanded, a menu open)
        steps = [
            ("F10", "Game", "false", False),
            ("Down", "Start", "true", True),
            ("Down", "Close", "true", True),
            ("Down", "Start", "true", True),      # round again
            ("End", "Close", "true", True),
            ("Esc", "Game", "false", False),      # closes the menu, stays on the bar
            ("Right", "Help", None, False),
            ("Right", "Game", "false", False),    # round again
            ("Left", "Help", None, False),
            ("Home", "Game", "false", False),
            ("Up", "Close", "true", True),
            ("Right", "Help", None, False),       # a title without a menu: nothing to open
            ("Left", "Game", "false", False),
            ("Esc", PLAYFIELD, None, False),      # leaves the bar, back to the playfield
            ("Alt", "Game", "false", False),
            ("Alt", PLAYFIELD, None, False),      # Alt again leaves it too
        ]
        titles = self.b.js("return [...document.querySelectorAll('.menu-title')]"
                           ".map((t) => [t.getAttribute('role'), t.getAttribute('aria-haspopup')]);")
        self.assertEqual(titles, [["menuitem", "menu"], ["menuitem", None]])
        for i, (key, what, expanded, open_) in enumerate(steps):
            with self.subTest(step=i, key=key):
                self.keys(key)
                self.assertEqual(self.focus(), {"what": what, "expanded": expanded, "open": open_})
        # Nothing was chosen on the way.
        self.assertFalse(self.b.state()["timerOn"])
        self.assertFalse(self.b.js("return !!document.querySelector('.help:not([hidden])');"))

    def test_help_from_the_keyboard_and_esc_closes_it(self):
        self.keys("F10", "Right", "Enter")
        self.b.wait_for("document.querySelector('.help-body section:not([hidden])')")
        self.assertEqual(self.focus()["what"], PLAYFIELD)
        self.keys("Esc")
        self.b.wait_for("document.querySelector('.help').hidden")


class FocusOutlineTest(KeyboardTestCase):
    def outline(self):
        return self.b.js("""const s = getComputedStyle(document.activeElement);
                            return [s.outlineStyle, parseFloat(s.outlineWidth)];""")

    def assert_outlined(self, what):
        style, width = self.outline()
        self.assertNotEqual(style, "none", f"{what} shows no outline (the page has the focus: "
                            f"{self.b.js('return document.hasFocus();')})")
        self.assertGreaterEqual(width, 1, what)

    def test_every_focusable_element_shows_an_outline(self):
        self.assert_outlined("the playfield")
        self.keys("F10")
        self.assert_outlined("a menu title")
        self.keys("Down")
        self.assert_outlined("a menu item")
        self.keys("Esc", "Right", "Enter")  # Help
        self.b.wait_for("document.querySelector('.help-body section:not([hidden])')")
        # Tab leads from the playfield to the memo and back; Shift+Tab from the
        # playfield goes back through everything else the page offers, round
        # past the page's start, to the playfield again: each stop outlined.
        self.keys("Tab")
        self.assertEqual(self.focus()["what"], "memo")
        self.assert_outlined("the memo")
        self.keys("Tab")
        self.assertEqual(self.focus()["what"], PLAYFIELD)
        seen = []
        for _ in range(12):
            a = self.b.actions()
            a.key_action.key_down(Keys.SHIFT).key_down(Keys.TAB).key_up(Keys.TAB).key_up(Keys.SHIFT)
            a.perform()
            what = self.b.js("const e = document.activeElement;"
                             "return e === document.body ? null : e.className || e.textContent || e.tagName;")
            if what is None:  # the page's start, before its first stop
                continue
            if what in seen:
                break
            seen.append(what)
            self.assert_outlined(what)
        self.assertEqual(seen[-1], PLAYFIELD, "Shift+Tab never came round to the playfield")
        self.assertIn("memo", seen)
        self.assertIn("help-close", seen)
        # Back before the playfield: the menu bar is one stop of the Tab order.
        self.b.click_at(*self.b.playfield_point(100, 100))
        a = self.b.actions()
        a.key_action.key_down(Keys.SHIFT).key_down(Keys.TAB).key_up(Keys.TAB).key_up(Keys.SHIFT)
        a.perform()
        self.assertEqual(self.focus()["what"], "Game")
        self.assert_outlined("the menu bar's Tab stop")
        self.b.js("setTimeout(() => window.kestruneTest.failInHandler(), 0);")
        self.b.wait_for("document.querySelector('dialog.box[open]')")
        self.assertEqual(self.focus()["what"], "box-ok")
        self.assert_outlined("the box's OK")
        self.keys("Enter")
        self.b.wait_for("window.kestruneTest.afterFailure === 1")


class BoxFocusTest(KeyboardTestCase):
    def test_ok_keeps_the_focus_while_the_box_is_open(self):
        self.b.menu("Game", "Start")
        self.b.wait_for("window.kestruneTest.state().timerOn")
        self.b.js("setTimeout(() => window.kestruneTest.failInHandler(), 0);")
        self.b.wait_for("document.querySelector('dialog.box[open]')")
        text = self.b.rect(self.b.driver.find_element("css selector", "dialog.box[open] .box-text"))
        canvas = self.b.rect(self.b.canvas())
        # Presses on the box's text, on the playfield behind its backdrop, and
        # on the page's edge, as a player still firing might.
        for where, (x, y) in (("the box's text", (text["left"] + 5, text["top"] + 5)),
                              ("the playfield", (canvas["left"] + 50, canvas["top"] + 50)),
                              ("the page's edge", (3, 3))):
            with self.subTest(where):
                self.b.click_at(x, y)
                time.sleep(0.05)
                self.assertEqual(self.focus()["what"], "box-ok", f"a press on {where} took the focus")
        self.keys("Enter")
        self.b.wait_for("window.kestruneTest.afterFailure === 1", message="Enter did not close the box")
        self.assertEqual(self.focus()["what"], PLAYFIELD)


class NamesTest(KeyboardTestCase):
    def test_what_a_screen_reader_announces(self):
        canvas = self.b.canvas()
        self.assertEqual(canvas.aria_role, "image")
        self.assertEqual(canvas.accessible_name, "Kestrune playfield")
        memo = self.b.driver.find_element("css selector", "textarea.memo")
        self.assertEqual(memo.accessible_name, "Memo")
        bar = self.b.driver.find_element("css selector", ".menubar")
        self.assertEqual(bar.aria_role, "menubar")
        game = self.b.driver.find_element("css selector", ".menu-title")
        self.assertEqual(game.aria_role, "menuitem")
        self.assertEqual(game.accessible_name, "Game")


if __name__ == "__main__":
    unittest.main()
