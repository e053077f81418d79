"""Playing in the page: the pointer drives the gun and fires, drags keep
reporting outside the playfield, a double click is one shot, frames keep
their pace, also after Start during a game, and reach the canvas in the
program's colours, Help opens beside the running game, and Close ends the
program. Uses the test build of the page, seeded."""
import os
import shutil
import statistics
import subprocess
import tempfile
import time
import unittest

from browser import Browser, SiteServer, site_dir, wait_until, PLAYFIELD_WIDTH
from test_render_help import BILINGUAL, CMARK, TOOL

SEED = 1234


class PlayTestCase(unittest.TestCase):
    site_variable = "KESTRUNE_WEB_TEST_SITE"
    lang = None
    # Console errors a test brings about on purpose, by a piece of their text.
    expected_console_errors = ()

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(cls.site())
        cls.browser = Browser(size=(1000, 800), lang=cls.lang)

    @classmethod
    def site(cls):
        return site_dir(cls.site_variable)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()

    def setUp(self):
        self.b = self.browser
        self.b.open(self.server.origin + "/")
        self.b.seed(SEED)
        self.b.console()

    def start(self):
        self.b.menu("Game", "Start")
        self.b.wait_for("window.kestruneTest.state().timerOn")

    def active_shots(self):
        return sum(shot["active"] for shot in self.b.state()["shots"])

    def viewport_of_playfield_x(self, x, y=200):
        """The viewport point of playfield pixel (x, y), which may lie outside it."""
        return self.b.playfield_point(x, y)

    def tearDown(self):
        problems = [entry for entry in self.b.console() if entry[0] == "SEVERE"
                    and not any(expected in entry[1] for expected in self.expected_console_errors)]
        self.assertEqual(problems, [], "console errors")


class PointerTest(PlayTestCase):
    def test_gun_follows_the_pointer(self):
        self.start()
        for x in (0, 100, 200, 312):
            with self.subTest(x=x):
                self.b.move_in_playfield(x, 150)
                wait_until(lambda: self.b.state()["gunX"] == x - 16, message=f"gun at {x - 16}: {self.b.state()}")

    def test_moves_outside_without_a_press_do_not_reach_the_gun(self):
        self.start()
        self.b.move_in_playfield(120, 150)
        wait_until(lambda: self.b.state()["gunX"] == 104)
        self.b.move_to(*self.viewport_of_playfield_x(-40))
        self.b.move_to(*self.viewport_of_playfield_x(PLAYFIELD_WIDTH + 40))
        time.sleep(0.2)
        self.assertEqual(self.b.state()["gunX"], 104)

    def test_click_fires_one_shot_from_the_gun(self):
        self.start()
        self.b.move_in_playfield(150, 200)
        wait_until(lambda: self.b.state()["gunX"] == 134)
        time.sleep(0.15)  # a frame draws the gun where the pointer is
        self.b.click_in_playfield(150, 200)
        shots = wait_until(lambda: [s for s in self.b.state()["shots"] if s["active"]], message="no shot")
        self.assertEqual(len(shots), 1)
        self.assertEqual(shots[0]["x"], 134 + 8)

    def test_the_keyboard_stays_where_a_click_put_it_through_menus(self):
        memo = self.b.driver.find_element("css selector", "textarea.memo")
        self.assertEqual(self.b.driver.switch_to.active_element, self.b.canvas())
        self.start()
        memo.click()
        self.b.menu("Help")
        self.assertEqual(self.b.driver.switch_to.active_element, memo)
        memo.send_keys("メモ")
        self.assertEqual(memo.get_attribute("value"), "メモ")
        self.b.click_in_playfield(150, 200)
        self.b.menu("Help")
        self.assertEqual(self.b.driver.switch_to.active_element, self.b.canvas())

    def test_press_that_closes_an_open_menu_fires_nothing(self):
        self.start()
        self.b.menu("Game")
        self.b.wait_for("!document.querySelector('.menu-popup').hidden")
        self.b.click_in_playfield(150, 200)
        self.b.wait_for("document.querySelector('.menu-popup').hidden")
        time.sleep(0.2)
        self.assertEqual(self.active_shots(), 0)

    def test_drag_that_leaves_the_playfield_keeps_moving_the_gun(self):
        self.start()
        a = self.b.actions()
        a.pointer_action.move_to_location(*map(round, self.viewport_of_playfield_x(100))).pointer_down()
        for x in (50, -10, -30):
            a.pointer_action.move_to_location(*map(round, self.viewport_of_playfield_x(x, 290)))
        a.perform()
        left = round(self.b.playfield_point(-30, 0)[0])
        expected = self.b.js(
            "const r = arguments[0].getBoundingClientRect();"
            " return Math.floor((arguments[1] - r.left) * arguments[2] / r.width);",
            self.b.canvas(), left, PLAYFIELD_WIDTH)
        self.assertLess(expected, 0)
        wait_until(lambda: self.b.state()["gunX"] == expected - 16, message=f"gun: {self.b.state()}")
        # Released outside: no click, so no shot.
        a = self.b.actions()
        a.pointer_action.pointer_up()
        a.perform()
        time.sleep(0.2)
        self.assertEqual(self.active_shots(), 0)

    def test_presses_and_clicks(self):
        # (what, presses as (pause before in seconds)), shots expected
        cases = [
            ("a double click is one shot", (0, 0), 1),
            ("two clicks apart are two shots", (0, 0.7), 2),
            ("the press after a double click counts afresh", (0, 0, 0), 2),
        ]
        for name, pauses, expected in cases:
            with self.subTest(name):
                self.setUp()
                self.start()
                x, y = self.viewport_of_playfield_x(150)
                # One sequence of actions, so the presses come as quickly as
                # a person's, however busy the machine.
                a = self.b.actions()
                a.pointer_action.move_to_location(round(x), round(y))
                for pause in pauses:
                    if pause:
                        a.pointer_action.pause(pause)
                    a.pointer_action.pointer_down().pointer_up()
                a.perform()
                time.sleep(0.2)
                self.assertEqual(self.active_shots(), expected)


