"""The program's time and its end: a hidden page holds the game still and
gives it back its time when it shows again, and a program that fails ends
the page the one way a closed one does."""
import time
import unittest

from browser import Browser, SitePageTest, SiteServer, site_dir

FRAME_MS = 55


class HiddenPageTest(unittest.TestCase):
    def setUp(self):
        self.server = SiteServer(site_dir("KESTRUNE_WEB_TEST_SITE"))
        self.b = Browser(size=(1000, 800))
        self.b.open(self.server.origin + "/")
        self.b.seed(8)

    def tearDown(self):
        self.b.quit()
        self.server.stop()

    def test_a_hidden_page_does_not_advance_and_goes_on_after(self):
        b = self.b
        b.menu("Game", "Start")
        b.wait_for("window.kestruneTest.presents.length > 10")
        b.js("""window.seen = [];
                document.addEventListener('visibilitychange', () => {
                  window.seen.push({state: document.visibilityState, at: performance.now(),
                                    frames: window.kestruneTest.presents.length,
                                    spawnCount: window.kestruneTest.state().spawnCount});
                });""")
        page = b.driver.current_window_handle
        # Another tab in front hides this page; the browser's own throttling
        # alone would still let a frame a second through.
        b.driver.switch_to.new_window("tab")
        time.sleep(2.5)
        b.driver.close()
        b.driver.switch_to.window(page)
        b.wait_for("document.visibilityState === 'visible' && window.seen.length === 2")
        b.wait_for("window.kestruneTest.presents.length > window.seen[1].frames + 10",
                   message="the game did not go on once shown")
        hidden, shown = b.js("return window.seen;")
        self.assertEqual([hidden["state"], shown["state"]], ["hidden", "visible"])
        self.assertGreater(shown["at"] - hidden["at"], 2000)
        presents = b.presents()
        while_hidden = [t for t in presents if hidden["at"] < t < shown["at"]]
        self.assertEqual(while_hidden, [], "frames while the page was hidden")
        self.assertEqual(shown["frames"], hidden["frames"])
        self.assertEqual(shown["spawnCount"], hidden["spawnCount"], "the game went on unseen")
        # On return the game takes up its pace: no burst of frames to catch up.
        after = [t for t in presents if t > shown["at"]]
        periods = [b2 - a for a, b2 in zip(after, after[1:])]
        self.assertGreater(min(periods), FRAME_MS - 5, periods)

    def test_a_timer_resumes_with_what_was_left_of_its_interval(self):
        """Hidden halfway through a long interval, the tick comes the other
        half after the page shows again, not at once and not a whole interval
        later. Visibility is played by the page's own event here, so the
        interval can be long enough to measure under any load."""
        b = self.b
        waited = b.driver.execute_async_script("""
            const done = arguments[0];
            let visibility = 'visible';
            Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => visibility});
            Object.defineProperty(document, 'hidden', {configurable: true, get: () => visibility === 'hidden'});
            const set = (state) => { visibility = state; document.dispatchEvent(new Event('visibilitychange')); };
            // The frame timer, 2 s, taken over from the program for this test.
            Module._kestrune_web_timer = () => done(shownAt === null ? -1 : performance.now() - shownAt);
            let shownAt = null;
            KestrunePage.armTimer(0, 2000);
            setTimeout(() => set('hidden'), 1000);
            setTimeout(() => { shownAt = performance.now(); set('visible'); }, 4000);""")
        self.assertGreater(waited, 900, "the tick came too early after the page showed")
        self.assertLess(waited, 1900, "the tick waited a whole interval again")


class TimerReArmTest(SitePageTest):
    """A timer armed again while its timeout is still pending ticks once, at
    the new interval: the pending timeout goes, or a running timer given a new
    interval would bring a burst of frames."""

    def test_a_timer_re_armed_while_pending_ticks_once_at_the_new_interval(self):
        b = self.b
        timer = 999  # an id the program has no timer for, so its ticks change nothing
        b.watch_calls("_kestrune_web_timer", "ticks")
        # Armed at 200 ms, then after 100 ms armed again at 300 ms, and again
        # at the same 300 ms: one tick, 300 ms after the last arming.
        b.js("""const id = arguments[0];
                KestrunePage.armTimer(id, 200);
                setTimeout(() => {
                  KestrunePage.armTimer(id, 300);
                  KestrunePage.armTimer(id, 300);
                  window.rearmedAt = performance.now();
                }, 100);""", timer)
        time.sleep(1.2)
        b.js("KestrunePage.armTimer(arguments[0], 0);", timer)
        ticks = [t[0] for t in b.js("return window.ticks;") if t[1] == timer]
        rearmed_at = b.js("return window.rearmedAt;")
        self.assertEqual(len(ticks), 1, "ticks at %s ms after the last arming, where one was due at 300"
                         % [round(t - rearmed_at) for t in ticks])
        self.assertGreaterEqual(ticks[0] - rearmed_at, 299, "the tick came before the new interval had passed")


class FailureTest(unittest.TestCase):
    def test_a_failing_program_ends_the_page_as_close_does(self):
        server = SiteServer(site_dir("KESTRUNE_WEB_TEST_SITE"))
        b = Browser(size=(1000, 800))
        try:
            b.open(server.origin + "/")
            b.menu("Game", "Start")
            b.menu("Help")
            b.wait_for("window.kestruneTest.presents.length > 5")
            # A warning of the program's goes to the console only.
            b.js("Module.printErr('kestrune: ignoring a line of the kept controls');")
            self.assertIsNone(b.js("return document.querySelector('.ended');"), "a warning ended the page")
            # What the program's main says when it cannot go on.
            b.js("Module.printErr('kestrune stopped: the layout is damaged');")
            b.wait_for("document.querySelector('.ended')")
            self.assertEqual(b.js("return document.querySelector('.ended p').textContent;"),
                             "Kestrune stopped: the layout is damaged")
            self.assertIsNone(b.js("return document.querySelector('.window, .help');"))
            self.assertEqual(b.js("return KestrunePage.timers.size;"), 0)
            frames = len(b.presents())
            time.sleep(0.3)
            self.assertEqual(len(b.presents()), frames, "frames after the failure")
            self.assertEqual(b.driver.title, "Kestrune (stopped)")
            self.assertEqual(b.js("return document.activeElement.textContent;"), "Start Kestrune again")
            b.console()
        finally:
            b.quit()
            server.stop()


if __name__ == "__main__":
    unittest.main()
