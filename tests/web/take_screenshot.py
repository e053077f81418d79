#!/usr/bin/python3
"""Takes the README's picture of the page: the test build of the site in
headless Chromium, a note in the memo, then a few seconds of play.

Usage: KESTRUNE_WEB_TEST_SITE=build/web/site-test take_screenshot.py docs/web-screenshot.png
"""
import sys
import time

from browser import Browser, SiteServer, site_dir


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: take_screenshot.py <out.png>")
    server = SiteServer(site_dir())
    b = Browser(size=(960, 800))
    try:
        b.open(server.origin + "/")
        b.js("return document.fonts.ready;")
        b.seed(2024)
        b.driver.find_element("css selector", "textarea.memo").send_keys("左から2本目をねらう")
        b.menu("Game", "Start")
        deadline = time.monotonic() + 9
        while time.monotonic() < deadline:
            enemies = [e for e in b.state()["enemies"] if e["active"]]
            if enemies:
                target = max(enemies, key=lambda e: e["y"])
                b.click_in_playfield(min(max(target["x"] + 10, 0), 312), 220)
            time.sleep(0.35)
        b.move_in_playfield(140, 230)
        time.sleep(0.3)
        b.driver.save_screenshot(sys.argv[1])
    finally:
        b.quit()
        server.stop()


if __name__ == "__main__":
    main()
