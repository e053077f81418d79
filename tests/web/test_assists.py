"""The two assists in the page: a whole game played with Space alone under
one-switch play (?one-switch after the address), from its start to its end
box and on to a second game; and the game speed, which sets how far apart
the frames come, whether kept in the local storage before the page starts or
changed in the Controls window during a game."""
import statistics
import time
import unittest

from selenium.webdriver.common.keys import Keys

from browser import SitePageTest, wait_until
from test_controls import STORAGE_KEY, ControlsPage

GAME_SECONDS = 240  # a game without a hit lasts about 105 s
FIRE_EVERY = 0.7    # seconds between the switch's presses in a game

OPEN_BOX_TEXT = "document.querySelector('dialog.box[open] .box-text')"


def median_gap(presents):
    """The median time between frames of the frame log, in milliseconds."""
    return statistics.median(b - a for a, b in zip(presents, presents[1:]))


class OneSwitchGameTest(ControlsPage, SitePageTest):
    SEED = 42

    def setUp(self):
        self.b.open(self.server.origin + "/")
        self.b.js("localStorage.removeItem(arguments[0]);", STORAGE_KEY)
        self.b.open(self.server.origin + "/?one-switch")
        self.b.seed(self.SEED)

    def box_text(self):
        return self.b.js(f"const d = {OPEN_BOX_TEXT}; return d && d.textContent;")

    def space_starts_a_game(self, message):
        frames = len(self.b.presents())
        self.keys(Keys.SPACE)
        self.b.wait_for("window.kestruneTest.state().timerOn", message=message)
        self.b.wait_for(f"window.kestruneTest.presents.length > {frames + 5}", message="no frames after the start")

    def test_a_whole_game_with_space_alone_then_space_starts_the_next(self):
        self.assertTrue(self.focused_playfield(), "the playfield does not have the keys")
        self.assertIn("\none-switch=on\n", self.b.js("return localStorage.getItem(arguments[0]);", STORAGE_KEY) or "",
                      "?one-switch was not kept")
        self.space_starts_a_game("Space with no game running started none")

        # Space now and then while the gun scans. Not once the last enemy has
        # come: a press then could meet the end box as it opens and close it
        # unseen; the rest of the game is left to end by itself.
        deadline = time.monotonic() + GAME_SECONDS
        gun_places = set()
        fired = 0
        while self.b.state()["spawnCount"] < 50:
            self.assertLess(time.monotonic(), deadline, "the last enemy never came")
            self.assertIsNone(self.box_text(), "the game ended before its last enemy")
            state = self.b.state()
            gun_places.add(state["gunX"])
            shots = sum(s["active"] for s in state["shots"])
            self.keys(Keys.SPACE)
            fired += sum(s["active"] for s in self.b.state()["shots"]) > shots
            time.sleep(FIRE_EVERY)
        self.assertGreaterEqual(len(gun_places), 3, f"the gun did not scan the lines: at {sorted(gun_places)}")
        self.assertGreater(fired, 0, "Space fired nothing")
        self.b.wait_for(OPEN_BOX_TEXT, timeout=GAME_SECONDS, message="the end box did not open")

        state = self.b.state()
        self.assertEqual(state["spawnCount"], 50)
        self.assertGreater(state["score"], 0, "no shot fired by Space hit")
        self.assertEqual(self.box_text(), "ハイスコア更新！")
        # The box has the keys, so the switch reaches it.
        self.keys(Keys.SPACE)
        self.b.wait_for("!document.querySelector('dialog.box')", message="Space did not close the end box")
        self.assertEqual(self.b.state()["highScore"], state["score"])
        self.assertFalse(self.b.state()["timerOn"], "closing the box started a game")
        self.assertTrue(self.focused_playfield(), "the keyboard did not go back to the playfield")

        self.space_starts_a_game("Space after the end box started no second game")
        self.assertEqual(self.b.js("return document.querySelectorAll('.label')[0].textContent;"), "Score 0")
        self.assertLess(self.b.state()["spawnCount"], 50)
        severe = [entry for entry in self.b.console() if entry[0] == "SEVERE"]
        self.assertEqual(severe, [])


class GameSpeedTest(ControlsPage, SitePageTest):
    SEED = 7
    FRAMES = 30  # gaps to take the median of

    def setUp(self):
        self.b.open(self.server.origin + "/")
        self.b.js("localStorage.removeItem(arguments[0]);", STORAGE_KEY)

    def gap_of_the_next_frames(self):
        """The median gap between the next FRAMES frames, the first left out
        (the one after a start or the window's closing may come early)."""
        first = len(self.b.presents()) + 1
        self.b.wait_for(f"window.kestruneTest.presents.length > {first + self.FRAMES}", timeout=30,
                        message="the frames stopped coming")
        return median_gap(self.b.presents()[first:first + self.FRAMES + 1])

    def choose_line(self, label):
        """Down through the Controls window until label's line is chosen."""
        chosen = "document.querySelector('.controls-line.chosen .controls-label').textContent"
        for _ in range(len(self.lines())):
            if self.b.js(f"return {chosen};") == label:
                return
            self.keys(Keys.ARROW_DOWN)
        self.fail(f"no line {label!r} to choose in {self.lines()}")

    def test_kept_at_50_the_frames_come_110_ms_apart_and_back_at_100_55(self):
        self.b.js("localStorage.setItem(arguments[0], 'game-speed=50\\n');", STORAGE_KEY)
        self.b.open(self.server.origin + "/")
        self.b.seed(self.SEED)
        self.assertEqual(self.b.driver.title, "Kestrune (50% speed)")
        self.start_from_the_keyboard()
        slow = self.gap_of_the_next_frames()
        self.assertGreater(slow, 90, "at 50% the frames do not come 110 ms apart")

        # Right twice in the window's line, during the game: 75%, then 100%.
        self.keys(Keys.F2)
        self.b.wait_for("document.querySelector('.controls:not([hidden])')", message="F2 opened no Controls window")
        self.choose_line("Game speed")
        self.assertEqual(self.line("Game speed"), "Game speed\t50%")
        self.keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        wait_until(lambda: self.line("Game speed") == "Game speed\t100%", message=self.lines())
        self.keys(Keys.ESCAPE)
        self.b.wait_for("!document.querySelector('.controls:not([hidden])')", message="Esc left the window open")
        self.assertEqual(self.b.driver.title, "Kestrune")
        self.assertIn("game-speed=100\n", self.b.js("return localStorage.getItem(arguments[0]);", STORAGE_KEY))
        self.assertTrue(self.b.state()["timerOn"])
        full = self.gap_of_the_next_frames()
        self.assertLess(full, 80, f"back at 100% the frames still come {full:.0f} ms apart")


if __name__ == "__main__":
    unittest.main()
