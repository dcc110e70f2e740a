#!/usr/bin/python3
"""The playtest report in headless Chromium: cove stats --html over the data folders of 20 bot
runs (mixed players and seeds) writes one page under 300 KB, opened from a file on disk, that
loads nothing else and draws its funnel and per-level charts.

Usage: tests/web/StatsReportTest.py COVE_PROGRAM [SCREENSHOT_PNG]
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Chromium import Chromium  # noqa: E402

COVE = None
SCREENSHOT = None
# The designers' budget for a report of a playtest of 20.
MOST_BYTES = 300 * 1024
CHARTS = ["funnel", "first-try", "round-time", "losses", "power-ups", "ads"]


def bot_runs(folder):
    """20 data folders: skilled, mashing and idle players on seeds and levels of their own."""
    folders = []
    for run in range(20):
        player = ["skilled", "mash", "skilled", "idle"][run % 4]
        data = os.path.join(folder, "player-%02d" % run)
        command = [COVE, "--headless", "--autoplay", "--bot", player, "--seed", str(run + 1),
                   "--levels", str(2 + run % 3), "--data-dir", data]
        if run % 5 == 4:
            command += ["--level", str(10 + run)]
        subprocess.run(command, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=300)
        folders.append(data)
    return folders


class StatsReportTest(unittest.TestCase):
    def test_the_report_of_twenty_players_draws_its_charts_from_a_file(self):
        folder = tempfile.mkdtemp(prefix="cove-report-")
        self.addCleanup(shutil.rmtree, folder, True)
        page = os.path.join(folder, "report.html")
        stats = subprocess.run([COVE, "stats", "--html", page] + bot_runs(folder),
                               capture_output=True, text=True, timeout=120)
        self.assertEqual(stats.returncode, 0, stats.stderr)
        self.assertLess(os.path.getsize(page), MOST_BYTES)

        browser = Chromium(width=780, height=1200)
        self.addCleanup(browser.close)
        browser.open("file://" + page)
        browser.evaluate_until("document.readyState", lambda state: state == "complete", 30)
        drawn = browser.evaluate(
            "JSON.stringify(Array.from(document.querySelectorAll('svg.chart')).map(function (s) {"
            " var bars = Array.from(s.querySelectorAll('rect.bar')).filter(function (r) {"
            "  var box = r.getBoundingClientRect(); return box.width > 0 && box.height > 0; });"
            " return [s.id, bars.length, s.getBoundingClientRect().height]; }))")
        charts = {name: (bars, height) for name, bars, height in json.loads(drawn)}
        for name in CHARTS:
            self.assertIn(name, charts, "the %s chart is missing" % name)
            self.assertGreater(charts[name][1], 0, "the %s chart drew no bars" % name)
        self.assertGreater(charts["funnel"][1], 3, "the funnel has a bar per level reached")
        self.assertEqual(browser.evaluate("performance.getEntriesByType('resource').length"), 0,
                         "the page loaded something besides itself")
        self.assertGreater(browser.evaluate("document.querySelectorAll('table tr').length"), 4)

        size = browser.evaluate(
            "[document.documentElement.scrollWidth, document.documentElement.scrollHeight]")
        shot = browser.call("Page.captureScreenshot", format="png", captureBeyondViewport=True,
                            clip={"x": 0, "y": 0, "width": size[0], "height": min(size[1], 4000),
                                  "scale": 1})
        with open(SCREENSHOT, "wb") as file:
            file.write(base64.b64decode(shot["data"]))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    COVE = os.path.abspath(sys.argv[1])
    SCREENSHOT = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "stats-report.png")
    unittest.main(argv=sys.argv[:1], verbosity=2)
