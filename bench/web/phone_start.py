"""The players' page on an emulated mid-range phone, for browser_bench.py:
Lighthouse's mobile settings by the Chrome DevTools Protocol (slow 4G: 150 ms
round trip, 1.6 Mbit/s down; the processor slowed 4 times), with an empty
cache: a new profile each run, as a new player's. The cache is emptied, not
turned off, so that the service worker's copies are taken from it as on a
real first visit rather than downloaded twice. In each run it measures

  menu       from navigation to the usable menu: the window shown with its
             menu bar, the font in (the page blocks on it), and painted
  floor      the network's floor: the files the page had fetched by then,
             fetched at once by a bare page on the same emulated connection
             (a second origin, so that the game's service worker answers
             none of them), from its navigation to the last byte

and in the first run, the bytes of a first visit (every file the page and its
service worker ask for, headers included) with the server sending its gzip
copies, then with its Brotli copies. Chromium asks for Brotli only over HTTPS,
so the server, not the browser, picks the encoding here.
"""
import json
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser import Browser, CountingHandler, SiteServer  # noqa: E402

LATENCY_MS = 150
DOWNLOAD_BYTES_PER_S = 1.6e6 / 8
UPLOAD_BYTES_PER_S = 0.75e6 / 8
CPU_SLOWDOWN = 4
FLOOR_PAGE = "/__network_floor.html"

# Run before the page's own scripts: notes when the menu is usable, in
# milliseconds from navigation. The window is built hidden and shown once the
# program has laid it out; the font blocks the text until it is in.
MENU_WATCH = """
(() => {
  // Where the start-up's time goes: the program's compiling and starting,
  // from kestrune.js's call to the instance it gets.
  // The page compiles it as it streams in, or leaves that to kestrune.js.
  const marks = window.__kestruneMarks = {};
  for (const name of ['compileStreaming', 'instantiateStreaming', 'instantiate']) {
    const call = WebAssembly[name];
    WebAssembly[name] = function(...args) {
      if (name !== 'instantiate') marks.compileStart ??= performance.now();
      return call.apply(this, args).then((result) => {
        if (name !== 'compileStreaming') marks.compileEnd = performance.now();
        return result;
      });
    };
  }
  const seen = () => {
    const win = document.querySelector('.window');
    return win && !win.hidden && win.querySelector('.menubar > *');
  };
  const note = () => document.fonts.ready.then(() => (marks.fontReady = performance.now(),
                                                        requestAnimationFrame(() => setTimeout(() => {
    window.__kestruneMenuAt = performance.now();
  }, 0))));
  const observer = new MutationObserver(() => {
    if (seen()) { observer.disconnect(); marks.windowShown = performance.now(); note(); }
  });
  observer.observe(document, {subtree: true, childList: true, attributes: true, attributeFilter: ['hidden']});
})();
"""

FLOOR_SCRIPT = """
const urls = %s;
Promise.all(urls.map((url) => fetch(url, {cache: 'no-store'}).then((r) => r.arrayBuffer())))
  .then(() => { window.__floorAt = performance.now(); });
"""


def _handler(encoding):
    """CountingHandler sending encoding's copies whatever the browser accepts,
    and serving the bare page that fetches a list of files (?list=JSON)."""

    class Handler(CountingHandler):
        def send_head(self):
            del self.headers["Accept-Encoding"]
            self.headers["Accept-Encoding"] = encoding
            return super().send_head()

        def do_GET(self):  # noqa: N802 (the base class's name)
            path, _, query = self.path.partition("?")
            if path != FLOOR_PAGE:
                return super().do_GET()
            urls = json.loads(bytes.fromhex(query).decode())
            body = ("<!DOCTYPE html><title>floor</title><script>" + FLOOR_SCRIPT % json.dumps(urls)
                    + "</script>").encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Cache-Control", "no-store")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return None

    return Handler


def _phone(browser):
    cdp = browser.driver.execute_cdp_cmd
    cdp("Network.enable", {})
    cdp("Network.emulateNetworkConditions", {
        "offline": False, "latency": LATENCY_MS,
        "downloadThroughput": DOWNLOAD_BYTES_PER_S, "uploadThroughput": UPLOAD_BYTES_PER_S})
    cdp("Emulation.setCPUThrottlingRate", {"rate": CPU_SLOWDOWN})