class PaceTest(PlayTestCase):
    def test_frames_keep_coming_at_the_timer_s_pace(self):
        self.start()
        time.sleep(3)
        presents = self.b.presents()
        periods = [b - a for a, b in zip(presents[-40:], presents[-39:])]
        self.assertGreaterEqual(len(periods), 30)
        # 55 ms from the end of one frame to the next tick: never sooner, and
        # not a tick lost. (The exact figures are the benchmark's.)
        self.assertGreater(min(periods), 50, periods)
        self.assertGreater(statistics.median(periods), 54, periods)
        self.assertLess(statistics.median(periods), 80, periods)


class RestartPaceTest(PlayTestCase):
    INTERVAL = 55  # Timer1's, in the layout

    def test_start_during_a_game_keeps_the_timer_s_pace(self):
        """Each Start re-arms the timer: a tick still pending from the game it
        drops must go with it, or every Start adds a second run of frames."""
        self.start()
        for _ in range(4):
            time.sleep(0.6)
            self.b.menu("Game", "Start")
            self.b.wait_for("document.querySelector('.menu-popup').hidden")
        since_last_start = len(self.b.presents())
        time.sleep(3)
        # The frames of the last game, its first two aside.
        presents = self.b.presents()[since_last_start + 2:]
        periods = [b - a for a, b in zip(presents, presents[1:])]
        self.assertGreaterEqual(len(periods), 25, "frames stopped coming")
        lower_quartile, median, _ = statistics.quantiles(periods, n=4)
        # A busy machine only makes frames late, so the interval bounds them
        # from below; two runs of frames would halve most periods.
        self.assertGreater(lower_quartile, self.INTERVAL - 5, periods)
        self.assertGreater(median, self.INTERVAL - 1, periods)
        self.assertLess(median, self.INTERVAL + 25, periods)


