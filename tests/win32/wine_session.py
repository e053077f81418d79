"""The Windows program's test session under Wine, shared by the window test
and the keyboard test: an Xvfb and a Wine prefix of their own, the program
with its test hooks (a seed and a frame log) as a player sees it, the headless
reference frames, and the command line both scripts take:

    SCRIPT KESTRUNE_TEST_HOOKS_EXE KESTRUNE_REFERENCE_FRAMES_EXE [unittest arguments]
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import ImageGrab

# The programs the command line names (main sets them).
HOOKS_EXE = None
REFERENCE_EXE = None

# The window's client area and the playfield in it, at step 1.
CLIENT_WIDTH, CLIENT_HEIGHT = 427, 274
PLAYFIELD = (16, 0, 313, 273)
LINE_X = (31, 93, 155, 217, 279)
SEED = 20240611


class Session:
    """Xvfb and a Wine prefix of our own, removed afterwards."""

    def __init__(self, dpi=96, screen=(1280, 1024)):
        self.tmp = tempfile.mkdtemp(prefix="kestrune-wine.")
        self.screen = screen
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % screen,
                                      "-nolisten", "tcp"],
                                     pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display, WINEPREFIX=os.path.join(self.tmp, "prefix"),
                        WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        for name in ("LANG", "LC_ALL", "LC_MESSAGES"):
            self.env.pop(name, None)
        try:
            self.make_prefix()
        except BaseException:
            self.xvfb.terminate()
            self.xvfb.wait()
            shutil.rmtree(self.tmp, ignore_errors=True)
            raise
        if dpi != 96:
            # The screen's density, as Windows' display settings set it.
            subprocess.run(["wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                            "REG_DWORD", "/d", str(dpi), "/f"], env=self.env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.env)

    def make_prefix(self, attempts=3):
        """A new Wine prefix. wineboot now and then fails on a loaded machine
        (seen once in a whole test run): a failed one is cleared and made
        again, and the last failure is told with what Wine said."""
        for attempt in range(1, attempts + 1):
            boot = subprocess.run(["wine", "wineboot", "--init"], env=self.env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True, errors="replace")
            if boot.returncode == 0:
                return
            subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.env, stderr=subprocess.DEVNULL)
            shutil.rmtree(self.env["WINEPREFIX"], ignore_errors=True)
        raise RuntimeError("wineboot --init failed %d times (exit code %d): %s"
                           % (attempts, boot.returncode, boot.stderr.strip()[-2000:]))

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, stderr=subprocess.DEVNULL)
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def settings_path(self):
        """Where the program keeps the window's zoom: Kestrune.ini in the
        prefix's roaming profile."""
        profiles = [p for p in glob.glob(os.path.join(self.env["WINEPREFIX"], "drive_c", "users", "*",
                                                      "AppData", "Roaming")) if "/Public/" not in p]
        if len(profiles) != 1:
            raise AssertionError("not one roaming profile in the prefix: %r" % profiles)
        return os.path.join(profiles[0], "Kestrune", "Kestrune.ini")

    def forget_settings(self):
        """No zoom kept: the next start is at the screen's scale."""
        shutil.rmtree(os.path.dirname(self.settings_path()), ignore_errors=True)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True).stdout

    def windows(self, name=None):
        """Visible windows, each (id, name, x, y, width, height)."""
        # xdotool takes a regular expression: a title's brackets are its own.
        exact = "".join("\\" + c if c in "\\.^$|?*+()[]{}" else c for c in name or "")
        ids = self.xdotool("search", "--onlyvisible", "--name", "^%s$" % exact if name else "").split()
        found = []
        for wid in ids:
            geometry = dict(line.split("=", 1) for line in self.xdotool("getwindowgeometry", "--shell", wid).split())
            if "X" not in geometry:
                continue  # gone since the search
            found.append((wid, self.xdotool("getwindowname", wid).strip(), int(geometry["X"]), int(geometry["Y"]),
                          int(geometry["WIDTH"]), int(geometry["HEIGHT"])))
        return found

    def grab(self, x, y, width, height):
        return ImageGrab.grab(xdisplay=self.display, bbox=(x, y, x + width, y + height))

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y, repeat=1):
        self.xdotool("mousemove", x, y, "click", "--repeat", repeat, "--delay", 60, 1)


