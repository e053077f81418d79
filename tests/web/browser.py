"""Helpers for the browser tests and the browser benchmark: the built site
served on loopback, Debian's headless Chromium driven by Selenium, and the
page's window and playfield as the tests see them."""
import base64
import json
import os
import re
import shutil
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "web", "tools"))
from serve_site import SiteHandler, make_server  # noqa: E402 (found through the path above)

CHROMIUM = "/usr/lib/chromium/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


def _playfield_size():
    """(width, height) of the playfield, Image2, as the window's layout has it."""
    layout = os.path.join(os.path.dirname(__file__), "..", "..", "app", "Unit1.layout")
    with open(layout, encoding="utf-8") as f:
        text = f.read()
    image2 = re.search(r"^\s*object Image2: TImage$(.*?)^\s*end$", text, re.M | re.S)
    size = image2 and [re.search(rf"^\s*{name} = (\d+)$", image2.group(1), re.M) for name in ("Width", "Height")]
    if not size or not all(size):
        raise RuntimeError(f"{layout} gives Image2 no Width and Height")
    return tuple(int(match.group(1)) for match in size)


PLAYFIELD_WIDTH, PLAYFIELD_HEIGHT = _playfield_size()


def site_dir(variable="KESTRUNE_WEB_TEST_SITE"):
    path = os.environ.get(variable)
    if not path or not os.path.isfile(os.path.join(path, "index.html")):
        raise RuntimeError(f"{variable} must name a built site (build it with cmake --build --preset web)")
    return path


def artifacts_dir():
    """Where screenshots go: the build tree, never the sources."""
    path = os.environ.get("KESTRUNE_WEB_ARTIFACTS") or os.path.join(tempfile.gettempdir(), "kestrune-web")
    os.makedirs(path, exist_ok=True)
    return path


class _QuietHandler(SiteHandler):
    """The players' server (web.sh's), with nothing cached by the HTTP cache:
    only the service worker keeps files."""

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        self.server.requests.append(self.path)


class _CountingWriter:
    def __init__(self, out):
        self.out = out
        self.count = 0

    def write(self, data):
        self.count += len(data)
        return self.out.write(data)

    def __getattr__(self, name):
        return getattr(self.out, name)


class CountingHandler(SiteHandler):
    """Exactly web.sh's server (HTTP caching as it allows), counting what each
    response puts on the wire, headers included, into the server's sent list:
    (path, Content-Encoding or None, bytes)."""

    def setup(self):
        super().setup()
        self.wfile = _CountingWriter(self.wfile)

    def finish(self):
        super().finish()
        self.server.sent.append((getattr(self, "path", "?"), getattr(self, "content_encoding", None),
                                 self.wfile.count))

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        self.server.requests.append(getattr(self, "path", "?"))  # none where the request was unreadable


