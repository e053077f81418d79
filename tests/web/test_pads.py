"""Pads in the page, by the browser's Gamepad API with the standard mapping:
a scripted navigator.getGamepads, put in before the page's own scripts run,
and the gamepadconnected and gamepaddisconnected events the browser sends.
The d-pad, the stick and the shoulders move the gun, the bottom button fires,
Start pauses; a pad plugged in mid-game works, one pulled out lets go of only
what it held, and a pad without the standard mapping is left alone."""
import time
import unittest

from browser import SitePageTest, wait_until

# Pads as the page's script sees them: fakePads.plug(index, mapping) puts one
# in and tells the page, press(index, button, down) and stick(index, x) change
# it, unplug(index) pulls it out; calls counts getGamepads calls.
FAKE_PADS = """
(() => {
  const slots = [null, null, null, null];
  const tell = (type, pad) => {
    const e = new Event(type);
    Object.defineProperty(e, 'gamepad', {value: pad});
    window.dispatchEvent(e);
  };
  window.fakePads = {
    calls: 0,
    plug(index, mapping = 'standard', id = 'Test pad ' + index) {
      const buttons = Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}));
      const pad = {index, id, mapping, connected: true, buttons, axes: [0, 0, 0, 0], timestamp: performance.now()};
      slots[index] = pad;
      tell('gamepadconnected', pad);
    },
    press(index, button, down) {
      Object.assign(slots[index].buttons[button], {pressed: down, touched: down, value: down ? 1 : 0});
    },
    stick(index, x) { slots[index].axes[0] = x; },
    unplug(index) {
      const pad = slots[index];
      slots[index] = null;
      pad.connected = false;
      tell('gamepaddisconnected', pad);
    },
  };
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value() { window.fakePads.calls++; return slots.slice(); },
  });
})();
"""