def full_screen_sizes(session):
    """The sizes a window in full screen may have: the X screen's, or the
    1024x768 stand-in Wine now and then answers with for a monitor while it
    reloads its list of them (the contract test holds the window to the
    monitor as Windows reports it)."""
    return (session.screen, (1024, 768))


def is_full_screen(session, window):
    return window[2:4] == (0, 0) and window[4:6] in full_screen_sizes(session)


def wait_until(condition, seconds, step=0.1):
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            return value
        time.sleep(step)


class Game:
    """The program as a player sees it, and its frame log."""

    def __init__(self, session, extra_env=None, scale=1, args=(), title="Kestrune"):
        """args: the program's command line after its name; title: the
        window's at the start."""
        self.s = session
        self.title = title
        self.log_path = os.path.join(session.tmp, "frames-%d.log" % time.monotonic_ns())
        env = dict(session.env, KESTRUNE_TEST_SEED=str(SEED), KESTRUNE_TEST_LOG=self.log_path, **(extra_env or {}))
        self.output_path = self.log_path + ".out"
        with open(self.output_path, "wb") as output:
            self.process = subprocess.Popen(["wine", HOOKS_EXE, *args], env=env, cwd=session.tmp,
                                            stdout=output, stderr=subprocess.STDOUT)
        # Generous: a Wine program's first start in a new prefix, beside another
        # test, can take well over half a minute on a busy machine. Kept in
        # full screen, the window is as wide as the screen.
        width = "full screen" if scale == "full" else CLIENT_WIDTH * scale
        found = wait_until(lambda: [w for w in session.windows(title)
                                    if (is_full_screen(session, w) if scale == "full" else w[4] == width)], 90)
        if not found:
            seen = [(name, width, height) for _, name, _, _, width, height in session.windows()]
            code = self.process.poll()
            state = "was still running" if code is None else "had ended with %d" % code
            self.process.kill()
            self.process.wait()
            with open(self.output_path, "rb") as output:
                printed = output.read()[-2000:].decode("utf-8", "replace")
            raise AssertionError("no window titled %s, %s wide; windows shown (name, width, height): %r; "
                                 "the program %s and printed: %r"
                                 % (title, width, seen, state, printed))
        self.id, _, self.x, self.y, self.width, self.height = found[0]
        self.menu_height = None if scale == "full" else self.height - CLIENT_HEIGHT * scale
        time.sleep(0.5)

    def follow(self, scale, seconds=10):
        """Waits for the window at a new scale (width and height the screen's
        in full screen) and reads where it is now."""
        found = wait_until(lambda: [w for w in self.s.windows(self.title) if w[0] == self.id and
                                    (is_full_screen(self.s, w) if scale == "full" else w[4] == CLIENT_WIDTH * scale)],
                           seconds)
        if not found:
            raise AssertionError("the window did not become %s: %r"
                                 % ("full screen" if scale == "full" else "%d wide" % (CLIENT_WIDTH * scale),
                                    self.s.windows(self.title)))
        _, _, self.x, self.y, self.width, self.height = found[0]
        self.menu_height = None if scale == "full" else self.height - CLIENT_HEIGHT * scale
        time.sleep(0.3)

    def key(self, *names):
        """Keys as the keyboard gives them, to the window: without a window
        manager, the pointer over it gives it the keyboard: right of the
        playfield, clear of the memo; in full screen, in a corner of the screen."""
        if self.menu_height is None:
            self.s.move(self.x + 5, self.y + self.height - 5)
        else:
            self.s.move(self.sx(400), self.sy(125))
        self.s.xdotool("key", "--delay", 40, *names)

    # Places, in screen pixels.
    def sx(self, client_x):
        return self.x + client_x

    def sy(self, client_y):
        return self.y + self.menu_height + client_y

    def client(self):
        return self.s.grab(self.sx(0), self.sy(0), CLIENT_WIDTH, CLIENT_HEIGHT)

    def playfield(self):
        x, y, w, h = PLAYFIELD
        return self.s.grab(self.sx(x), self.sy(y), w, h)

    def menu_bar(self):
        return self.s.grab(self.x, self.y, self.width, self.menu_height)

    def title_extents(self):
        """The menu bar's titles, as runs of columns with dark pixels."""
        bar = self.menu_bar().convert("RGB")
        px = bar.load()
        titles = []
        for x in range(bar.width):
            if any(sum(px[x, y]) < 330 for y in range(bar.height)):
                if titles and x - titles[-1][1] <= 8:
                    titles[-1][1] = x
                else:
                    titles.append([x, x])
        return titles

    def click_title(self, n):
        left, right = self.title_extents()[n]
        self.s.click(self.x + (left + right) // 2, self.y + self.menu_height // 2)

    def choose_game_item(self, n):
        """Opens Game and picks its n-th item (0 Start, 1 Close)."""
        self.click_title(0)
        popup = wait_until(lambda: [w for w in self.s.windows() if w[0] != self.id and
                                    abs(w[3] - self.sy(0)) <= 4 and abs(w[2] - self.x) <= 8 and w[4] < 300], 5)
        if not popup:
            raise AssertionError("the Game menu did not open")
        _, _, px, py, pw, ph = popup[0]
        time.sleep(0.2)
        self.s.click(px + pw // 2, py + (2 * n + 1) * ph // 4)

    def move_in_playfield(self, x, y):
        self.s.move(self.sx(PLAYFIELD[0] + x), self.sy(PLAYFIELD[1] + y))

    def log(self):
        try:
            with open(self.log_path) as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return []
        entries = []
        for line in lines:
            words = line.split()
            entry = {"what": words[0]}
            for k in range(1, len(words) - 1, 2):
                entry[words[k]] = words[k + 1] if words[k] == "pixels" else int(words[k + 1])
            entries.append(entry)
        return entries

    def last(self, what=None):
        entries = [e for e in self.log() if what is None or e["what"] == what]
        return entries[-1] if entries else None

    def other_windows(self, name="Kestrune"):
        return [w for w in self.s.windows(name) if w[0] != self.id]

    def output(self):
        with open(self.output_path, errors="replace") as f:
            return f.read()

    def wait_for_exit(self, seconds):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def reference_frames(session, pointer_x, frames):
    """The headless frames of the seed's game: {frame: checksum}."""
    out = subprocess.run(["wine", REFERENCE_EXE, str(SEED), str(pointer_x), str(frames)], env=session.env,
                         capture_output=True, text=True, check=True).stdout
    return {int(k): v for k, v in (line.split() for line in out.splitlines())}


def main(usage=__doc__):
    """Runs the test cases of the script that was started with the programs
    its command line names; usage is that script's own help."""
    global HOOKS_EXE, REFERENCE_EXE
    if len(sys.argv) < 3:
        print(usage, file=sys.stderr)
        return 2
    HOOKS_EXE, REFERENCE_EXE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in ("wine", "Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print("%s: %s is not installed (scripts/install-deps.sh)" % (os.path.basename(sys.argv[0]), tool),
                  file=sys.stderr)
            return 1
    program = unittest.main(argv=[sys.argv[0]] + sys.argv[3:], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


class SessionTest(unittest.TestCase):
    """Tests that share one Wine session, made before the first and closed after the last."""

    @classmethod
    def setUpClass(cls):
        cls.s = Session()

    @classmethod
    def tearDownClass(cls):
        cls.s.close()