class SiteServer:
    """The site on http://127.0.0.1:<free port>/, in a thread, until stop()."""

    def __init__(self, directory, handler=_QuietHandler):
        self.httpd = make_server(directory, handler=handler)
        self.httpd.requests = []
        self.httpd.sent = []  # CountingHandler's
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.origin = f"http://127.0.0.1:{self.httpd.server_address[1]}"

    @property
    def requests(self):
        return self.httpd.requests

    @property
    def sent(self):
        return self.httpd.sent

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """Headless Chromium as root needs no sandbox and a profile of its own."""

    def __init__(self, device_scale=None, size=(1000, 700), lang=None):
        self.profile = tempfile.mkdtemp(prefix="kestrune-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for arg in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--disable-dev-shm-usage", f"--user-data-dir={self.profile}",
                    f"--window-size={size[0]},{size[1]}"):
            options.add_argument(arg)
        if device_scale is not None:
            options.add_argument(f"--force-device-scale-factor={device_scale}")
        if lang is not None:
            options.add_argument(f"--lang={lang}")
            options.add_experimental_option("prefs", {"intl.accept_languages": lang})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(30)

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    # --- the page -----------------------------------------------------------

    def open(self, url):
        self.driver.get(url)
        self.wait_for("document.querySelector('.window') && !document.querySelector('.window').hidden")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, condition, timeout=20, message=None):
        try:
            WebDriverWait(self.driver, timeout, poll_frequency=0.02).until(
                lambda d: d.execute_script(f"return !!({condition});"))
        except TimeoutException:
            raise AssertionError(message or f"timed out waiting for: {condition}") from None

    def console(self):
        """The console's messages since the last call: [(level, text)]."""
        return [(entry["level"], entry["message"]) for entry in self.driver.get_log("browser")]

    def requested_urls(self, origin):
        """Every URL asked for since the last call by a document of origin, and
        every web address asked for by anything (the browser's own chrome://
        pages aside)."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] != "Network.requestWillBeSent":
                continue
            url = message["params"]["request"]["url"]
            document = message["params"].get("documentURL", "")
            if document.startswith(origin) or url.startswith(("http:", "https:", "ws:", "wss:")):
                urls.append(url)
        return urls

    def watch_calls(self, export, log, answers=False):
        """Records each call the page makes of the program's entry point
        export (such as "_kestrune_web_key") in window[log], afresh: a list of
        [performance.now(), ...its arguments], and with answers the program's
        answer last."""
        self.js("""
            const [name, log, answers] = arguments;
            window[log] = [];
            const call = Module[name];
            const watched = (...a) => {
              const entry = [performance.now(), ...a];
              window[log].push(entry);
              const answer = call(...a);
              if (answers) entry.push(answer);
              return answer;
            };
            // emscripten's first call of an entry point puts the wasm's own
            // function in its place; the watch stays in front of it.
            Object.defineProperty(Module, name, {configurable: true, get: () => watched, set: () => {}});""",
                export, log, answers)

    def state(self):
        return self.js("return window.kestruneTest.state();")

    def seed(self, seed):
        self.js("window.kestruneTest.seed(arguments[0]);", seed)

    def presents(self):
        return self.js("return window.kestruneTest.presents.slice();")

    def menu(self, *captions):
        """Picks a menu item with the pointer: the title, then the item."""
        for caption in captions:
            item = self.js("""
                for (const el of document.querySelectorAll('.menu-title, .menu-item'))
                  if (el.firstChild && el.firstChild.textContent === arguments[0] && el.offsetParent !== null)
                    return el;
                return null;""", caption)
            if item is None:
                raise AssertionError(f"no visible menu entry '{caption}'")
            rect = self.rect(item)
            self.click_at(rect["left"] + rect["width"] / 2, rect["top"] + rect["height"] / 2)

    def faces_drawn(self, selector):
        """For each element that selector finds, in document order, the names
        of the faces its text was drawn in, as the browser's DevTools tell
        them; a text field's own text counts, which lies in its shadow tree."""
        d = self.driver
        d.execute_cdp_cmd("DOM.enable", {})
        d.execute_cdp_cmd("CSS.enable", {})
        root = d.execute_cdp_cmd("DOM.getDocument", {"depth": -1, "pierce": True})["root"]["nodeId"]
        faces = []
        for node_id in d.execute_cdp_cmd("DOM.querySelectorAll", {"nodeId": root, "selector": selector})["nodeIds"]:
            node = d.execute_cdp_cmd("DOM.describeNode", {"nodeId": node_id, "depth": -1, "pierce": True})["node"]
            if node.get("shadowRoots"):
                node_id = node["shadowRoots"][0]["children"][0]["nodeId"]
            fonts = d.execute_cdp_cmd("CSS.getPlatformFontsForNode", {"nodeId": node_id})["fonts"]
            faces.append(sorted(font["familyName"] for font in fonts))
        return faces

    def rect(self, element):
        return self.js("const r = arguments[0].getBoundingClientRect();"
                       "return {left: r.left, top: r.top, width: r.width, height: r.height};", element)

    def canvas(self):
        return self.driver.find_element(By.CSS_SELECTOR, "canvas.image:not([hidden])")

    def playfield_point(self, x, y):
        """The viewport point (CSS pixels) at the centre of playfield pixel (x, y)."""
        r = self.rect(self.canvas())
        return (r["left"] + (x + 0.5) * r["width"] / PLAYFIELD_WIDTH,
                r["top"] + (y + 0.5) * r["height"] / PLAYFIELD_HEIGHT)

    # --- a phone, by the DevTools protocol -----------------------------------

    def emulate_phone(self, width, height, ratio=3):
        """A phone's screen (CSS pixels at a device pixel ratio) with a touch
        screen: a coarse pointer. Takes effect for pages opened after it."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def touch(self, kind, x=0, y=0):
        """One touch event of one finger at viewport point (x, y): kind is
        start, move or end."""
        points = [] if kind == "end" else [{"x": x, "y": y}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touch" + kind.capitalize(), "touchPoints": points})

    # --- the pointer, as W3C actions (real pointer events) ------------------

    def actions(self):
        return ActionBuilder(self.driver, duration=0)

    def move_to(self, x, y):
        a = self.actions()
        a.pointer_action.move_to_location(int(round(x)), int(round(y)))
        a.perform()

    def click_at(self, x, y):
        a = self.actions()
        a.pointer_action.move_to_location(int(round(x)), int(round(y))).pointer_down().pointer_up()
        a.perform()

    def move_in_playfield(self, x, y):
        self.move_to(*self.playfield_point(x, y))

    def click_in_playfield(self, x, y):
        self.click_at(*self.playfield_point(x, y))

    # --- pixels ---------------------------------------------------------------

    def canvas_pixels(self):
        """The playfield's own pixels, as the page drew them: bytes RGBA, row by row."""
        data = self.js("""
            const c = arguments[0];
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let s = '';
            for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
            return btoa(s);""", self.canvas())
        return base64.b64decode(data)

    def screenshot(self, name):
        path = os.path.join(artifacts_dir(), name)
        self.driver.save_screenshot(path)
        return path

    def screenshot_png(self):
        return self.driver.get_screenshot_as_png()


