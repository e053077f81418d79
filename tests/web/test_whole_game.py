"""A whole game in the page: played to its end box, which holds the last
frame and the page below while it is open, then OK, then Start again; and a
whole game played with the keyboard alone. Uses the test build of the page,
seeded; each takes as long as a game (about two minutes)."""
import time
import unittest

from selenium.webdriver.common.keys import Keys

from browser import Browser, SiteServer, site_dir

SEED = 42
GAME_SECONDS = 240  # a game without a hit lasts about 105 s


class WholeGameTest(unittest.TestCase):
    def setUp(self):
        self.server = SiteServer(site_dir("KESTRUNE_WEB_TEST_SITE"))
        self.b = Browser(size=(1000, 800))
        self.b.open(self.server.origin + "/")
        self.b.seed(SEED)

    def tearDown(self):
        self.b.quit()
        self.server.stop()

    def box_text(self):
        return self.b.js("const d = document.querySelector('dialog.box[open] .box-text'); return d && d.textContent;")

    def play_until_the_end_box(self):
        """Aims under the lowest enemy and fires, until the end box opens."""
        deadline = time.monotonic() + GAME_SECONDS
        while time.monotonic() < deadline:
            if self.box_text() is not None:
                return
            enemies = [e for e in self.b.state()["enemies"] if e["active"]]
            if enemies:
                target = max(enemies, key=lambda e: e["y"])
                x = min(max(target["x"] + 10, 0), 312)
                self.b.click_in_playfield(x, 200)
            time.sleep(0.25)
        self.fail("the game did not end")

    def label(self, index):
        return self.b.js("return document.querySelectorAll('.label')[arguments[0]].textContent;", index)

    def test_game_to_its_end_box_then_ok_then_start_again(self):
        self.b.menu("Game", "Start")
        self.play_until_the_end_box()
        state = self.b.state()
        self.assertEqual(state["spawnCount"], 50)
        self.assertFalse(state["timerOn"])
        self.assertEqual(self.box_text(), "ハイスコア更新！" if state["score"] > state["highScore"] else "終了です")
        self.assertEqual(self.b.js("return document.querySelector('dialog.box[open] .box-title').textContent;"),
                         "Kestrune")
        # The high score is set after the box, as on the desktop.
        self.assertEqual(state["highScore"], 0)
        self.b.screenshot("end-box.png")

        # While the box is open: no frames, the last one stays, and the page
        # below takes no pointer.
        frames = len(self.b.presents())
        last_frame = self.b.canvas_pixels()
        gun = state["gunX"]
        self.b.move_in_playfield(20 if gun > 100 else 250, 100)
        time.sleep(0.3)
        self.assertEqual(len(self.b.presents()), frames)
        self.assertEqual(self.b.canvas_pixels(), last_frame)
        self.assertEqual(self.b.state()["gunX"], gun)

        ok = self.b.driver.find_element("css selector", "dialog.box[open] .box-ok")
        r = self.b.rect(ok)
        self.b.click_at(r["left"] + r["width"] / 2, r["top"] + r["height"] / 2)
        self.b.wait_for("!document.querySelector('dialog.box')")
        after = self.b.state()
        self.assertEqual(after["highScore"], max(state["score"], 0))

        self.b.menu("Game", "Start")
        self.b.wait_for("window.kestruneTest.state().timerOn")
        self.assertEqual(self.label(0), "Score 0")
        self.assertEqual(self.label(4), f"High {after['highScore']}")
        time.sleep(0.5)
        self.assertGreater(len(self.b.presents()), frames + 5)
        self.assertLess(self.b.state()["spawnCount"], 50)
        severe = [entry for entry in self.b.console() if entry[0] == "SEVERE"]
        self.assertEqual(severe, [])

    def keys(self, *keys):
        a = self.b.actions()
        for key in keys:
            a.key_action.key_down(key).key_up(key)
        a.perform()

    def test_a_game_played_with_the_keyboard_alone(self):
        # Started from the menu bar by keys; the focus is back on the playfield.
        self.b.driver.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})
        self.keys(Keys.F10, Keys.ENTER, Keys.ENTER)
        self.b.wait_for("window.kestruneTest.state().timerOn", message="the keys started no game")
        deadline = time.monotonic() + GAME_SECONDS
        line = 0
        # Each ladder line in turn, a shot from each: the ladder carries them
        # across the field, so some meet the enemies.
        while self.box_text() is None:
            self.assertLess(time.monotonic(), deadline, "the game did not end")
            if any(e["active"] for e in self.b.state()["enemies"]):
                self.keys(str(line + 1), Keys.SPACE)
                line = (line + 1) % 5
            time.sleep(0.15)
        state = self.b.state()
        self.assertEqual(state["spawnCount"], 50)
        self.assertGreater(state["score"], 0, "no shot fired by the keys hit")
        self.assertEqual(self.box_text(), "ハイスコア更新！")
        self.keys(Keys.ENTER)
        self.b.wait_for("!document.querySelector('dialog.box')", message="Enter did not close the end box")
        self.assertEqual(self.b.state()["highScore"], state["score"])
        self.assertEqual(self.b.js("return document.activeElement.matches('canvas.takes-keys');"), True)


if __name__ == "__main__":
    unittest.main()