class CanvasTest(PlayTestCase):
    def test_the_canvas_shows_the_program_s_colours_pixel_for_pixel(self):
        """The frame reaches the canvas as the program's own words: each canvas
        pixel must be the colour the program holds there (red not read as blue),
        and opaque."""
        self.start()
        self.b.click_in_playfield(150, 200)
        time.sleep(3)  # enemies and a shot on the field, in their own colours
        # One script, so no frame comes between the two looks.
        wrong, hued, total = self.b.js("""
            const c = arguments[0];
            const shown = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            const own = window.kestruneTest.playfieldColours();
            const count = c.width * c.height;
            if (own.length !== 3 * count) return [[['sizes', own.length, count]], 0, count];
            const wrong = [];
            let hued = 0;
            for (let i = 0; i < count; ++i) {
              const rgb = [own[3 * i], own[3 * i + 1], own[3 * i + 2]];
              if (rgb[0] !== rgb[2]) ++hued;
              const seen = Array.from(shown.subarray(4 * i, 4 * i + 4));
              if ((seen[0] !== rgb[0] || seen[1] !== rgb[1] || seen[2] !== rgb[2] || seen[3] !== 255) &&
                  wrong.length < 5)
                wrong.push([i % c.width, Math.floor(i / c.width), rgb, seen]);
            }
            return [wrong, hued, count];""", self.b.canvas())
        self.assertEqual(wrong, [], "canvas pixels (x, y, the program's colour, the canvas's RGBA), first five")
        self.assertGreater(hued, 0, f"no pixel of {total} whose red and blue differ: a swap could not show")


class HelpTest(PlayTestCase):
    def test_help_opens_beside_the_game_which_runs_on(self):
        self.start()
        self.b.menu("Help")
        self.b.wait_for("document.querySelector('.help-body section:not([hidden])')")
        window = self.b.rect(self.b.driver.find_element("css selector", ".window"))
        panel = self.b.rect(self.b.driver.find_element("css selector", ".help"))
        self.assertLessEqual(window["left"] + window["width"], panel["left"], "the help covers the game")
        shown = self.b.js("return document.querySelector('.help-body section:not([hidden])').dataset.lang;")
        self.assertEqual(shown, "en")
        before = len(self.b.presents())
        time.sleep(0.6)
        self.assertGreater(len(self.b.presents()), before + 5, "the game stopped while the help was open")
        self.b.screenshot("help.png")

    def test_help_closes_with_esc_and_its_button(self):
        for how in ("esc", "button"):
            with self.subTest(how):
                self.b.menu("Help")
                self.b.wait_for("!document.querySelector('.help').hidden")
                if how == "esc":
                    a = self.b.actions()
                    a.key_action.key_down("\ue00c").key_up("\ue00c")
                    a.perform()
                else:
                    close = self.b.driver.find_element("css selector", ".help-close")
                    r = self.b.rect(close)
                    self.b.click_at(r["left"] + r["width"] / 2, r["top"] + r["height"] / 2)
                self.b.wait_for("document.querySelector('.help').hidden")


class ChangedSiteTestCase(PlayTestCase):
    """A copy of the built site, changed by change_site before it is served."""

    @classmethod
    def change_site(cls, site):
        raise NotImplementedError

    @classmethod
    def site(cls):
        cls.tmp = tempfile.mkdtemp(prefix="kestrune-site-")
        site = os.path.join(cls.tmp, "site")
        shutil.copytree(site_dir(cls.site_variable), site)
        cls.change_site(site)
        return site

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.tmp, ignore_errors=True)


class BilingualHelpTest(ChangedSiteTestCase):
    """The page's language choice and switch, on a bilingual help rendered
    by the build's own tool (the real help may have one language)."""
    lang = "ja"

    @classmethod
    def change_site(cls, site):
        source = os.path.join(cls.tmp, "kestrune.hlp")
        with open(source, "w", encoding="utf-8") as f:
            f.write(BILINGUAL)
        subprocess.run(["/usr/bin/python3", TOOL, "--cmark", CMARK, source, os.path.join(site, "kestrune.hlp.html")],
                       check=True)

    def shown(self):
        return self.b.js("return document.querySelector('.help-body section:not([hidden])').dataset.lang;")

    def test_japanese_browser_shows_japanese_and_links_switch(self):
        self.assertTrue(self.b.js("return navigator.language;").startswith("ja"))
        self.b.menu("Help")
        self.b.wait_for("document.querySelector('.help-body section:not([hidden])')")
        self.assertEqual(self.shown(), "ja")
        for link, lang in (("English", "en"), ("日本語", "ja")):
            element = self.b.js("""
                for (const a of document.querySelectorAll('.help-body section:not([hidden]) a'))
                  if (a.textContent === arguments[0]) return a;
                return null;""", link)
            r = self.b.rect(element)
            self.b.click_at(r["left"] + r["width"] / 2, r["top"] + r["height"] / 2)
            self.b.wait_for(f"document.querySelector('.help-body section:not([hidden])').dataset.lang === '{lang}'")


