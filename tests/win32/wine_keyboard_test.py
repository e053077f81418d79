"""A whole game of the Windows program played with the keyboard alone, under
Wine on an Xvfb of its own, with real key events (xdotool): the menu opened
with F10, the gun aimed with the arrows and the line keys, shots fired with
Space, a pause with P shown in the title, to the end box with a score above
0. It runs without xinput1_4.dll, as on a Windows that lacks it: no pads, one
line that says so, and the game plays on.

Usage: wine_keyboard_test.py KESTRUNE_TEST_HOOKS_EXE KESTRUNE_REFERENCE_FRAMES_EXE
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_session  # noqa: E402  (beside this file)
from wine_session import LINE_X, Game, Session, wait_until  # noqa: E402

# Over the window, right of the playfield and clear of the memo: the pointer
# rests here, so X gives the window the keyboard and the gun sees no pointer.
REST = (400, 125)
GAME_SECONDS = 240


class KeyboardGameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.s = Session()

    @classmethod
    def tearDownClass(cls):
        cls.s.close()

    def setUp(self):
        # Wine's own xinput1_4.dll switched off: a Windows without it.
        self.game = Game(self.s, {"WINEDLLOVERRIDES": "mscoree,mshtml=;xinput1_4=d"})

    def tearDown(self):
        self.game.kill()

    def key(self, *names):
        self.s.xdotool("key", "--delay", 40, *names)

    def title(self):
        return self.s.xdotool("getwindowname", self.game.id).strip()

    def frame(self):
        return (self.game.last("tick") or {}).get("frame", 0)

    def test_a_whole_game_with_the_keyboard_alone(self):
        g = self.game
        # Without a window manager a click gives the window the keyboard; this
        # one lands beside the playfield, where it does nothing.
        g.s.click(g.sx(REST[0]), g.sy(REST[1]))
        time.sleep(0.3)

        # Game, Start from the menu bar by the keyboard: F10, open, pick.
        self.key("F10", "Return")
        time.sleep(0.3)
        self.key("Return")
        self.assertTrue(wait_until(lambda: g.last("start"), 5), "F10, Enter, Enter started no game")
        self.assertTrue(wait_until(lambda: self.frame() >= 3, 5), "the game runs no frames")

        # The playfield has the keys: a line key puts the gun on its line, a
        # held arrow slides it, Space fires.
        self.key("1")
        self.assertTrue(wait_until(lambda: (g.last("tick") or {}).get("gun") == LINE_X[0] - 16, 3),
                        "1 did not put the gun on the first line: %s" % g.last("tick"))
        g.s.xdotool("keydown", "Right")
        time.sleep(0.6)
        g.s.xdotool("keyup", "Right")
        time.sleep(0.2)
        slid = g.last("tick")["gun"]
        self.assertGreater(slid, LINE_X[0] - 16 + 20, "the held arrow did not slide the gun")
        time.sleep(0.3)
        self.assertEqual(g.last("tick")["gun"], slid, "the gun slid on after the arrow was let go")
        self.key("space")
        self.assertTrue(wait_until(lambda: (g.last() or {}).get("clicks") == 1, 3), "Space fired nothing")

        # P holds the game and says so in the title; P again lets it go.
        self.key("p")
        self.assertTrue(wait_until(lambda: self.title() == "Kestrune (paused)", 3),
                        "the title while paused: %r" % self.title())
        time.sleep(0.2)
        held = self.frame()
        time.sleep(0.6)
        self.assertEqual(self.frame(), held, "frames went on while paused")
        self.key("p")
        self.assertTrue(wait_until(lambda: self.title() == "Kestrune", 3),
                        "the title after the pause: %r" % self.title())
        self.assertTrue(wait_until(lambda: self.frame() > held, 3), "no frames after the pause")

        # The rest of the game: each line in turn, a shot up each.
        deadline = time.monotonic() + GAME_SECONDS
        line = 0
        while not g.other_windows() and time.monotonic() < deadline:
            self.key(str(line + 1), "space")
            line = (line + 1) % 5
            time.sleep(0.15)
        box = wait_until(lambda: g.other_windows(), 5)
        self.assertTrue(box, "no end box after %d s" % GAME_SECONDS)
        last = g.last("tick")
        self.assertEqual(last["spawned"], 50)
        self.assertGreater(last["score"], 0, "a whole game of shots hit nothing")

        # The box's OK by the keyboard too, and the game window is still there.
        self.key("Return")
        self.assertTrue(wait_until(lambda: not g.other_windows(), 5), "Enter did not close the end box")
        self.assertTrue(g.s.windows("Kestrune"))

        pad_lines = [line for line in g.output().splitlines() if "game pads" in line]
        self.assertEqual(len(pad_lines), 1, "without xinput1_4.dll: %r" % g.output())
        self.assertIn("xinput1_4.dll", pad_lines[0])


def main():
    return wine_session.main(__doc__)


if __name__ == "__main__":
    sys.exit(main())
