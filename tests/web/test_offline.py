"""Offline play: after a first visit the service worker has kept every file
of the game, so with the server gone a reload still plays."""
import json
import os
import unittest

from browser import Browser, SiteServer, site_dir


class OfflineTest(unittest.TestCase):
    def setUp(self):
        self.server = SiteServer(site_dir("KESTRUNE_WEB_TEST_SITE"))
        self.b = Browser(size=(1000, 800))

    def tearDown(self):
        self.b.quit()
        self.server.stop()

    def test_reload_after_first_visit_plays_without_the_server(self):
        origin = self.server.origin
        self.b.open(origin + "/")
        # The worker has installed (its cache filled) and controls the page.
        self.b.driver.execute_async_script(
            "navigator.serviceWorker.ready.then(() => arguments[0]());")
        self.b.driver.refresh()
        self.b.wait_for("navigator.serviceWorker.controller !== null")
        self.b.wait_for("document.querySelector('.window') && !document.querySelector('.window').hidden")
        self.server.stop()
        self.server = SiteServer(site_dir("KESTRUNE_WEB_TEST_SITE"))  # tearDown's, elsewhere

        self.b.driver.refresh()
        self.b.wait_for("document.querySelector('.window') && !document.querySelector('.window').hidden")
        self.b.menu("Game", "Start")
        self.b.wait_for("window.kestruneTest.presents.length > 5")
        # The help and the font come from the cache too.
        self.b.menu("Help")
        self.b.wait_for("document.querySelector('.help-body section')")
        self.assertTrue(self.b.driver.execute_async_script(
            "document.fonts.load('13px \"Kestrune Gothic\"', 'あ').then((f) => arguments[0](f.length > 0));"))
        severe = [e for e in self.b.console() if e[0] == "SEVERE"]
        self.assertEqual(severe, [])

    def test_worker_keeps_every_file_of_the_site(self):
        site = site_dir("KESTRUNE_WEB_TEST_SITE")
        with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
            worker = f.read()
        start = worker.index("const FILES = ") + len("const FILES = ")
        listed = json.loads(worker[start:worker.index(";\n", start)])
        on_disk = {os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
                   for root, _, names in os.walk(site) for name in names} - {"sw.js"}
        # The compressed copies are the same files: the worker asks for the
        # plain names and the server picks the encoding.
        plain = {name for name in on_disk if not name.endswith((".gz", ".br"))}
        self.assertEqual(set(listed) - {"./"}, plain)


if __name__ == "__main__":
    unittest.main()
