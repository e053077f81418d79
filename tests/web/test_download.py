"""What a player downloads, counted by the server in bytes sent on the wire
(headers included; the browser's own network log agrees for the page's
requests), through the server web.sh runs: the first visit, the
service worker's own fetches included, stays small because the text and the
wasm go out compressed; the second visit comes from the worker's cache, and
only the worker's own update check reaches the server."""
import json
import sys
import time
import unittest

from browser import Browser, CountingHandler, SiteServer, site_dir

# About 243,000 now (the font alone is 84,000, the wasm 104,000 over Brotli,
# some 25,000 of it the Controls window, the key tables and their words):
# room for small changes, none for the program to grow back by what Asyncify
# and the file system cost it.
FIRST_VISIT_LIMIT = 250_000
# The worker's update check: sw.js compressed, or a Not Modified, with headers.
SECOND_VISIT_LIMIT = 2_000


class DownloadTest(unittest.TestCase):
    def setUp(self):
        self.server = SiteServer(site_dir("KESTRUNE_WEB_SITE"), handler=CountingHandler)
        self.b = Browser()

    def tearDown(self):
        self.b.quit()
        self.server.stop()

    def settled_responses(self):
        """The responses since the last call, once the server has been quiet a while."""
        sent = self.server.sent
        seen, quiet_since, deadline = -1, time.monotonic(), time.monotonic() + 30
        while time.monotonic() - quiet_since < 2 and time.monotonic() < deadline:
            if len(sent) != seen:
                seen, quiet_since = len(sent), time.monotonic()
            time.sleep(0.1)
        taken = sent[:]
        del sent[:len(taken)]
        return taken

    def page_responses(self):
        """The page's own responses as the browser's network log saw them
        (the worker's fetches are not in it): {path: (Content-Encoding,
        bytes received, headers included)}."""
        paths, encodings, received = {}, {}, {}
        for entry in self.b.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            params = message["params"]
            if message["method"] == "Network.responseReceived":
                url = params["response"]["url"]
                if url.startswith(self.server.origin):
                    paths[params["requestId"]] = url[len(self.server.origin):]
                    headers = {k.lower(): v for k, v in params["response"]["headers"].items()}
                    encodings[params["requestId"]] = headers.get("content-encoding")
            elif message["method"] == "Network.loadingFinished":
                received[params["requestId"]] = params["encodedDataLength"]
        return {path: (encodings[request], received.get(request, 0)) for request, path in paths.items()}

    def test_first_visit_is_small_and_the_second_only_checks_the_worker(self):
        origin = self.server.origin
        self.b.open(origin + "/")
        self.b.driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]());")
        first = self.settled_responses()
        first_bytes = sum(count for _, _, count in first)
        paths = {path for path, _, _ in first}
        # Everything the page and its worker need went out, and once each.
        for needed in ("/", "/kestrune.wasm", "/kestrune.js", "/js/page.js", "/sw.js", "/fonts/KestruneGothic.woff2"):
            self.assertIn(needed, paths)
        self.assertLessEqual(first_bytes, FIRST_VISIT_LIMIT, sorted(first))
        # The browser took the compressed wasm and script, and its own count
        # of the bytes agrees with the server's.
        seen = self.page_responses()
        sent = {path: count for path, _, count in first}
        for path in ("/kestrune.wasm", "/kestrune.js", "/js/page.js"):
            with self.subTest(path=path):
                encoding, received = seen[path]
                self.assertEqual(encoding, "br")
                self.assertAlmostEqual(received, sent[path], delta=sent[path] // 50)

        self.b.open(origin + "/")
        self.assertTrue(self.b.js("return navigator.serviceWorker.controller !== null;"))
        second = self.settled_responses()
        second_bytes = sum(count for _, _, count in second)
        self.assertEqual({path for path, _, _ in second} - {"/sw.js"}, set(), second)
        self.assertLessEqual(second_bytes, SECOND_VISIT_LIMIT, second)

        print(f"\nfirst visit: {first_bytes} bytes in {len(first)} responses; "
              f"second visit: {second_bytes} bytes in {len(second)}", file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
