#!/usr/bin/python3
"""Measures the page in headless Chromium, on demand (never in the tests):

  frame work     the tick's handler, the whole frame including its hand-off
                 to the canvas, median and 99th percentile over the frames
  hand-off       handing a frame from the program to the canvas, against one
                 putImageData of a ready frame (goal: at most 1.5 times)
  tick periods   from one shown frame to the next: median within 1 ms of
                 55 ms plus the frame's work, 99th percentile within 4 ms
  first paint    from navigation to the first painted window, on loopback
  first visit    the bytes a first visit puts on the wire (every file the
                 page and its service worker ask for), through web.sh's
                 server, which sends the build's Brotli or gzip copies, with
                 and without the font
  phone          on an emulated mid-range phone with an empty cache: the
                 usable menu against the network's floor, the bytes of a
                 first visit over gzip and over Brotli, the wasm's size
                 (phone_start.py says how)

Usage: bench/web/browser_bench.py [--frames N] [--phone-runs N] [--only play|phone]
                                  [--site build/web/site-test] [--player-site build/web/site]
Build first: cmake --build --preset web --target web_site web_test_site
"""
import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser import Browser, CountingHandler, SiteServer  # noqa: E402
import phone_start  # noqa: E402 (beside this file)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
FRAME_INTERVAL = 55.0


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def measure_play(site, frames):
    server = SiteServer(site)
    b = Browser(size=(1000, 800))
    try:
        b.open(server.origin + "/")
        painted = b.js("return window.kestruneTest.windowPaintedAt;")
        b.seed(99)
        b.menu("Game", "Start")
        # Around the program's tick entry point, which the page looks up at
        # each call. Only once it has run: emscripten replaces the export on
        # its first call.
        b.wait_for("window.kestruneTest.presents.length > 3")
        b.js("""
            window.benchWork = [];
            const due = Module._kestrune_web_timer;
            Module._kestrune_web_timer = function(id) {
              const t = performance.now();
              due(id);
              window.benchWork.push(performance.now() - t);
            };""")
        # Plays on with a shot now and then, restarting when a game ends; seldom,
        # since every look from here takes the page's thread from its timer.
        while b.js("return window.benchWork.length;") < frames:
            if b.js("return !!document.querySelector('dialog.box[open]');"):
                b.js("document.querySelector('dialog.box[open]').close();")
                b.menu("Game", "Start")
            b.click_in_playfield(150, 200)
            time.sleep(2)
        work = b.js("return window.benchWork.slice();")[:frames]
        presents = b.js("return window.kestruneTest.presents.slice();")
        handoff, put = b.driver.execute_script("""
            const count = 300;
            const canvas = document.querySelector('canvas.image:not([hidden])');
            const context = canvas.getContext('2d');
            const ready = context.getImageData(0, 0, canvas.width, canvas.height);
            KestrunePage.armTimer(0, 0);  // holds the game still meanwhile
            const best = (f) => {
              let min = Infinity;
              for (let round = 0; round < 5; ++round) {
                const t = performance.now();
                f();
                min = Math.min(min, (performance.now() - t) / count);
              }
              return min;
            };
            const h = best(() => window.kestruneTest.presentAgain(count));
            const p = best(() => { for (let i = 0; i < count; ++i) context.putImageData(ready, 0, 0); });
            return [h, p];""")
    finally:
        b.quit()
        server.stop()
    periods = [b2 - a for a, b2 in zip(presents, presents[1:])]
    return painted, work, periods, handoff, put


def measure_first_visit(site):
    """[(path, the file's bytes, the encoding sent, bytes on the wire)]."""
    server = SiteServer(site, handler=CountingHandler)
    b = Browser(size=(1000, 800))
    try:
        b.open(server.origin + "/")
        b.driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]());")
        time.sleep(1)
        sent = list(server.sent)
    finally:
        b.quit()
        server.stop()
    rows = []
    for path, encoding, count in sorted(sent, key=lambda row: row[0]):
        name = "index.html" if path.split("?")[0] == "/" else path.split("?")[0].lstrip("/")
        rows.append((path, os.path.getsize(os.path.join(site, name)), encoding or "as is", count))
    return rows


def main():
    parser = argparse.ArgumentParser(description="Measures Kestrune's page in headless Chromium.")
    parser.add_argument("--frames", type=int, default=1000)
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web", "site-test"))
    parser.add_argument("--player-site", default=os.path.join(ROOT, "build", "web", "site"))
    parser.add_argument("--phone-runs", type=int, default=5, help="runs on the emulated phone (medians)")
    parser.add_argument("--only", choices=("play", "phone"), help="only the play's figures or only the phone's")
    args = parser.parse_args()
    for site in (args.site, args.player_site):
        if not os.path.isfile(os.path.join(site, "index.html")):
            sys.exit(f"browser_bench.py: error: no built site at {site}: "
                     "cmake --build --preset web --target web_site web_test_site")

    if args.only != "play":
        print("on an emulated phone (slow 4G, processor 4 times slower, empty cache):", flush=True)
        phone_start.measure(args.player_site, args.phone_runs)
    if args.only == "phone":
        return

    painted, work, periods, handoff, put = measure_play(args.site, args.frames)
    work_median, work_p99 = statistics.median(work), percentile(work, 0.99)
    period_median, period_p99 = statistics.median(periods), percentile(periods, 0.99)
    expected = FRAME_INTERVAL + work_median
    print(f"frame work ({len(work)} frames): median {work_median:.3f} ms, 99th percentile {work_p99:.3f} ms")
    print(f"hand-off: {handoff * 1000:.1f} us against putImageData {put * 1000:.1f} us: "
          f"{handoff / put:.2f}x (goal at most 1.5x)")
    print(f"tick periods ({len(periods)}): median {period_median:.2f} ms against {expected:.2f} ms "
          f"(55 + work; goal within 1 ms: {abs(period_median - expected):.2f}), "
          f"99th percentile {period_p99:.2f} ms (goal within 4 ms: {period_p99 - expected:.2f})")
    print(f"navigation to first painted window: {painted:.0f} ms")

    rows = measure_first_visit(args.player_site)
    print("first visit (bytes on the wire include the headers):")
    for path, raw, encoding, sent in rows:
        print(f"  {path:32} {raw:9,d} bytes, {sent:9,d} on the wire ({encoding})")
    total_raw, total_sent = sum(r[1] for r in rows), sum(r[3] for r in rows)
    font_sent = sum(r[3] for r in rows if r[0].endswith(".woff2"))
    print(f"  total {total_raw:,d} bytes, {total_sent:,d} on the wire; without the font {total_sent - font_sent:,d}")


if __name__ == "__main__":
    main()