# Buttons of the standard mapping.
SOUTH, LEFT_SHOULDER, RIGHT_SHOULDER, START, DPAD_LEFT, DPAD_RIGHT = 0, 4, 5, 9, 14, 15
PLAYFIELD_WIDTH, LINES, GUN_HALF = 313, 5, 16
LINE_X = [PLAYFIELD_WIDTH // LINES * n + PLAYFIELD_WIDTH // LINES // 2 for n in range(LINES)]


class PadTest(SitePageTest):
    SEED = 7
    EMULATE_FOCUS = False
    BEFORE_PAGE = FAKE_PADS

    def setUp(self):
        super().setUp()
        self.b.console()  # what loading said is not this test's

        self.b.console()  # what loading said is not this test's

    def pads(self, script, *args):
        return self.b.js(f"return window.fakePads.{script};", *args)

    def start(self):
        self.b.menu("Game", "Start")
        self.b.wait_for("window.kestruneTest.state().timerOn")

    def gun(self):
        return self.b.state()["gunX"]

    def shots(self):
        return len([s for s in self.b.state()["shots"] if s["active"]])

    def frames(self):
        return len(self.b.presents())

    def press(self, index, button):
        """Down until the page has read the pads twice, then up: a press let go
        before any reading saw it is no press (as with a real pad)."""
        read = self.b.js(f"window.fakePads.press({index}, {button}, true); return window.fakePads.calls;")
        wait_until(lambda: self.pads("calls") >= read + 2, message="the page stopped reading the pads")
        self.pads(f"press({index}, {button}, false)")

    def wait_gun_still(self):
        """The gun's x once it has stopped moving for a few frames."""
        last = self.gun()
        while True:
            time.sleep(0.2)
            now = self.gun()
            if now == last:
                return now
            last = now

    def test_dpad_stick_and_shoulders_move_the_gun_and_south_fires(self):
        self.pads("plug(0)")
        self.start()
        start = self.gun()
        self.pads(f"press(0, {DPAD_RIGHT}, true)")
        wait_until(lambda: self.gun() > start + 20, message="the d-pad held right did not slide the gun")
        self.pads(f"press(0, {DPAD_RIGHT}, false)")
        right = self.wait_gun_still()
        self.pads("stick(0, -1)")
        wait_until(lambda: self.gun() < right - 20, message="the stick tilted left did not slide the gun")
        self.pads("stick(0, 0)")
        left = self.wait_gun_still()
        time.sleep(0.3)
        self.assertEqual(self.gun(), left, "the gun went on sliding with the stick at rest")
        # A shoulder steps to the next line on the right: the gun's centre on it.
        self.press(0, RIGHT_SHOULDER)
        stepped = wait_until(lambda: (g := self.gun()) != left and g, message="the shoulder did not move the gun")
        self.assertIn(stepped + GUN_HALF, LINE_X)
        self.assertGreater(stepped + GUN_HALF, left + GUN_HALF)
        self.assertEqual(self.shots(), 0)
        self.press(0, SOUTH)
        wait_until(lambda: self.shots() == 1, message="the bottom button fired no shot")

    def test_start_pauses_and_resumes(self):
        self.pads("plug(0)")
        self.start()
        self.press(0, START)
        self.b.wait_for("document.title === 'Kestrune (paused)'", message="Start did not pause the game")
        self.assertEqual(self.b.js("return document.getElementById('announce').textContent;"), "Kestrune is paused")
        frames, gun = self.frames(), self.gun()
        self.pads(f"press(0, {DPAD_LEFT}, true)")
        self.press(0, SOUTH)
        time.sleep(0.4)
        self.assertEqual(self.frames(), frames, "frames came while paused")
        self.assertEqual((self.gun(), self.shots()), (gun, 0), "the pad moved or fired in a held game")
        self.pads(f"press(0, {DPAD_LEFT}, false)")
        self.press(0, START)
        self.b.wait_for("document.title === 'Kestrune'", message="Start did not let the game go on")
        self.assertEqual(self.b.js("return document.getElementById('announce').textContent;"), "Kestrune goes on")
        wait_until(lambda: self.frames() > frames + 3, message="no frames after the pause")
        self.assertEqual(self.gun(), gun, "the d-pad held through the pause slid the gun after it")

    def test_a_pad_plugged_in_mid_game_works_at_once(self):
        self.start()
        time.sleep(0.3)
        self.pads("plug(2)")
        start = self.gun()
        self.pads(f"press(2, {DPAD_LEFT}, true)")
        wait_until(lambda: self.gun() < start - 10, message="the pad plugged in mid-game did not move the gun")
        self.pads(f"press(2, {DPAD_LEFT}, false)")

    def test_a_pad_pulled_out_mid_slide_stops_that_slide_only(self):
        self.pads("plug(0)")
        self.pads("plug(1)")
        self.start()
        start = self.gun()
        self.pads(f"press(0, {DPAD_RIGHT}, true)")
        wait_until(lambda: self.gun() > start + 10, message="the d-pad did not slide the gun")
        self.pads("unplug(0)")
        stopped = self.wait_gun_still()
        time.sleep(0.3)
        self.assertEqual(self.gun(), stopped, "the slide went on after its pad was pulled out")
        state = self.b.state()
        self.assertTrue(state["timerOn"])
        self.assertEqual(self.b.driver.title, "Kestrune", "pulling a pad out paused the game")
        self.assertEqual(self.shots(), 0, "pulling a pad out fired")
        # The other pad goes on working.
        self.pads(f"press(1, {DPAD_LEFT}, true)")
        wait_until(lambda: self.gun() < stopped - 10, message="the pad left in stopped working")
        self.pads(f"press(1, {DPAD_LEFT}, false)")
        # The last one out: the page stops reading pads.
        self.pads("unplug(1)")
        time.sleep(0.1)
        calls = self.pads("calls")
        time.sleep(0.3)
        self.assertEqual(self.pads("calls"), calls, "the page went on reading pads with none plugged in")

    def test_pads_are_read_only_while_one_is_plugged_in_and_told_only_of_changes(self):
        self.start()
        calls = self.pads("calls")
        time.sleep(0.3)
        self.assertEqual(self.pads("calls"), calls, "the page read pads with none plugged in")
        # The page hands every frame's pads over; the program's answer says
        # whether the game was told.
        self.b.watch_calls("_kestrune_web_pads_end", "padReadings", answers=True)
        told = "window.padReadings.filter((call) => call[call.length - 1]).length"
        self.pads("plug(0)")
        time.sleep(0.3)
        self.assertGreater(self.pads("calls"), calls + 5, "the pad plugged in was not read every frame")
        self.assertLessEqual(self.b.js(f"return {told};"), 1, "an unchanged pad was told to the program again")
        self.pads("stick(0, 0.6)")
        time.sleep(0.3)
        tilted = self.b.js(f"return {told};")
        self.assertGreater(tilted, 5, "a tilted stick was not told every frame")
        self.pads("stick(0, 0)")

    def test_a_pad_without_the_standard_mapping_is_left_alone_with_one_line(self):
        self.pads("plug(0, '', 'Odd pad')")
        self.start()
        gun, frames = self.gun(), self.frames()
        for button in (SOUTH, DPAD_LEFT, DPAD_RIGHT, START):
            self.pads(f"press(0, {button}, true)")
        self.pads("stick(0, 1)")
        wait_until(lambda: self.frames() > frames + 10, message="the game stopped")
        state = self.b.state()
        self.assertEqual((state["gunX"], self.shots()), (gun, 0), "the odd pad moved or fired the gun")
        self.assertEqual(self.b.driver.title, "Kestrune")
        lines = [text for _, text in self.b.console() if "Odd pad" in text]
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("no standard mapping", lines[0])


if __name__ == "__main__":
    unittest.main()
