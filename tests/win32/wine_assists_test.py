"""The assists in the Windows program under Wine, on an Xvfb of its own, with
real key events (xdotool):

- one-switch play from the command line: a whole game played with Space
  alone, from the start with no game running, through shots fired now and then
  while the gun steps from line to line by itself, to the end box closed with
  Space, and Space again starting the next game;
- the game speed: 50% kept in the settings file before the start makes the
  frames come about 110 ms apart, and 100% chosen in the Controls window by
  keys brings them back to about 55 ms.

Usage: wine_assists_test.py KESTRUNE_TEST_HOOKS_EXE KESTRUNE_REFERENCE_FRAMES_EXE
"""
import configparser
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_session  # noqa: E402  (beside this file)
from wine_session import Game, LINE_X, SessionTest, wait_until  # noqa: E402

# Over the window, right of the playfield and clear of the memo: a click here
# gives the window the keyboard and does nothing in the game.
REST = (400, 125)
GAME_SECONDS = 240
ENEMIES_PER_GAME = 50
# How often the one-switch player presses Space during a game.
SHOT_EVERY = 0.7
# The Controls window's lines below the first action, to the game speed's:
# the other ten actions, then the dead zone.
GAME_SPEED_LINE = 12


class AssistsTest(SessionTest):
    def setUp(self):
        # Each test starts the program itself, from the settings it sets.
        self.s.forget_settings()
        self.game = None

    def tearDown(self):
        if self.game is not None:
            self.game.kill()

    def title(self):
        return self.s.xdotool("getwindowname", self.game.id).strip()

    def ticks(self):
        return [e for e in self.game.log() if e["what"] == "tick"]

    def last_tick(self):
        return self.game.last("tick") or {}

    def take_keyboard(self):
        self.s.click(self.game.sx(REST[0]), self.game.sy(REST[1]))
        time.sleep(0.3)

    def kept_controls(self):
        kept = configparser.ConfigParser(interpolation=None)
        kept.read(self.s.settings_path())
        self.assertIn("Controls", kept, "nothing kept in %s" % self.s.settings_path())
        return kept["Controls"]

    def test_one_switch_plays_a_whole_game_and_starts_the_next_with_space_alone(self):
        g = self.game = Game(self.s, args=["--one-switch"])
        self.take_keyboard()
        self.assertIsNone(g.last("tick"), "a game ran before Space was pressed")
        self.assertEqual(self.kept_controls().get("one-switch"), "on", "--one-switch was not kept")

        # Space with no game running starts one.
        g.key("space")
        self.assertTrue(wait_until(lambda: self.last_tick().get("frame", 0) >= 3, 5),
                        "Space with no game running started none: %s" % g.output()[-500:])
        self.assertEqual(self.last_tick()["clicks"], 0, "the Space that started the game also fired")

        # Space now and then while the gun scans, until the last enemy is out;
        # then no more, so that no shot's Space can close the end box unseen.
        deadline = time.monotonic() + GAME_SECONDS
        next_shot = time.monotonic()
        while self.last_tick().get("spawned", 0) < ENEMIES_PER_GAME and time.monotonic() < deadline:
            if time.monotonic() >= next_shot:
                g.key("space")
                next_shot += SHOT_EVERY
            time.sleep(0.05)
        box = wait_until(lambda: g.other_windows(), 60)
        if not box:
            after = self.last_tick()
            if after.get("spawned", 0) < ENEMIES_PER_GAME:
                self.fail("the game did not end in %d s: %s" % (GAME_SECONDS, after))
            self.fail("no end box seen with every enemy out: %s" % after)
        first_game = self.ticks()
        guns = {tick["gun"] for tick in first_game}
        self.assertLessEqual({x - 16 for x in LINE_X}, guns,
                             "the gun did not step through every line by itself: it stood at %s" % sorted(guns))
        self.assertGreater(first_game[-1]["clicks"], 10, "Space fired too seldom in a whole game")

        # The end box closes with Space; the game's last frame is logged then.
        g.key("space")
        self.assertTrue(wait_until(lambda: not g.other_windows(), 5), "Space did not close the end box")
        ended = wait_until(lambda: len(self.ticks()) > len(first_game) and self.ticks()[len(first_game)], 5)
        self.assertTrue(ended, "no last frame logged after the end box")
        self.assertEqual(ended["spawned"], ENEMIES_PER_GAME)
        self.assertGreater(ended["high"], 0, "a whole game of Space hit nothing: %s" % ended)
        print("one-switch game: score %d with %d shots in %d frames" % (ended["high"], ended["clicks"], ended["frame"]),
              file=sys.stderr)

        # Space again: a second game, with the score back at 0 and the first
        # game's score as the high score. Starting it fires nothing. The switch
        # starts it as the menu's Start does, so the log counts its frames from
        # the start again: its frames are the lines after the first game's.
        g.key("space")
        logged = len(first_game) + 1
        second = wait_until(lambda: self.ticks()[logged:], 5)
        self.assertTrue(second, "Space after the end box started no second game")
        self.assertEqual((second[0]["score"], second[0]["high"], second[0]["clicks"]),
                         (0, ended["high"], ended["clicks"]), "the second game's first frame: %s" % second[0])
        self.assertLess(second[0]["spawned"], ENEMIES_PER_GAME, "the second game's first frame: %s" % second[0])

    def median_gap(self, frames=30):
        """The median time between the next frames, from the frame log."""
        since = len(self.ticks())
        new = wait_until(lambda: self.ticks()[since:] if len(self.ticks()) > since + frames else None, 60)
        self.assertTrue(new, "fewer than %d frames in a minute: %s" % (frames, self.last_tick()))
        gaps = [b["ms"] - a["ms"] for a, b in zip(new, new[1:]) if b["frame"] == a["frame"] + 1]
        self.assertGreaterEqual(len(gaps), frames // 2, "frames not one after another: %s" % new)
        median = statistics.median(gaps)
        print("%s: frames %s ms apart (median of %d)" % (self.title(), median, len(gaps)), file=sys.stderr)
        return median

    def test_frames_at_half_speed_from_the_settings_file_and_full_speed_from_the_controls_window(self):
        path = self.s.settings_path()
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="\r\n") as f:
            f.write("[Controls]\ngame-speed=50\n")
        # The window's title says so from the start.
        g = self.game = Game(self.s, title="Kestrune (50% speed)")
        self.take_keyboard()
        g.key("F10", "Return")
        time.sleep(0.3)
        g.key("Return")
        self.assertTrue(wait_until(lambda: g.last("start"), 5), "F10, Enter, Enter started no game")

        # Measured, not timed tightly: nearer 110 ms than 55.
        half = self.median_gap()
        self.assertGreater(half, 90, "at 50%% the frames come %s ms apart" % half)

        # 100% in the Controls window by keys: Right is faster.
        g.key("F2")
        self.assertTrue(wait_until(lambda: g.other_windows("Controls"), 5), "F2 opened no Controls window")
        g.key(*["Down"] * GAME_SPEED_LINE, "Right", "Right", "Escape")
        self.assertTrue(wait_until(lambda: not g.other_windows("Controls"), 5), "Esc left the Controls window open")
        self.assertTrue(wait_until(lambda: self.title() == "Kestrune", 3), "the title at 100%%: %r" % self.title())
        self.assertEqual(self.kept_controls().get("game-speed"), "100")

        full = self.median_gap()
        self.assertLess(full, 80, "at 100%% the frames come %s ms apart" % full)


def main():
    return wine_session.main(__doc__)


if __name__ == "__main__":
    sys.exit(main())
