"""The back-end contract in the page: the table of cases of tests/contract,
the same the headless and Qt back-ends run, built with the web back-end into
a page of its own. The program runs the table as it starts; this test opens
the page, does the clicks and key presses the table asks for with the
browser's own input (the page's script cannot make trusted events), waits for
the outcome and reports each case by its name."""
import time
import unittest

from selenium.webdriver.common.keys import Keys

from browser import Browser, SiteServer, site_dir

# The keys the table presses, by their places' names in the settings
# (controls/KeyPlace.cpp), as a US keyboard has them: letters go as small
# letters, digits as digits.
NAMED_KEYS = {"Tab": Keys.TAB, "Enter": Keys.ENTER, "Pause": Keys.PAUSE, "Escape": Keys.ESCAPE,
              "Space": Keys.SPACE, "Left": Keys.ARROW_LEFT, "Up": Keys.ARROW_UP, "Right": Keys.ARROW_RIGHT,
              "Down": Keys.ARROW_DOWN, "F2": Keys.F2, "F12": Keys.F12}


def key_of(place):
    if place in NAMED_KEYS:
        return NAMED_KEYS[place]
    if len(place) == 1 and (place.isdigit() or "A" <= place <= "Z"):
        return place.lower()
    raise ValueError(f"no key for the place {place!r}")


def serve(browser, request):
    """Does what the page asked for; returns what went wrong, or ''."""
    try:
        a = browser.actions()
        if request["kind"] == "click":
            a.pointer_action.move_to_location(int(round(request["x"])), int(round(request["y"])))
            a.pointer_action.pointer_down().pointer_up()
        elif request["kind"] == "key":
            key = key_of(request["place"])
            if request["shift"]:
                a.key_action.key_down(Keys.SHIFT)
            a.key_action.key_down(key).key_up(key)
            if request["shift"]:
                a.key_action.key_up(Keys.SHIFT)
        else:
            return f"no such request: {request['kind']}"
        a.perform()
        return ""
    except Exception as error:  # told to the case that asked, which fails with it
        return f"{type(error).__name__}: {error}"


class WebBackendContractTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(site_dir("KESTRUNE_WEB_CONTRACT_SITE"))
        cls.browser = Browser(size=(1000, 700))
        # Key events go to the focused element only while the page has the
        # system's focus, which a headless browser's need not have.
        cls.browser.driver.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})
        try:
            cls.browser.driver.get(cls.server.origin + "/")
            deadline = time.monotonic() + 180
            while True:
                asked = cls.browser.js("const c = window.kestruneContract;"
                                       "return c ? {done: c.done, request: c.request} : null;")
                if asked and asked["done"]:
                    break
                if asked and asked["request"]:
                    problem = serve(cls.browser, asked["request"])
                    # Answered only if it is still the request served: the
                    # events may already have let the program ask the next.
                    cls.browser.js("const c = window.kestruneContract, answer = c.answer;"
                                   "if (!c.request || c.request.serial !== arguments[1]) return;"
                                   "c.request = null; c.answer = null; answer(arguments[0]);",
                                   problem, asked["request"]["serial"])
                elif time.monotonic() > deadline:
                    raise AssertionError("the contract's cases never finished in the page")
                else:
                    time.sleep(0.01)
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
                if result.get("skipped"):
                    self.skipTest(result["message"])
                self.assertTrue(result["passed"], result["message"])


if __name__ == "__main__":
    unittest.main()
