#!/usr/bin/python3
"""The web build played in headless Chromium: the main screen, a tap on PLAY, a touch drag that
moves the boy, and the profile kept across a reload.

Usage: tests/web/WebPageTest.py SITE_FOLDER [SCREENSHOT_PNG]
"""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Chromium import Chromium, Site  # noqa: E402

SITE = None
SCREENSHOT = None
# Software-rendered WebGL on a shared machine: generous, but a hung page still fails.
LOAD_SECONDS = 120


class WebPageTest(unittest.TestCase):
    def setUp(self):
        self.site = Site(SITE)
        self.addCleanup(self.site.close)

    def start_browser(self, *flags):
        browser = Chromium(extra_flags=list(flags))
        self.addCleanup(browser.close)
        return browser

    def test_plays_with_sound_and_keeps_the_profile_across_a_reload(self):
        browser = self.start_browser()
        # Level 2, past the onboarding, so the main screen waits for play; with sound, which
        # starts at the first touch.
        browser.open(self.site.url + "?level=2")
        main = browser.wait_for(lambda r: r.get("frames", 0) > 2 and "play" in r, LOAD_SECONDS,
                                "the main screen with its PLAY button was not drawn")
        self.assertEqual(main["level"], 2)
        self.assertEqual(main["session"], 0, "no round starts before the tap")
        self.assertFalse(browser.evaluate(
            "getComputedStyle(document.getElementById('cover')).display !== 'none'"),
            "the loading cover still hides the game")
        png = browser.screenshot(SCREENSHOT)
        # The loading cover has a handful of colours; the drawn island, sea, sky and UI many.
        self.assertGreater(browser.colour_count(png), 200, "the canvas looks blank")

        browser.tap_canvas(*main["play"])
        playing = browser.wait_for(lambda r: r.get("session") == 1, 30,
                                   "a tap on PLAY did not start a round")

        # A finger held and dragged to one side turns and slides the boy.
        start = playing["boy"]
        browser.touch("touchStart", 195, 520)
        for step in range(1, 21):
            browser.touch("touchMove", 195 + step * 8, 520)
        moved = browser.wait_for(
            lambda r: abs(r["boy"][0] - start[0]) > 0.3 or abs(r["boy"][2] - start[2]) > 0.3, 15,
            "the touch drag did not move the boy from %s" % start)
        browser.touch("touchEnd")
        self.assertNotEqual(moved["boy"], start)
        self.assertTrue(browser.evaluate("Module.SDL2 && Module.SDL2.audioContext && "
                                         "Module.SDL2.audioContext.state === 'running'"),
                        "the sound did not start at the first touch")
        self.assertFalse(browser.errors, "the page reported %d errors while it played, first %s" %
                         (len(browser.errors), browser.errors[:2]))

        # The profile went to IndexedDB: a plain reload starts on the saved level, past the
        # onboarding, with the round counted.
        browser.open(self.site.url)
        again = browser.wait_for(lambda r: r.get("frames", 0) > 2 and "play" in r, LOAD_SECONDS,
                                 "the reloaded page showed no main screen")
        self.assertEqual(again["level"], 2, "the reload lost the profile's level")
        self.assertEqual(again["session"], 1, "the reload lost the round played")

    def test_autoplay_passes_level_one_onto_the_new_characters_reveal(self):
        browser = self.start_browser()
        browser.open(self.site.url + "?level=1&autoplay")
        # The level's round plays at the browser's pace; the bot lets go once it is passed.
        reveal = browser.wait_for(lambda r: "sceneView" in r, LOAD_SECONDS + 180,
                                  "the passed level showed no new character")
        # Its stage turns in on the reveal before it holds still.
        time.sleep(1.5)
        stage = browser.page_rect(reveal["sceneView"])
        browser.screenshot(os.path.join(os.path.dirname(SCREENSHOT), "browser-reveal.png"))
        png = browser.screenshot(None, clip=stage)
        # An empty stage is its backdrop and the glow behind the plate: a few dozen colours. The
        # character, his bat and the plate, shaded, bring hundreds.
        self.assertGreater(browser.colour_count(png), 100, "the new character was not drawn")
        self.assertFalse(browser.errors, browser.errors[:2])

    def test_a_browser_without_webgl2_is_told_so(self):
        browser = self.start_browser("--disable-webgl2")
        browser.open(self.site.url)
        message = browser.evaluate_until(
            "document.getElementById('status').textContent", lambda text: "WebGL 2" in text, 30)
        self.assertIn("needs WebGL 2", message)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    SITE = os.path.abspath(sys.argv[1])
    SCREENSHOT = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                                 os.path.join(SITE, "..", "browser-test.png"))
    if not os.path.isfile(os.path.join(SITE, "cove.wasm")):
        sys.exit("no web build in %s: run scripts/web --build" % SITE)
    unittest.main(argv=sys.argv[:1], verbosity=2)
