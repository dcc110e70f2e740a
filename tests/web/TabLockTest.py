#!/usr/bin/python3
"""Two tabs of the web build in one headless Chromium: the second waits behind "The game is open
in another tab" until its button takes the game over, then starts on what the first saved; the
first stops saving and says so.

Usage: tests/web/TabLockTest.py SITE_FOLDER
"""

import json
import os
import sys
import unittest
import urllib.parse
import urllib.request

import websocket

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Chromium import PROFILE, Chromium, Site  # noqa: E402

SITE = None
LOAD_SECONDS = 120


class OtherTab(Chromium):
    """A second tab of a running Chromium, opened at `url` and driven like the first."""

    def __init__(self, browser, url):
        with open(os.path.join(browser.profile, "DevToolsActivePort")) as file:
            port = file.readline().strip()
        request = urllib.request.Request(
            "http://127.0.0.1:%s/json/new?%s" % (port, urllib.parse.quote(url, safe="")),
            method="PUT")
        target = json.load(urllib.request.urlopen(request, timeout=30))
        self.next_id = 0
        self.console = []
        self.errors = []
        self.socket = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=180)
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Log.enable")

    def close(self):
        self.socket.close()


class TabLockTest(unittest.TestCase):
    def setUp(self):
        self.site = Site(SITE)
        self.addCleanup(self.site.close)
        self.browser = Chromium()
        self.addCleanup(self.browser.close)

    def notice(self, tab, words):
        return tab.evaluate_until(
            "(document.getElementById('cove-tab-notice') || {}).textContent || ''",
            lambda text: words in text, 30)

    def test_a_second_tab_takes_the_game_over_and_the_first_stops_saving(self):
        first = self.browser
        first.open(self.site.url + "?level=2&mute")
        main = first.wait_for(lambda r: r.get("frames", 0) > 2 and "play" in r, LOAD_SECONDS,
                              "the first tab showed no main screen")
        first.tap_canvas(*main["play"])
        first.wait_for(lambda r: r.get("session") == 1, 30, "a tap on PLAY started no round")
        first.stored(PROFILE, lambda text: '"session":1' in text)

        second = OtherTab(first, self.site.url + "?mute")
        self.addCleanup(second.close)
        self.assertIn("The game is open in another tab", self.notice(second, "another tab"))
        self.assertFalse(second.evaluate("typeof Module === 'object' && !!Module.calledRun"),
                         "the second tab started the game beside the first")

        second.evaluate("document.getElementById('cove-take-over').click()")
        taken = second.wait_for(lambda r: r.get("frames", 0) > 2 and "play" in r, LOAD_SECONDS,
                                "the tab that took over showed no main screen")
        self.assertEqual((taken["level"], taken["session"]), (2, 1),
                         "the tab that took over did not start on what the first saved")
        self.assertIn("not being saved", self.notice(first, "not being saved"))

        # Each tab saves a file of its own the way the game saves: only the holder's is kept.
        for tab, name in ((first, "from-first-tab"), (second, "from-second-tab")):
            tab.evaluate("FS.writeFile('/data/%s', '%s'); Module.coveSaveData(); true" %
                         (name, name))
        second.stored("/data/from-second-tab", lambda text: text == "from-second-tab")
        self.assertEqual(second.stored("/data/from-first-tab", lambda text: True), "",
                         "the first tab saved after it lost the game")
        for tab in (first, second):
            self.assertFalse(tab.errors, tab.errors[:2])


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    SITE = os.path.abspath(sys.argv[1])
    if not os.path.isfile(os.path.join(SITE, "cove.wasm")):
        sys.exit("no web build in %s: run scripts/web --build" % SITE)
    unittest.main(argv=sys.argv[:1], verbosity=2)
