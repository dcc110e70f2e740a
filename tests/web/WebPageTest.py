#!/usr/bin/python3
"""The web build played in headless Chromium at a phone's size, pixel ratio and touch: the main
screen, a round with sound, a touch drag that moves the boy, the profile kept across a reload;
the bot's level passed onto the new character's reveal; and the page as an installed phone game:
installable, inside the safe area, held through a lost WebGL context and a phone turned
sideways, playing offline; a save the browser refuses, told to the player.

Usage: tests/web/WebPageTest.py SITE_FOLDER [SCREENSHOT_PNG]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Chromium import PROFILE, Chromium, Site  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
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

    def build_again(self, version):
        """The site built again over the same game by the build's own step, with a version of its
        own, in a folder of the test's."""
        folder = tempfile.mkdtemp(prefix="cove-site-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copytree(SITE, folder, dirs_exist_ok=True)
        web = os.path.join(ROOT, "web")
        subprocess.run(["cmake", "-DSITE=" + folder, "-DTEMPLATES=" + web, "-DVERSION=" + version,
                        "-P", os.path.join(web, "Site.cmake")], check=True)
        return folder

    def start_main_screen(self, browser, query, what):
        browser.open(self.site.url + query)
        return browser.wait_for(lambda r: r.get("frames", 0) > 2 and "play" in r, LOAD_SECONDS,
                                what)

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
        # The vibrator, recorded: the bot's hits buzz it, the game's vibration switch being on.
        browser.call("Page.addScriptToEvaluateOnNewDocument", source="""
            window.buzzes = [];
            navigator.vibrate = function (ms) { buzzes.push(ms); return true; };""")
        browser.open(self.site.url + "?level=1&autoplay")
        # A key the game has no use for lets the page play sound, as a player's first touch
        # does, so the whole round plays with sound on.
        browser.evaluate_until("!!(Module.SDL2 && Module.SDL2.audioContext)", bool, LOAD_SECONDS)
        for kind in ("keyDown", "keyUp"):
            browser.call("Input.dispatchKeyEvent", type=kind, key="a", code="KeyA",
                         windowsVirtualKeyCode=65)
        browser.evaluate_until("Module.SDL2.audioContext.state", lambda state: state == "running",
                               10)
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
        # Around the character lies the card the stage was drawn over, not the black of a
        # backdrop that failed to copy.
        self.assertLess(browser.black_share(png), 0.1, "the stage lost the card behind it")
        self.assertGreater(browser.evaluate("buzzes.length"), 0, "no hit vibrated the phone")
        self.assertEqual(browser.evaluate("Module.SDL2.audioContext.state"), "running")
        self.assertFalse(browser.errors, browser.errors[:2])

    def test_an_installed_phone_game_survives_what_phones_do_to_it(self):
        browser = self.start_browser()
        # The browser's wake lock, recorded: headless Chromium has no screen to keep on.
        browser.call("Page.addScriptToEvaluateOnNewDocument", source="""
            window.wakeLocks = [];
            Object.defineProperty(navigator, 'wakeLock', {value: {request: function (type) {
              var sentinel = new EventTarget();
              sentinel.release = function () {
                wakeLocks.push('released'); sentinel.dispatchEvent(new Event('release'));
                return Promise.resolve(); };
              wakeLocks.push(type);
              return Promise.resolve(sentinel); }}});""")
        browser.open(self.site.url + "?level=2&mute")
        browser.wait_for(lambda r: r.get("frames", 0) > 2, LOAD_SECONDS, "the game drew no frame")
        # Installable: the manifest, its icons and the worker pass the browser's own check.
        browser.evaluate_until("navigator.serviceWorker.ready.then(function () {"
                               " return !!navigator.serviceWorker.controller; })", bool, 60)
        self.assertEqual(browser.call("Page.getInstallabilityErrors")["installabilityErrors"], [])

        # A new build on the site: opened again, the game is the build the worker holds, whole,
        # while the page asks the site for a newer one, which a worker of its own keeps until the
        # next start. This time the bot plays level 2 from the first frame on.
        held = browser.evaluate("siteVersion")
        newer = "newer-than-" + held
        self.site.serve(self.build_again(newer))
        browser.open(self.site.url + "?level=2&mute&autoplay")
        first = browser.wait_for(lambda r: r.get("frames", 0) > 2, LOAD_SECONDS,
                                 "the held build drew no frame")
        self.assertEqual(browser.evaluate("siteVersion"), held)
        self.assertLessEqual(first["canvas"][0], 390 * 2, "drawn above a pixel ratio of 2")

        # A notch and a home bar: the canvas keeps out of them, and the game's screen shrinks.
        browser.call("Emulation.setSafeAreaInsetsOverride",
                     insets={"top": 47, "bottom": 34, "left": 0, "right": 0})
        inset = browser.wait_for(lambda r: r["canvas"][1] < first["canvas"][1], 10,
                                 "the game's screen did not leave the safe-area insets")
        box = browser.evaluate("(function () { var r = document.getElementById('canvas')"
                               ".getBoundingClientRect(); return [r.top, r.bottom]; })()")
        self.assertGreaterEqual(box[0], 47)
        self.assertLessEqual(box[1], 844 - 34)
        self.assertEqual(inset["canvas"][1], round((844 - 47 - 34) * 2))

        browser.wait_for(lambda r: r.get("session") == 1, 30, "the bot started no round")
        browser.evaluate_until("wakeLocks.join()", lambda locks: locks == "screen", 10)
        # Well into the round: a score, and its second zone.
        browser.wait_for(lambda r: r["zone"] >= 1 and r["score"] > 0, 90,
                         "the bot's round reached no second zone")

        # The context lost mid-round: the round pauses and waits; back with the context, every
        # GPU resource made again, it is still paused, its score and zone kept.
        browser.evaluate("window.loser = document.getElementById('canvas').getContext('webgl2')"
                         ".getExtension('WEBGL_lose_context'); loser.loseContext(); 0")
        lost = browser.wait_for(lambda r: r["contextsLost"] == 1 and r["paused"], 10,
                                "the lost context did not pause the round")
        self.assertFalse(lost["inFront"])
        time.sleep(1)
        self.assertEqual(browser.report()["frames"], lost["frames"], "frames drawn without a context")
        browser.evaluate("loser.restoreContext(); 0")
        back = browser.wait_for(lambda r: r["contextsRestored"] == 1 and r["frames"] >
                                lost["frames"] + 5 and "resume" in r, 30,
                                "the game did not come back with its context")
        self.assertTrue(back["paused"])
        self.assertEqual((back["session"], back["score"], back["zone"]),
                         (lost["session"], lost["score"], lost["zone"]))
        # A tap inside the insets reaches the button under it.
        browser.tap_canvas(*back["resume"])
        browser.wait_for(lambda r: not r["paused"], 15, "RESUME did not take the round back up")
        png = browser.screenshot(None)
        self.assertGreater(browser.colour_count(png), 200, "the restored canvas looks blank")
        # The round goes on from where it was: the bot scores on in the same round.
        browser.wait_for(lambda r: r["session"] == lost["session"] and r["score"] > lost["score"],
                         30, "the resumed round did not go on")

        # Turned sideways: the game waits and asks to be held upright; upright, it is back.
        browser.call("Emulation.setDeviceMetricsOverride", width=844, height=390,
                     deviceScaleFactor=3, mobile=True)
        browser.wait_for(lambda r: not r["inFront"] and r["paused"], 10,
                         "a phone turned sideways did not pause the round")
        self.assertTrue(browser.evaluate(
            "getComputedStyle(document.getElementById('upright')).display !== 'none'"))
        browser.call("Emulation.setDeviceMetricsOverride", width=390, height=844,
                     deviceScaleFactor=3, mobile=True)
        browser.wait_for(lambda r: r["inFront"], 10, "upright again, the game stayed held")

        # The new build is kept, and waits: the game running all along is the held build.
        browser.evaluate_until("navigator.serviceWorker.getRegistration().then(function (r) {"
                               " return !!(r && r.waiting); })", bool, 90)
        self.assertEqual(browser.evaluate("siteVersion"), held, "the running game was switched")
        played = browser.report()
        # The next start runs the new build from its own cache; the old build's cache is gone.
        browser.open(self.site.url + "?mute")
        browser.evaluate_until("siteVersion", lambda version: version == newer, LOAD_SECONDS)
        self.assertEqual(browser.evaluate("caches.keys()"), ["cannonball-cove-" + newer])

        # Offline, the page comes from the worker's cache: it starts the new build on the saved
        # profile and plays a round. The site's server stops too, as the browser's offline mode
        # leaves the worker's own requests alone.
        url = self.site.url
        self.site.close()
        browser.call("Network.enable")
        browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        browser.open(url + "?mute")
        offline = browser.wait_for(lambda r: r.get("frames", 0) > 2 and "play" in r,
                                   LOAD_SECONDS, "offline, the page did not start the game")
        self.assertEqual((offline["session"], browser.evaluate("siteVersion")),
                         (played["session"], newer))
        self.assertEqual(browser.evaluate(
            "fetch('not-in-the-cache.txt').then(function () { return 'reached'; },"
            " function () { return 'offline'; })"), "offline", "the site could still be reached")
        browser.tap_canvas(*offline["play"])
        browser.wait_for(lambda r: r["session"] == played["session"] + 1 and
                         r["frames"] > offline["frames"] + 30, 30, "offline, no round played")
        self.assertFalse(browser.errors, browser.errors[:2])

    def test_a_save_the_browser_refuses_is_told_to_the_player_and_kept_for_later(self):
        browser = self.start_browser()
        # Storage as full as a phone's can be: the browser refuses every write of the site's,
        # from the start at level 2 on.
        browser.call("Storage.overrideQuotaForOrigin", origin=self.site.origin, quotaSize=1)
        browser.open(self.site.url + "?level=2&mute")
        main = browser.wait_for(lambda r: "play" in r and r["notSavedNotice"], LOAD_SECONDS,
                                "the refused save did not tell the player")
        self.assertGreater(main["failedSaves"], 0)
        self.assertEqual(browser.stored(PROFILE, lambda text: True), "",
                         "the refused save reached the browser's storage after all")
        # With room again, the next save (the round counted at PLAY) keeps all the refused one
        # held.
        browser.call("Storage.overrideQuotaForOrigin", origin=self.site.origin)
        browser.tap_canvas(*main["play"])
        saved = browser.stored(PROFILE, lambda text: '"session":1' in text)
        self.assertIn('"level":2', saved)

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