def _wait(browser, expression, timeout=60):
    browser.driver.set_script_timeout(timeout)
    return browser.driver.execute_async_script(f"""
        const done = arguments[0];
        const poll = () => {{ const v = {expression}; if (v !== undefined && v !== null) done(v);
                             else setTimeout(poll, 20); }};
        poll();""")


def one_run(site, encoding, count_bytes):
    """(menu ms, floor ms, [(path, encoding, bytes on the wire)] or None, {step: ms})."""
    game = SiteServer(site, handler=_handler(encoding))
    bare = SiteServer(site, handler=_handler(encoding))
    b = Browser(size=(412, 823))
    try:
        _phone(b)
        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": MENU_WATCH})
        b.driver.get(game.origin + "/")
        menu = _wait(b, "window.__kestruneMenuAt")
        # The files the menu waited for, as the page asked for them.
        urls = b.js("""
            const menu = arguments[0];
            return performance.getEntriesByType('resource').filter((e) => e.responseEnd <= menu)
                .map((e) => new URL(e.name).pathname);""", menu)
        # The start-up's steps, in ms from navigation.
        steps = b.js("""
            const m = window.__kestruneMarks;
            const end = (file) => performance.getEntriesByType('resource')
                .find((e) => e.name.endsWith('/' + file))?.responseEnd;
            return {'page.js in': end('js/page.js'), 'kestrune.js in': end('kestrune.js'),
                    'wasm in': end('kestrune.wasm'), 'font in': end('KestruneGothic.woff2'),
                    'compiling from': m.compileStart, 'instance at': m.compileEnd,
                    'window shown': m.windowShown, 'font ready': m.fontReady};""")
        sent = None
        if count_bytes:
            _wait(b, "(window.__swReady ??= navigator.serviceWorker.ready.then(() => { window.__swDone = true; }),"
                     " window.__swDone)")
            sent = list(game.sent)
        listed = json.dumps(["/"] + urls).encode().hex()
        b.driver.get(bare.origin + FLOOR_PAGE + "?" + listed)
        floor = _wait(b, "window.__floorAt")
    finally:
        b.quit()
        game.stop()
        bare.stop()
    return menu, floor, sent, steps


def measure(site, runs):
    """Prints the figures and the goals each meets."""
    menus, floors, ratios, steps = [], [], [], []
    visits = {}
    for run in range(runs):
        menu, floor, sent, run_steps = one_run(site, "gzip", run == 0)
        steps.append(run_steps)
        menus.append(menu)
        floors.append(floor)
        ratios.append(menu / floor)
        print(f"  run {run + 1}: menu {menu:.0f} ms, floor {floor:.0f} ms, ratio {menu / floor:.2f}", flush=True)
        if sent is not None:
            visits["gzip"] = sent
    visits["br"] = one_run(site, "br", True)[2]
    ratio = statistics.median(ratios)
    print("start-up's steps (medians, ms from navigation): " + ", ".join(
        f"{name} {statistics.median(r[name] for r in steps if r[name] is not None):.0f}"
        for name in steps[0] if any(r[name] is not None for r in steps)))
    print(f"phone ({runs} runs, medians): usable menu {statistics.median(menus):.0f} ms, network floor "
          f"{statistics.median(floors):.0f} ms, ratio {ratio:.2f} "
          f"(goal at most 1.25: {'met' if ratio <= 1.25 else 'NOT met'})")
    for encoding, goal in (("gzip", 170_000), ("br", 140_000)):
        rows = visits[encoding]
        total = sum(count for _, _, count in rows)
        print(f"first visit over {encoding}: {total:,d} bytes on the wire in {len(rows)} responses "
              f"(goal at most {goal:,d}: {'met' if total <= goal else 'NOT met'})")
        for path, sent_encoding, count in sorted(rows, key=lambda row: str(row[0])):
            print(f"    {path:36} {count:9,d} ({sent_encoding or 'as is'})")
    wasm = os.path.getsize(os.path.join(site, "kestrune.wasm"))
    print(f"kestrune.wasm: {wasm:,d} bytes (goal at most 250,000: {'met' if wasm <= 250_000 else 'NOT met'})")
