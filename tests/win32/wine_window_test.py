"""The Windows program in a real window under Wine, on an Xvfb of its own,
driven with xdotool like a player and read from screenshots: the window and
its labels, Game, Start, the gun and its shots, a whole game to its end box,
Start again, Help, and Game, Close with exit code 0; the window zoomed in
whole steps and full screen, and the step kept for the next start. The
playfield on the screen is compared, pixel for pixel (by checksum), with the
frame the headless back-end draws at the same step for the same seed.

Usage: wine_window_test.py KESTRUNE_TEST_HOOKS_EXE KESTRUNE_REFERENCE_FRAMES_EXE
"""
import os
import sys
import time
import unittest

from PIL import ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_session  # noqa: E402  (beside this file)
from wine_session import (CLIENT_HEIGHT, CLIENT_WIDTH, LINE_X, PLAYFIELD, Game, Session, SessionTest,  # noqa: E402
                          reference_frames, wait_until)

SILVER, BLACK, WHITE = (192, 192, 192), (0, 0, 0), (255, 255, 255)
POINTER_X = 100  # where the pointer rests over the playfield: the gun's left edge at 84
GAME_SECONDS = 300  # a game without a hit lasts about 90 s; Wine on a busy machine is slower


def frame_checksum(image):
    """The checksum tests/replay/FrameChecksum.h takes of a frame: FNV-1a
    over red, green, blue and an opaque alpha, row by row."""
    h = 0xCBF29CE484222325
    for r, g, b in image.convert("RGB").getdata():
        for byte in (r, g, b, 0xFF):
            h = ((h ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


def ink_rows(image, background):
    """The rows of a text's picture, each as the set of its columns that are
    clearly not the background."""
    px = image.convert("RGB").load()
    rows = []
    for y in range(image.height):
        row = frozenset(x for x in range(image.width)
                        if sum(abs(a - b) for a, b in zip(px[x, y], background)) > 150)
        if row:
            rows.append(row)
    return rows


def ink_height(image, background):
    """How many rows a text's ink spans, from its top row to its bottom one."""
    px = image.convert("RGB").load()
    rows = [y for y in range(image.height)
            if any(sum(abs(a - b) for a, b in zip(px[x, y], background)) > 150 for x in range(image.width))]
    return rows[-1] - rows[0] + 1 if rows else 0


def uneven_blocks(image, scale):
    """How many of the picture's scale by scale blocks are not of one colour:
    none where it is a smaller picture enlarged by whole pixels."""
    px = image.convert("RGB").load()
    return sum(1 for y in range(0, image.height - scale + 1, scale) for x in range(0, image.width - scale + 1, scale)
               if len({px[x + i, y + j] for i in range(scale) for j in range(scale)}) > 1)


def looks_like_glyphs(image, background):
    """Text drawn with a font that has its characters, not the empty boxes a
    font without them shows: a box's rows are its top, its two sides over and
    over, and its bottom; real characters' rows differ all the way down."""
    rows = ink_rows(image, background)
    return sum(len(r) for r in rows) >= 20 and len(set(rows)) >= 6


class WineWindowTest(SessionTest):
    def setUp(self):
        extra = {"KESTRUNE_TEST_FAIL_HELP": "1"} if "escaped" in self.id() else None
        self.game = Game(self.s, extra)

    def tearDown(self):
        self.game.kill()
        # Each start at the screen's scale, whatever a case zoomed to.
        self.s.forget_settings()

    def count(self, image, box, colour):
        x0, y0, w, h = box
        px = image.convert("RGB").load()
        return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if px[x, y] == colour)

    def start(self):
        starts = len([e for e in self.game.log() if e["what"] == "start"])
        self.game.choose_game_item(0)
        self.assertTrue(wait_until(lambda: len([e for e in self.game.log() if e["what"] == "start"]) > starts, 5),
                        "Game, Start started no game")

    def test_window_labels_and_menu_before_start(self):
        g = self.game
        self.assertGreater(g.menu_height, 10, "no menu bar above the client area")
        self.assertLess(g.menu_height, 60)
        client = g.client()
        self.assertEqual(self.count(client, PLAYFIELD, SILVER), PLAYFIELD[2] * PLAYFIELD[3], "playfield not silver")
        probes = [
            ("Label5 (High)", (333, 9, 30, 12), WHITE),
            ("Label1 (Score)", (333, 32, 40, 12), (0, 255, 0)),
            ("Label2 (あと)", (333, 65, 24, 14), (0, 255, 255)),
            ("Label3 (empty, still a sliver)", (333, 97, 3, 10), (128, 0, 128)),
            ("Memo1", (345, 175, 70, 70), WHITE),
        ]
        for what, box, colour in probes:
            with self.subTest(what):
                self.assertGreater(self.count(client, box, colour), box[2] * box[3] // 4)
        # Label4 takes the window's colour: nothing but silver right of its text.
        self.assertEqual(client.getpixel((420, 148))[:3], SILVER)

        # Japanese labels and the menu's titles are characters, not boxes.
        texts = [
            ("Label2 あと", client.crop((333, 65, 333 + 32, 65 + 16)), (0, 255, 255)),
            ("Label4 メモらん", client.crop((333, 145, 333 + 60, 145 + 16)), SILVER),
        ]
        bar = g.menu_bar()
        for n, (left, right) in enumerate(g.title_extents()[:2]):
            texts.append(("menu title %d" % n, bar.crop((left - 1, 0, right + 2, bar.height)),
                          bar.convert("RGB").getpixel((right + 4, bar.height // 2))))
        self.assertEqual(len(texts), 4, "the menu bar shows fewer than two titles")
        for what, picture, background in texts:
            with self.subTest(what):
                self.assertTrue(looks_like_glyphs(picture, background), "%s shows no characters" % what)

    def test_a_whole_game_then_start_again_then_close(self):
        g = self.game
        g.move_in_playfield(POINTER_X, 150)
        self.start()
        # Where the menu's popup was, the pointer may have moved the gun: back over the playfield.
        g.move_in_playfield(POINTER_X, 150)
        self.assertTrue(wait_until(lambda: (g.last("tick") or {}).get("gun") == POINTER_X - 16, 5),
                        "the gun did not follow the pointer")
        field = g.playfield()
        self.assertEqual(self.count(field, (0, 0, 313, 273), SILVER), 0, "Start did not paint the playfield")
        for x in LINE_X:
            self.assertGreater(self.count(field, (x, 0, 1, 273), WHITE), 200, "ladder line at x %d" % x)

        # The playfield on the screen is the headless back-end's frame of the
        # same step: a grab shows the frame the log names by its checksum.
        reference = reference_frames(self.s, POINTER_X, 400)
        matched = None
        for _ in range(20):
            shown = frame_checksum(g.playfield())
            frames = [e["frame"] for e in g.log() if e["what"] == "tick" and e["pixels"] == shown and
                      e["gun"] == POINTER_X - 16]
            if frames:
                matched = frames[-1]
                break
            time.sleep(0.05)
        self.assertIsNotNone(matched, "the screen shows none of the frames the program drew")
        self.assertEqual(shown, reference.get(matched), "frame %d differs from the headless one" % matched)

        # A click fires a shot; a quick double click fires one, not two.
        g.s.click(g.sx(PLAYFIELD[0] + POINTER_X), g.sy(150))
        self.assertTrue(wait_until(lambda: (g.last() or {}).get("clicks") == 1, 3), "the click fired nothing")
        self.assertTrue(wait_until(lambda: (g.last("tick") or {}).get("shots", 0) >= 1, 3), "no shot climbs")
        time.sleep(0.4)
        g.s.click(g.sx(PLAYFIELD[0] + 200), g.sy(150), repeat=2)
        time.sleep(1.0)
        self.assertEqual(g.last()["clicks"], 2, "a double click gave other than one click")

        # Pressed over the playfield and dragged out of the window: the gun
        # follows, x negative; released there, nothing fires.
        g.s.xdotool("mousemove", g.sx(PLAYFIELD[0] + 150), g.sy(150), "mousedown", 1)
        g.s.xdotool("mousemove", g.sx(PLAYFIELD[0] - 60), g.sy(150))
        self.assertTrue(wait_until(lambda: (g.last("tick") or {}).get("gun") == -76, 3),
                        "the gun did not follow the drag out of the window")
        g.s.xdotool("mouseup", 1)
        time.sleep(0.5)
        self.assertEqual(g.last()["clicks"], 2, "a release outside the playfield fired")

        # The whole game, to its end box.
        g.s.move(5, 1000)
        box = wait_until(lambda: g.other_windows(), GAME_SECONDS, step=0.5)
        self.assertTrue(box, "no end box after %d s" % GAME_SECONDS)
        last = g.last("tick")
        self.assertEqual(last["spawned"], 50)
        # Behind the box, which lies over the window's middle, no frame is
        # drawn: the log stands still, and so does what shows of the playfield.
        wid, _, bx, by, bw, bh = box[0]
        visible = (0, 0, 313, max(0, by - g.sy(0)))
        before = g.playfield().crop(visible)
        time.sleep(0.5)
        self.assertEqual(g.last("tick")["frame"], last["frame"], "frames went on behind the end box")
        self.assertEqual(list(g.playfield().crop(visible).getdata()), list(before.getdata()),
                         "the playfield changed behind the end box")
        picture = g.s.grab(bx, by, bw, bh - 40)
        self.assertTrue(looks_like_glyphs(picture, picture.convert("RGB").getpixel((2, 2))),
                        "the end box's message shows no characters")
        # Its OK button: centred at the bottom.
        g.s.click(bx + bw // 2, by + bh - 14 - 13)
        self.assertTrue(wait_until(lambda: not g.other_windows(), 5), "OK did not close the end box")

        # Start again: a new game runs, and the high score is the last game's.
        self.start()
        self.assertTrue(wait_until(lambda: (g.last("tick") or {}).get("frame", 0) >= 3, 5),
                        "the new game runs no frames")
        self.assertEqual(g.last("tick")["high"], last["score"])

        # Game, Close ends the program, with exit code 0.
        g.choose_game_item(1)
        self.assertEqual(g.wait_for_exit(15), 0, g.output())

    def test_help_opens_once_in_the_players_language_and_esc_closes_it(self):
        g = self.game
        g.click_title(1)
        help_windows = wait_until(lambda: g.s.windows("Kestrune Help"), 10)
        self.assertEqual(len(help_windows), 1, "Help opened no help window")
        _, _, hx, hy, hw, hh = help_windows[0]
        self.assertGreaterEqual(hx, g.x + g.width, "the help window covers the game")
        self.assertTrue(wait_until(lambda: looks_like_glyphs(g.s.grab(hx + 10, hy + 30, hw - 40, 200), WHITE), 5),
                        "the help shows no text")
        # A second Help brings the same window back, not another.
        g.click_title(1)
        time.sleep(1.0)
        self.assertEqual(len(g.s.windows("Kestrune Help")), 1)
        # Esc in the help window closes it; the game stays. (Without a window
        # manager a click gives the window the keyboard, as a player would.)
        g.s.click(hx + hw // 2, hy + hh // 2)
        g.s.xdotool("key", "Escape")
        self.assertTrue(wait_until(lambda: not g.s.windows("Kestrune Help"), 5), "Esc did not close the help")
        self.assertTrue(g.s.windows("Kestrune"))

    def test_an_escaped_exception_shows_the_error_box_and_the_program_goes_on(self):
        g = self.game
        self.start()
        g.click_title(1)  # this Help throws, during a game
        box = wait_until(lambda: g.other_windows(), 10)
        self.assertTrue(box, "no error box")
        _, _, bx, by, bw, bh = box[0]
        picture = g.s.grab(bx, by, bw, bh - 40)
        self.assertTrue(looks_like_glyphs(picture, picture.convert("RGB").getpixel((2, 2))), "the error box is empty")
        # As the desktop's modal boxes do on Qt, the box's own loop serves the
        # timer: the game runs on behind it. Its window takes no menu meanwhile.
        frames = g.last("tick")["frame"]
        self.assertTrue(wait_until(lambda: g.last("tick")["frame"] >= frames + 5, 5), "the game stopped behind the box")
        g.click_title(0)
        time.sleep(0.5)
        self.assertFalse([w for w in g.s.windows() if w[0] != g.id and abs(w[3] - g.sy(0)) <= 4 and w[4] < 300],
                         "the Game menu opened under the error box")
        g.s.click(bx + bw // 2, by + bh - 14 - 13)
        self.assertTrue(wait_until(lambda: not g.other_windows(), 5), "OK did not close the error box")
        # The program goes on: Start runs a new game, and Help now opens.
        self.start()
        self.assertTrue(wait_until(lambda: (g.last("tick") or {}).get("frame", 0) >= 3, 5), "no frames after the error")
        g.click_title(1)
        self.assertTrue(wait_until(lambda: g.s.windows("Kestrune Help"), 10), "Help does not open after the error")

    def test_full_screen_at_the_largest_step_centred_and_back_with_f11(self):
        g = self.game
        self.start()
        before = (g.x, g.y, g.width, g.height)
        g.key("F11")
        g.follow("full")  # over the whole monitor, at 0,0
        # The content, read off the screen: the drawn menu bar (the menu's
        # colour, not the window's) and the client area below it.
        w, h = g.width, g.height
        screen = self.s.grab(0, 0, w, h).convert("RGB")
        px = screen.load()
        # The bar's top row has no text; its left end, the client area's
        # margin (the window's colour) below it.
        bar_top = next((y for y in range(h) if px[w // 2, y] != SILVER), h)
        self.assertLess(bar_top, h // 2, "no menu bar drawn above the middle of the screen")
        left = next(x for x in range(w) if px[x, bar_top] != SILVER)
        right = next(x for x in range(w - 1, -1, -1) if px[x, bar_top] != SILVER) + 1
        bar_bottom = next(y for y in range(bar_top, h) if px[left + 1, y] == SILVER)
        scale = (right - left) // CLIENT_WIDTH
        self.assertEqual(right - left, CLIENT_WIDTH * scale, "the bar is not as wide as the client area")
        content_bottom = bar_bottom + CLIENT_HEIGHT * scale
        # The largest whole step at which the content as at step 1 fits.
        bar_at_one = (bar_bottom - bar_top) // scale
        self.assertEqual(bar_bottom - bar_top, bar_at_one * scale, "the bar is not its height at step 1, scaled")
        self.assertGreater(scale, 1)
        self.assertTrue((scale + 1) * CLIENT_WIDTH > w or (scale + 1) * (CLIENT_HEIGHT + bar_at_one) > h,
                        "step %d would fit too" % (scale + 1))
        self.assertLessEqual(abs(left - (w - right)), 1, "not centred across: %d left, %d right" % (left, w - right))
        self.assertLessEqual(abs(bar_top - (h - content_bottom)), 1,
                             "not centred down: %d above, %d below" % (bar_top, h - content_bottom))
        # The rest of the screen is the window's colour.
        for x, y in ((5, 5), (w - 5, h - 5), (left - 3, (bar_top + content_bottom) // 2)):
            self.assertEqual(px[x, y], SILVER, "at %d,%d" % (x, y))
        self.assertTrue(playfield_shows_a_frame(g, left, bar_bottom, scale),
                        "the playfield below the bar is not the program's frame at scale %d" % scale)
        aim_and_fire(self, g, left, bar_bottom, scale)

        # Kept: the next start is in full screen. F11 leaves it for the window
        # as it was, where it was; Alt+Enter and Esc the same.
        g.kill()
        g = self.game = Game(self.s, scale="full")
        for enter, leave in ((None, "F11"), ("alt+Return", "Escape")):
            if enter is not None:
                g.key(enter)
                g.follow("full")
            g.key(leave)
            g.follow(1)
            self.assertEqual((g.x, g.y, g.width, g.height), before, "%s: not back to its former size and place" % leave)


class ZoomStepsTest(unittest.TestCase):
    """Ctrl+= and Ctrl+- in whole steps, on a screen where step 3 fits (three
    windows' widths are more than 1280), and the step kept for the next start."""

    @classmethod
    def setUpClass(cls):
        cls.s = Session(screen=(1920, 1200))

    @classmethod
    def tearDownClass(cls):
        cls.s.close()

    def test_steps_1_2_3_sharp_with_text_at_size_aimed_true_and_kept_for_the_next_start(self):
        g = Game(self.s)
        try:
            g.choose_game_item(0)
            self.assertTrue(wait_until(lambda: (g.last("tick") or {}).get("frame", 0) >= 2, 5), "no game started")
            ink = {}
            for step in (1, 2, 3):
                if step > 1:
                    g.key("ctrl+equal")
                    g.follow(step)
                with self.subTest(step=step):
                    g.s.move(g.sx(400 * step), g.sy(125 * step))
                    self.assertTrue(playfield_shows_a_frame(g, g.sx(0), g.sy(0), step),
                                    "the playfield is not the program's frame in sharp %d by %d blocks" % (step, step))
                    # メモらん drawn at the step's size: its ink grows with the
                    # step, and its edges do not keep to blocks, as a smaller
                    # picture enlarged would.
                    text = g.s.grab(g.sx(333 * step), g.sy(145 * step), 60 * step, 16 * step).convert("RGB")
                    self.assertTrue(looks_like_glyphs(text, SILVER))
                    ink[step] = ink_height(text, SILVER)
                    self.assertLessEqual(abs(ink[step] - step * ink[1]), step, "ink heights %r" % ink)
                    if step > 1:
                        self.assertGreater(uneven_blocks(text, step), 20, "the text is a smaller picture enlarged")
                    aim_and_fire(self, g, g.sx(0), g.sy(0), step)
                if step == 2:
                    # The bar the window draws at a step of its own: Game,
                    # Start with the mouse, and with the keys as on Windows'
                    # own bar: F10, Enter to open Game, Enter for Start.
                    for how in ("mouse", "keyboard"):
                        starts = len([e for e in g.log() if e["what"] == "start"])
                        if how == "mouse":
                            g.choose_game_item(0)
                        else:
                            g.key("F10", "Return", "Return")
                        started = wait_until(lambda: len([e for e in g.log() if e["what"] == "start"]) > starts, 5)
                        self.assertTrue(started, "Game, Start from the drawn bar with the %s started nothing" % how)
                    # Right goes along the bar to Help, a command on it: Enter gives it.
                    g.key("F10", "Right", "Return")
                    help_windows = wait_until(lambda: g.s.windows("Kestrune Help"), 10)
                    self.assertTrue(help_windows, "F10, Right, Enter on the drawn bar opened no help")
                    _, _, hx, hy, hw, hh = help_windows[0]
                    g.s.click(hx + hw // 2, hy + hh // 2)
                    g.s.xdotool("key", "Escape")
                    self.assertTrue(wait_until(lambda: not g.s.windows("Kestrune Help"), 5), "the help stayed open")
            # Up to the largest step at which the window fits the screen, and no further.
            largest = 3
            for _ in range(4):
                g.key("ctrl+equal")
                grown = wait_until(lambda: [w for w in self.s.windows("Kestrune")
                                            if w[0] == g.id and w[4] > CLIENT_WIDTH * largest], 3)
                if not grown:
                    break
                largest = grown[0][4] // CLIENT_WIDTH
            g.follow(largest)
            w, h = self.s.screen
            self.assertLessEqual(g.x + g.width, w)
            self.assertLessEqual(g.y + g.height, h)
            self.assertTrue((largest + 1) * CLIENT_WIDTH > w or
                            (largest + 1) * (CLIENT_HEIGHT + g.menu_height // largest) > h,
                            "step %d would fit too" % (largest + 1))
            g.key("ctrl+minus")
            g.follow(largest - 1)
        finally:
            g.kill()

        # The next start comes back at that step, and Ctrl+0 takes it to the screen's scale.
        g = Game(self.s, scale=largest - 1)
        try:
            self.assertNotIn("kestrune:", g.output())
            g.key("ctrl+0")
            g.follow(1)
        finally:
            g.kill()
        with open(self.s.settings_path(), "rb") as f:
            kept = f.read()
        # However Windows wrote it: with a byte order mark as UTF-16.
        kept = kept.decode("utf-16") if kept[:2] in (b"\xff\xfe", b"\xfe\xff") else kept.decode("latin-1")
        self.assertIn("ZoomStep=1", kept)

        # A folder where the file should be: one line says which file and what,
        # and the window starts at the screen's scale (the controls, kept in
        # the same file, say so in a line of their own); a step it cannot keep
        # there is told in one more line, and the window zooms all the same.
        os.remove(self.s.settings_path())
        os.mkdir(self.s.settings_path())
        g = Game(self.s, scale=1)
        try:
            time.sleep(0.5)

            def said():
                return [line for line in g.output().splitlines() if "kestrune:" in line and "controls" not in line]

            self.assertEqual(len(said()), 1, g.output())
            self.assertIn("Kestrune\\Kestrune.ini", said()[0])
            self.assertIn("it is a folder, not a file", said()[0])
            controls = [line for line in g.output().splitlines() if "kestrune:" in line and "controls" in line]
            self.assertEqual(len(controls), 1, g.output())
            self.assertIn("Kestrune\\Kestrune.ini", controls[0])
            g.key("ctrl+equal")
            g.follow(2)
            self.assertEqual(len(said()), 2, g.output())
            self.assertIn("could not be kept", said()[1])
            self.assertIn("Kestrune\\Kestrune.ini", said()[1])
        finally:
            g.kill()


def aim_and_fire(test, g, left, top, scale):
    """A move and a click over known playfield pixels aim and fire from those
    pixels, the client area's layout drawn from (left, top) on the screen at
    scale: the first screen pixel of one pixel's block, the last of another's."""
    x0, y0 = PLAYFIELD[0], PLAYFIELD[1]
    for pixel, within in ((40, 0), (217, scale - 1)):
        g.s.move(left + scale * (x0 + pixel) + within, top + scale * (y0 + 200) + within)
        test.assertTrue(wait_until(lambda: (g.last("tick") or {}).get("gun") == pixel - 16, 5),
                        "at scale %d the pointer over playfield pixel %d put the gun at %s, not %d"
                        % (scale, pixel, (g.last("tick") or {}).get("gun"), pixel - 16))
    clicks = (g.last() or {}).get("clicks", 0)
    g.s.click(left + scale * (x0 + 217) + scale - 1, top + scale * (y0 + 200))
    test.assertTrue(wait_until(lambda: (g.last("click") or {}).get("clicks", 0) > clicks, 5),
                    "at scale %d the click did not fire" % scale)
    test.assertEqual(g.last("click")["gun"], 217 - 16, "at scale %d the shot left from another place" % scale)


def playfield_shows_a_frame(g, left, top, scale):
    """Whether the playfield, the layout drawn from (left, top) on the screen
    at scale, shows one of the frames the program drew, enlarged by whole
    pixels: every block of scale by scale screen pixels one game pixel."""
    x0, y0, w, h = PLAYFIELD
    for _ in range(20):
        field = g.s.grab(left + scale * x0, top + scale * y0, scale * w, scale * h).convert("RGB")
        small = field.resize((w, h), resample=0)
        sharp = ImageChops.difference(small.resize(field.size, resample=0), field).getbbox() is None
        if sharp and any(e.get("pixels") == frame_checksum(small) for e in g.log()):
            return True
        time.sleep(0.05)
    return False


def check_the_pointer_fires_from_its_pixel(test, session, scale):
    """At a window scale above 1, a move and a click over a known playfield
    pixel aim and fire from that pixel: the program divides the pointer by the
    window's scale, whatever the screen's density."""
    g = Game(session, scale=scale)
    try:
        g.choose_game_item(0)
        test.assertTrue(wait_until(lambda: (g.last("tick") or {}).get("frame", 0) >= 2, 5), "no game started")
        aim_and_fire(test, g, g.x, g.y + g.menu_height, scale)
    finally:
        g.kill()


class DenseScreenTest(unittest.TestCase):
    """At 192 DPI the window is twice the size: every playfield pixel a sharp
    2 by 2 block, the text drawn at the screen's own resolution."""

    @classmethod
    def setUpClass(cls):
        cls.s = Session(dpi=192)

    @classmethod
    def tearDownClass(cls):
        cls.s.close()

    def test_the_controls_window_takes_the_screens_density(self):
        """Its text and lines at twice the size, as the game's window, as far as the screen's height lets them."""
        g = Game(self.s, scale=2)
        try:
            g.key("F2")
            shown = wait_until(lambda: g.other_windows("Controls"), 5)
            self.assertTrue(shown, "F2 opened no Controls window")
            _, _, x, y, width, height = shown[0]
            # About 420 by 525 pixels at 96 DPI: twice that is taller than this
            # 1024-pixel screen, so it is drawn a little smaller to fit it all.
            self.assertGreaterEqual(width, 760)
            self.assertGreaterEqual(height, 900)
            self.assertLessEqual(y + height, self.s.screen[1], "not wholly on the screen")
            g.key("Escape")
            self.assertTrue(wait_until(lambda: not g.other_windows("Controls"), 5), "Esc left it open")
        finally:
            g.kill()

    def test_twice_the_size_with_a_sharp_playfield_and_full_resolution_text(self):
        g = Game(self.s, scale=2)
        try:
            self.assertGreater(g.menu_height, 20)
            g.choose_game_item(0)
            self.assertTrue(wait_until(lambda: (g.last("tick") or {}).get("frame", 0) >= 2, 5), "no game started")
            x0, y0, w, h = PLAYFIELD
            matched = False
            for _ in range(20):
                field = self.s.grab(g.x + 2 * x0, g.y + g.menu_height + 2 * y0, 2 * w, 2 * h).convert("RGB")
                px = field.load()
                blurred = sum(1 for y in range(0, 2 * h, 2) for x in range(0, 2 * w, 2)
                              if not px[x, y] == px[x + 1, y] == px[x, y + 1] == px[x + 1, y + 1])
                small = field.resize((w, h), resample=0)
                shown = frame_checksum(small)
                if blurred == 0 and any(e.get("pixels") == shown for e in g.log()):
                    matched = True
                    break
                time.sleep(0.05)
            self.assertTrue(matched, "the playfield is not the program's frame in sharp 2 by 2 blocks "
                                     "(%d blocks not uniform)" % blurred)
            # メモらん at twice the size, drawn at full resolution: its edges
            # do not keep to 2 by 2 blocks, as a doubled small picture would.
            text = self.s.grab(g.x + 2 * 333, g.y + g.menu_height + 2 * 145, 2 * 60, 2 * 16).convert("RGB")
            tp = text.load()
            uneven = sum(1 for y in range(0, text.height - 1, 2) for x in range(0, text.width - 1, 2)
                         if not tp[x, y] == tp[x + 1, y] == tp[x, y + 1] == tp[x + 1, y + 1])
            self.assertTrue(looks_like_glyphs(text, SILVER))
            self.assertGreater(uneven, 20, "the text is a doubled low-resolution picture")
        finally:
            g.kill()

    def test_the_pointer_fires_from_its_playfield_pixel(self):
        check_the_pointer_fires_from_its_pixel(self, self.s, 2)


class OneAndAHalfScreenTest(unittest.TestCase):
    """At 144 DPI, one and a half times the usual density, the window takes
    the whole-number scale the halves round up to, 2, and the pointer keeps to
    it."""

    @classmethod
    def setUpClass(cls):
        cls.s = Session(dpi=144)

    @classmethod
    def tearDownClass(cls):
        cls.s.close()

    def test_the_pointer_fires_from_its_playfield_pixel(self):
        check_the_pointer_fires_from_its_pixel(self, self.s, 2)


def main():
    return wine_session.main(__doc__)


if __name__ == "__main__":
    sys.exit(main())