class MissingHelpTest(ChangedSiteTestCase):
    """A site without its rendered help: the panel says so in the reader's
    language, in the same words as the desktop's help windows."""
    lang = "ja"
    # The browser's own line for the help the page asks for and cannot have.
    expected_console_errors = ("kestrune.hlp.html - Failed to load resource",)

    @classmethod
    def change_site(cls, site):
        for name in os.listdir(site):
            if name.startswith("kestrune.hlp.html"):
                os.remove(os.path.join(site, name))

    def test_the_panel_says_in_japanese_that_there_is_no_help(self):
        self.b.menu("Help")
        self.b.wait_for("document.querySelector('.help-body h2')")
        said = self.b.js("""const p = document.querySelector('.help');
            return [p.querySelector('header h1').textContent, p.getAttribute('aria-label'),
                    [...p.querySelectorAll('.help-body h2, .help-body p')].map((e) => e.textContent)];""")
        self.assertEqual(said[0], "Kestrune ヘルプ（表示できません）")
        self.assertEqual(said[1], said[0])
        self.assertEqual(said[2][0], "ヘルプを表示できません")
        self.assertIn("kestrune.hlp", said[2][1])
        self.assertEqual(said[2][2], "ゲームはこのまま続けられます。")


class ErrorBoxTest(PlayTestCase):
    def test_a_failing_handler_shows_the_error_box_and_the_game_goes_on(self):
        self.start()
        self.b.js("setTimeout(() => window.kestruneTest.failInHandler(), 0);")
        self.b.wait_for("document.querySelector('dialog.box.error[open]')")
        box = self.b.js("""const d = document.querySelector('dialog.box.error[open]');
                           return [d.querySelector('.box-title').textContent,
                                   d.querySelector('.box-text').textContent];""")
        self.assertEqual(box, ["Kestrune", "a test handler failed on purpose"])
        # The handler's caller waits for OK; the game's timer waits with it.
        self.assertEqual(self.b.js("return window.kestruneTest.afterFailure;"), 0)
        frames = len(self.b.presents())
        time.sleep(0.3)
        self.assertEqual(len(self.b.presents()), frames)
        ok = self.b.driver.find_element("css selector", "dialog.box[open] .box-ok")
        r = self.b.rect(ok)
        self.b.click_at(r["left"] + r["width"] / 2, r["top"] + r["height"] / 2)
        self.b.wait_for("window.kestruneTest.afterFailure === 1")
        self.b.wait_for(f"window.kestruneTest.presents.length > {frames + 5}", message="the game did not go on")
        # The page's own log of the failure is no console error of the page's.
        self.b.console()


class CloseTest(PlayTestCase):
    def test_close_ends_the_program_and_the_page_can_start_it_again(self):
        self.start()
        self.b.menu("Game", "Close")
        self.b.wait_for("document.querySelector('.ended')")
        self.assertEqual(self.b.js("return document.querySelector('.ended p').textContent;"), "Kestrune has ended.")
        self.assertIsNone(self.b.js("return document.querySelector('.window');"))
        ended = len(self.b.presents())
        time.sleep(0.5)
        self.assertEqual(len(self.b.presents()), ended, "frames after Close")
        self.assertEqual(self.b.js("return KestrunePage.timers.size;"), 0)
        self.b.screenshot("ended.png")
        button = self.b.driver.find_element("css selector", ".ended button")
        r = self.b.rect(button)
        self.b.click_at(r["left"] + r["width"] / 2, r["top"] + r["height"] / 2)
        self.b.wait_for("document.querySelector('.window') && !document.querySelector('.window').hidden")


if __name__ == "__main__":
    unittest.main()
