"""A whole game of the Windows program played with the keyboard alone, under
Wine on an Xvfb of its own, with real key events (xdotool): the menu opened
with F10, the gun aimed with the arrows and the line keys, shots fired with
Space, a pause with P shown in the title, to the end box with a score above
0. It runs without xinput1_4.dll, as on a Windows that lacks it: no pads, one
line that says so, and the game plays on.

Then the same with keys the player chose: J, L and K bound to slide left,
slide right and fire in the Controls window by the keyboard alone, a whole
game played with them, and the binding still there after a restart.

Usage: wine_keyboard_test.py KESTRUNE_TEST_HOOKS_EXE KESTRUNE_REFERENCE_FRAMES_EXE
"""
import configparser
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_session  # noqa: E402  (beside this file)
from wine_session import Game, LINE_X, SessionTest, wait_until  # noqa: E402

# Over the window, right of the playfield and clear of the memo: the pointer
# rests here, so X gives the window the keyboard and the gun sees no pointer.
REST = (400, 125)
GAME_SECONDS = 240


class KeyboardGameTest(SessionTest):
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

    # Lines of the Controls window below slide left, the first one chosen.
    SLIDE_RIGHT_LINE, FIRE_LINE = 1, 9

    def controls_window(self):
        return wait_until(lambda: self.game.other_windows("Controls"), 5)

    def start_game(self):
        g = self.game
        g.s.click(g.sx(REST[0]), g.sy(REST[1]))
        time.sleep(0.3)
        self.key("F10", "Return")
        time.sleep(0.3)
        self.key("Return")
        self.assertTrue(wait_until(lambda: g.last("start"), 5), "F10, Enter, Enter started no game")
        self.assertTrue(wait_until(lambda: self.frame() >= 3, 5), "the game runs no frames")

    def slide(self, key, seconds=0.5):
        """Holds key; the gun's place before and after."""
        before = self.game.last("tick")["gun"]
        self.game.s.xdotool("keydown", key)
        time.sleep(seconds)
        self.game.s.xdotool("keyup", key)
        time.sleep(0.2)
        return before, self.game.last("tick")["gun"]

    def test_keys_bound_in_the_controls_window_play_a_whole_game_and_stay_bound(self):
        g = self.game
        self.s.forget_settings()
        g.kill()
        self.game = g = Game(self.s, {"WINEDLLOVERRIDES": "mscoree,mshtml=;xinput1_4=d"})
        g.s.click(g.sx(REST[0]), g.sy(REST[1]))
        time.sleep(0.3)

        # F2, then keys alone: Enter and J on slide left (chosen at first),
        # Down, Enter and L on slide right, Down to fire, Enter and K; Esc.
        self.key("F2")
        window = self.controls_window()
        self.assertTrue(window, "F2 opened no Controls window")
        self.key("Return", "j", "Down", "Return", "l")
        self.key(*["Down"] * (self.FIRE_LINE - self.SLIDE_RIGHT_LINE))
        self.key("Return", "k", "Escape")
        self.assertTrue(wait_until(lambda: not g.other_windows("Controls"), 5), "Esc left the Controls window open")
        # Kept in the settings file at once.
        kept = configparser.ConfigParser(interpolation=None)
        kept.read(self.s.settings_path())
        self.assertIn("Controls", kept, "nothing kept in %s" % self.s.settings_path())
        group = kept["Controls"]
        for action, key in (("slide-left", "J"), ("slide-right", "L"), ("fire", "K")):
            names = [name.strip() for name in group.get(action, "").split(",")]
            self.assertIn(key, names, "%s not kept for %s: %r" % (key, action, dict(group)))

        # A whole game with J, L and K.
        self.start_game()
        before, after = self.slide("l")
        self.assertGreater(after, before + 10, "L did not slide the gun right")
        before, after = self.slide("j")
        self.assertLess(after, before - 10, "J did not slide the gun left")
        self.key("k")
        self.assertTrue(wait_until(lambda: (g.last() or {}).get("clicks") == 1, 3), "K fired nothing")
        deadline = time.monotonic() + GAME_SECONDS
        direction = "l"
        while not g.other_windows() and time.monotonic() < deadline:
            g.s.xdotool("keydown", direction)
            for _ in range(3):
                self.key("k")
                time.sleep(0.08)
            g.s.xdotool("keyup", direction)
            gun = (g.last("tick") or {}).get("gun", 0)
            if direction == "l" and gun > 250:
                direction = "j"
            elif direction == "j" and gun < 40:
                direction = "l"
        box = wait_until(lambda: g.other_windows(), 5)
        self.assertTrue(box, "no end box after %d s" % GAME_SECONDS)
        last = g.last("tick")
        self.assertEqual(last["spawned"], 50)
        self.assertGreater(last["score"], 0, "a whole game of J, L and K hit nothing")
        self.key("Return")
        self.assertTrue(wait_until(lambda: not g.other_windows(), 5), "Enter did not close the end box")

        # Started again, the program still fires on K.
        g.kill()
        self.game = g = Game(self.s, {"WINEDLLOVERRIDES": "mscoree,mshtml=;xinput1_4=d"})
        self.start_game()
        self.key("k")
        self.assertTrue(wait_until(lambda: (g.last() or {}).get("clicks") == 1, 3),
                        "K fired nothing after a restart: %s" % g.output()[-500:])
        before, after = self.slide("j")
        self.assertLess(after, before - 10, "J did not slide the gun left after a restart")


def main():
    return wine_session.main(__doc__)


if __name__ == "__main__":
    sys.exit(main())
