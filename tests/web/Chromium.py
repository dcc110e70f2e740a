"""Debian's Chromium, headless, driven through the DevTools protocol.

WebGL 2 draws through SwiftShader, Chromium's software renderer, so no GPU is needed. The page
is served from this process on the loopback address only.
"""

import base64
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"
# The player's profile in the page's data folder.
PROFILE = "/data/cannonball-cove/data/USER_DATA.json"
# Lines the page goes on after that still tell of a fault: the game's own errors (an OpenGL
# error among them), the browser's WebGL errors, which name the call, and two copies between
# the data folder and IndexedDB at once, which can race.
FAULT = re.compile(r"^error: |\bGL_INVALID_|WebGL: INVALID_|FS\.syncfs operations in flight")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def end_headers(self):
        # Every load of the page fetches the build as it is now.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Site:
    """Serves a folder on 127.0.0.1 at a free port."""

    def __init__(self, folder):
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), None)
        self.serve(folder)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.origin = self.url.rstrip("/")
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def serve(self, folder):
        """From the next request on, the site is this folder (a new build at the same address)."""
        self.server.RequestHandlerClass = functools.partial(QuietHandler, directory=folder)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Chromium:
    """One headless Chromium with one page, at a phone's portrait size and pixel ratio, with
    touch."""

    def __init__(self, width=390, height=844, pixel_ratio=3, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="cove-browser-")
        command = [
            CHROMIUM, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
            "--window-size=%d,%d" % (width, height), "--no-first-run",
            "--no-default-browser-check", "--mute-audio", "--disable-background-networking",
            "--disable-renderer-backgrounding", "--disable-background-timer-throttling",
            *extra_flags, "about:blank",
        ]
        # Chromium's sandbox refuses to start as root.
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.next_id = 0
        self.console = []
        # What went wrong in the page: uncaught exceptions, console errors and the faults above.
        self.errors = []
        self.socket = websocket.create_connection(self._page_socket(), timeout=180)
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Log.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=pixel_ratio, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)

    def _page_socket(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        # A loaded machine starts a browser slowly.
        until = time.monotonic() + 120
        while time.monotonic() < until:
            if self.process.poll() is not None:
                raise RuntimeError("chromium exited with %d" % self.process.returncode)
            if os.path.exists(port_file):
                with open(port_file) as file:
                    port = file.readline().strip()
                if port:
                    targets = json.load(urllib.request.urlopen(
                        "http://127.0.0.1:%s/json/list" % port, timeout=10))
                    pages = [t for t in targets if t.get("type") == "page"]
                    if pages:
                        return pages[0]["webSocketDebuggerUrl"]
            time.sleep(0.1)
        raise RuntimeError("chromium opened no DevTools port")

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, **params):
        """Sends one command and returns its result; events on the way are kept or dropped."""
        self.next_id += 1
        ask = self.next_id
        self.socket.send(json.dumps({"id": ask, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == ask:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if message.get("method") == "Runtime.consoleAPICalled":
                args = message["params"].get("args", [])
                line = " ".join(str(a.get("value", "")) for a in args)
                self.console.append(line)
                if message["params"].get("type") == "error" or FAULT.search(line):
                    self.errors.append(line)
            elif message.get("method") == "Log.entryAdded":
                # The browser's own messages: WebGL's among them.
                entry = message["params"]["entry"]
                line = "%s: %s" % (entry.get("source"), entry.get("text"))
                self.console.append(line)
                if FAULT.search(entry.get("text", "")):
                    self.errors.append(line)
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                thrown = details.get("exception", {}).get("description", details.get("text"))
                self.console.append("uncaught: %s" % thrown)
                self.errors.append("uncaught: %s" % thrown)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def evaluate_until(self, expression, done, timeout):
        """Evaluates until done(value) holds; returns that value."""
        until = time.monotonic() + timeout
        value = None
        while time.monotonic() < until:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None  # the page is between documents
            if value is not None and done(value):
                return value
            time.sleep(0.1)
        raise AssertionError("%s stayed %r for %d s" % (expression, value, timeout))

    def open(self, url):
        """Navigates; returns once the new document has taken the old one's place, so nothing
        read after it comes from the page that was left."""
        try:
            self.evaluate("window.coveLeftBehind = true")
        except RuntimeError:
            pass  # no document yet, or one between documents
        self.call("Page.navigate", url=url)
        self.evaluate_until("typeof coveLeftBehind === 'undefined'", bool, 60)

    # What the browser's storage holds of a file of the game's data folder, read straight from
    # its IndexedDB ('' when the file is not there).
    STORED = ("new Promise(function (done) {"
              " var open = indexedDB.open('/data');"
              " open.onerror = function () { done(''); };"
              " open.onsuccess = function () {"
              "  var db = open.result;"
              "  if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done(''); return; }"
              "  var get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('%s');"
              "  get.onerror = function () { db.close(); done(''); };"
              "  get.onsuccess = function () {"
              "   var file = get.result; db.close();"
              "   done(file && file.contents ? new TextDecoder().decode(file.contents) : '');"
              "  }; }; })")

    def stored(self, path, done):
        """The stored text of the data folder's file at path once done(text) holds."""
        return self.evaluate_until(self.STORED % path, done, 30)

    def report(self):
        """What the game reports of itself, or None before it runs."""
        text = self.evaluate(
            "typeof Module === 'object' && Module.calledRun ? "
            "Module.ccall('cove_report', 'string', [], []) : null")
        return json.loads(text) if text else None

    def wait_for(self, done, timeout, what):
        """Polls the game's report until done(report) holds; returns that report."""
        until = time.monotonic() + timeout
        report = None
        while time.monotonic() < until:
            try:
                report = self.report()
            except RuntimeError:
                report = None  # the page is between documents
            if report and done(report):
                return report
            time.sleep(0.1)
        raise AssertionError("%s within %d s; last report %s; console: %s" %
                             (what, timeout, report, self.console[-10:]))

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        time.sleep(0.1)
        self.touch("touchEnd")

    def page_point(self, x, y):
        """Canvas pixels (from the top left, as the game reports them) to page points."""
        return self.evaluate(
            "(function () { var c = document.getElementById('canvas');"
            " var r = c.getBoundingClientRect();"
            " return [r.left + %f * r.width / c.width, r.top + %f * r.height / c.height]; })()"
            % (x, y))

    def page_rect(self, rect):
        """A canvas rectangle (x, y, width, height from the top left) in page points."""
        x, y = self.page_point(rect[0], rect[1])
        right, bottom = self.page_point(rect[0] + rect[2], rect[1] + rect[3])
        return [x, y, right - x, bottom - y]

    def tap_canvas(self, x, y):
        self.tap(*self.page_point(x, y))

    def screenshot(self, path, clip=None):
        """The page as a PNG, or the part of it inside clip (page points x, y, width, height);
        written to path unless it is None."""
        area = {}
        if clip:
            x, y, width, height = clip
            area = {"clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}}
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png", **area)["data"])
        if path:
            with open(path, "wb") as file:
                file.write(data)
        return data

    def _over_pixels(self, png, body):
        """Runs body (JavaScript over `d`, the PNG's RGBA bytes, ending in done(result)) in the
        page, with the page's own decoder."""
        return self.evaluate(
            "new Promise(function (done) {"
            " var image = new Image();"
            " image.onload = function () {"
            "  var c = document.createElement('canvas');"
            "  c.width = image.width; c.height = image.height;"
            "  var g = c.getContext('2d'); g.drawImage(image, 0, 0);"
            "  var d = g.getImageData(0, 0, c.width, c.height).data; %s };"
            " image.src = 'data:image/png;base64,%s'; })"
            % (body, base64.b64encode(png).decode()))

    def colour_count(self, png):
        """Distinct colours of a PNG (to 4 bits a channel)."""
        return self._over_pixels(
            png, "var seen = new Set();"
            " for (var i = 0; i < d.length; i += 4)"
            "  seen.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));"
            " done(seen.size);")

    def black_share(self, png):
        """The share of a PNG's pixels that are black or nearly so."""
        return self._over_pixels(
            png, "var black = 0;"
            " for (var i = 0; i < d.length; i += 4)"
            "  if (d[i] < 16 && d[i + 1] < 16 && d[i + 2] < 16) black += 1;"
            " done(black / (d.length / 4));")
