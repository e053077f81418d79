"""The back-end contract in the page: the table of cases of tests/contract,
the same the headless and Qt back-ends run, built with the web back-end into
a page of its own. The program runs the table as it starts; this test opens
the page, waits for the outcome and reports each case by its name."""
import unittest

from browser import Browser, SiteServer, site_dir


class WebBackendContractTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(site_dir("KESTRUNE_WEB_CONTRACT_SITE"))
        cls.browser = Browser(size=(1000, 700))
        try:
            cls.browser.driver.get(cls.server.origin + "/")
            cls.browser.wait_for("window.kestruneContract && window.kestruneContract.done", timeout=120,
                                 message="the contract's cases never finished in the page")
            cls.results = cls.browser.js("return window.kestruneContract.results;")
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()

    def test_every_case_of_the_table_holds(self):
        self.assertTrue(self.results, "the page ran no case")
        for result in self.results:
            with self.subTest(result["name"]):
                self.assertTrue(result["passed"], result["message"])


if __name__ == "__main__":
    unittest.main()
