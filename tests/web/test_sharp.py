"""Sharp at any device pixel ratio: the page scales the window by a whole
number of device pixels per window pixel, and every playfield pixel shows as
a whole square block of device pixels of exactly its colour, never smoothed."""
import time
import unittest

from browser import Browser, SiteServer, site_dir, decode_screenshot, PLAYFIELD_WIDTH, PLAYFIELD_HEIGHT

# (device pixel ratio, window size in CSS pixels, device pixels per playfield pixel)
CASES = [
    (1, (1000, 800), 2),
    (1.5, (800, 600), 2),   # 4/3 CSS pixels per window pixel
    (1.5, (1000, 800), 3),
    (2, (1000, 800), 4),
]


class SharpTest(unittest.TestCase):
    def check(self, ratio, size, block):
        server = SiteServer(site_dir("KESTRUNE_WEB_TEST_SITE"))
        b = Browser(device_scale=ratio, size=size)
        try:
            b.open(server.origin + "/")
            self.assertEqual(b.js("return devicePixelRatio;"), ratio)
            b.seed(5)
            b.menu("Game", "Start")
            b.wait_for("window.kestruneTest.presents.length > 20")
            # Holds the frame still: the page's timeout for the frame timer is
            # cancelled, so the screenshot and the canvas show the same frame.
            b.js("KestrunePage.armTimer(0, 0);")
            time.sleep(0.1)
            self.assertEqual(int(b.js("return document.documentElement.dataset.block;")), block)
            r = b.rect(b.canvas())
            self.assertAlmostEqual(r["width"] * ratio, PLAYFIELD_WIDTH * block, delta=0.05)
            self.assertAlmostEqual(r["height"] * ratio, PLAYFIELD_HEIGHT * block, delta=0.05)
            left, top = round(r["left"] * ratio), round(r["top"] * ratio)
            self.assertAlmostEqual(r["left"] * ratio, left, delta=0.05, msg="the playfield is off the device pixels")
            self.assertAlmostEqual(r["top"] * ratio, top, delta=0.05, msg="the playfield is off the device pixels")
            self.assertEqual(b.js("return getComputedStyle(arguments[0]).imageRendering;", b.canvas()), "pixelated")
            png = b.screenshot_png()
            width, height = PLAYFIELD_WIDTH * block, PLAYFIELD_HEIGHT * block
            shot_w, _, shown = decode_screenshot(b, png, left, top, width, height)
            self.assertEqual(shot_w, round(b.js("return document.documentElement.clientWidth;") * ratio))
            own = b.canvas_pixels()
            wrong = []
            for y in range(height):
                row = y * width * 4
                own_row = (y // block) * PLAYFIELD_WIDTH * 4
                for x in range(width):
                    i = row + x * 4
                    j = own_row + (x // block) * 4
                    if shown[i:i + 3] != own[j:j + 3]:
                        wrong.append((x, y))
                        if len(wrong) >= 5:
                            break
                if len(wrong) >= 5:
                    break
            b.screenshot(f"sharp-{ratio}x-{size[0]}.png")
            self.assertEqual(wrong, [], "device pixels that are not their playfield pixel's colour (first five)")
        finally:
            b.quit()
            server.stop()

    def test_every_playfield_pixel_is_a_whole_block(self):
        for ratio, size, block in CASES:
            with self.subTest(ratio=ratio, size=size):
                self.check(ratio, size, block)


if __name__ == "__main__":
    unittest.main()
