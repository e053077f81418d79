#!/usr/bin/python3
"""Takes the README's pictures of the page: the test build of the site in
headless Chromium, a note in the memo, then a few seconds of play. With
--phone, on an emulated phone (390x844 or 844x390 CSS pixels at device pixel
ratio 3, with a touch screen), tapping at the enemies.

Usage: KESTRUNE_WEB_TEST_SITE=build/web/site-test take_screenshot.py docs/web-screenshot.png
       KESTRUNE_WEB_TEST_SITE=build/web/site-test take_screenshot.py --phone portrait docs/web-phone-portrait.png
       KESTRUNE_WEB_TEST_SITE=build/web/site-test take_screenshot.py --phone landscape docs/web-phone-landscape.png
"""
import argparse
import time

from browser import Browser, SiteServer, site_dir

PHONES = {"portrait": (390, 844), "landscape": (844, 390)}


def main():
    parser = argparse.ArgumentParser(description="Takes a picture of Kestrune's page in play.")
    parser.add_argument("--phone", choices=sorted(PHONES), help="on an emulated phone held this way")
    parser.add_argument("out", help="the PNG file to write")
    args = parser.parse_args()
    server = SiteServer(site_dir())
    b = Browser(size=(960, 800))
    try:
        if args.phone:
            b.emulate_phone(*PHONES[args.phone], 3)
        b.open(server.origin + "/")
        b.js("return document.fonts.ready;")
        b.seed(2024)
        b.driver.find_element("css selector", "textarea.memo").send_keys("左から2本目をねらう")
        b.menu("Game", "Start")

        def fire(x, y):
            if args.phone:
                b.touch("start", *b.playfield_point(x, y))
                b.touch("end")
            else:
                b.click_in_playfield(x, y)

        deadline = time.monotonic() + 9
        while time.monotonic() < deadline:
            enemies = [e for e in b.state()["enemies"] if e["active"]]
            if enemies:
                target = max(enemies, key=lambda e: e["y"])
                fire(min(max(target["x"] + 10, 0), 312), 220)
            time.sleep(0.35)
        if args.phone:
            # A finger's drag: the gun follows and nothing is fired.
            b.touch("start", *b.playfield_point(100, 230))
            b.touch("move", *b.playfield_point(140, 230))
            b.touch("end")
        else:
            b.move_in_playfield(140, 230)
        time.sleep(0.3)
        b.driver.save_screenshot(args.out)
    finally:
        b.quit()
        server.stop()


if __name__ == "__main__":
    main()