def wait_until(predicate, timeout=10, interval=0.02, message="condition not met"):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(message)
        time.sleep(interval)


def decode_screenshot(browser, png, left, top, width, height):
    """The device pixels of a region of a screenshot, as RGBA bytes row by row.
    Decoded by the browser itself (createImageBitmap), in the page under test:
    the page's script is not involved, and no decoder is needed here."""
    decode = """
        const [b64, left, top, width, height, done] = arguments;
        const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
        createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                          {colorSpaceConversion: 'none', premultiplyAlpha: 'none'}).then((bitmap) => {
          const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          const context = canvas.getContext('2d');
          context.drawImage(bitmap, 0, 0);
          const d = context.getImageData(left, top, width, height).data;
          let s = '';
          for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
          done({width: bitmap.width, height: bitmap.height, pixels: btoa(s)});
        }, (error) => done({error: String(error)}));"""
    data = browser.driver.execute_async_script(decode, base64.b64encode(png).decode(), left, top, width, height)
    if "error" in data:
        raise AssertionError(f"the screenshot could not be decoded: {data['error']}")
    return data["width"], data["height"], base64.b64decode(data["pixels"])


class SitePageTest(unittest.TestCase):
    """One headless browser for the class on the test site's page, which each
    test opens afresh with the class's seed."""
    SEED = 1
    # A person's page has the system's focus; a headless browser's need not
    # (seen on a fresh machine), and without it nothing matches :focus.
    EMULATE_FOCUS = True
    # A script the page runs before its own, or None.
    BEFORE_PAGE = None

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(site_dir("KESTRUNE_WEB_TEST_SITE"))
        cls.b = Browser(size=(1000, 800))
        if cls.EMULATE_FOCUS:
            cls.b.driver.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})
        if cls.BEFORE_PAGE is not None:
            cls.b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": cls.BEFORE_PAGE})

    @classmethod
    def tearDownClass(cls):
        cls.b.quit()
        cls.server.stop()

    def setUp(self):
        self.b.open(self.server.origin + "/")
        self.b.seed(self.SEED)
