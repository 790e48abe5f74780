"""A small client of Chromium's DevTools protocol over Debian's python3-websockets:
starts headless Chromium with its own profile folder, opens one page and runs
JavaScript in it."""

import asyncio
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time

import websockets


class Browser:
    def __init__(self, profile, width=1280, height=720, log_path=None):
        self.profile = profile
        self.width, self.height = width, height
        os.makedirs(profile, exist_ok=True)
        port_file = os.path.join(profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.log = open(log_path, "w", encoding="utf-8") if log_path else subprocess.DEVNULL
        self.process = subprocess.Popen(
            [shutil.which("chromium") or "/usr/bin/chromium", "--headless=new", "--no-sandbox",
             "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
             "--no-first-run", "--no-default-browser-check", "--disable-background-timer-throttling",
             "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
             "--autoplay-policy=no-user-gesture-required",
             "--remote-debugging-port=0", "--user-data-dir=" + profile,
             "--window-size=%d,%d" % (width, height), "about:blank"],
            stdout=self.log, stderr=self.log)
        deadline = time.time() + 60
        while not os.path.exists(port_file) or len(open(port_file).read().split()) < 2:
            if self.process.poll() is not None or time.time() > deadline:
                raise RuntimeError("chromium did not start (see its log)")
            time.sleep(0.1)
        self.port = open(port_file).read().split()[0]
        self.loop = asyncio.new_event_loop()
        self.socket = None
        self.next_id = 0
        self.loop.run_until_complete(self._attach())

    async def _attach(self):
        import urllib.request
        with urllib.request.urlopen("http://127.0.0.1:%s/json/list" % self.port) as answer:
            pages = [t for t in json.load(answer) if t["type"] == "page"]
        self.socket = await websockets.connect(pages[0]["webSocketDebuggerUrl"], max_size=1 << 30)
        self.console = []
        self.events = []
        await self._call("Runtime.enable", {})
        await self._call("Page.enable", {})
        # The page's size in CSS pixels, one device pixel each, whatever the window has.
        await self._call("Emulation.setDeviceMetricsOverride",
                         {"width": self.width, "height": self.height, "deviceScaleFactor": 1, "mobile": False})

    async def _call(self, method, params):
        self.next_id += 1
        mine = self.next_id
        await self.socket.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(await self.socket.recv())
            if "method" in message:
                self.events.append(message)
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"]))
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message["result"]

    def call(self, method, **params):
        return self.loop.run_until_complete(self._call(method, params))

    def evaluate(self, expression, wait=False):
        """The JSON value of the expression (awaited when it is a promise)."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=wait)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression[:60], result["exceptionDetails"]))
        return result["result"].get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def file(self, path):
        """A file of the page's file system, or None."""
        text = self.evaluate(
            "(() => { try { const d = FS.readFile(%s); let s = '';"
            " for (let i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));"
            " return btoa(s); } catch (e) { return null; } })()" % json.dumps(path))
        return None if text is None else base64.b64decode(text)

    def close(self):
        try:
            self.loop.run_until_complete(self.socket.close())
        except Exception:
            pass
        self.process.terminate()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.loop.close()
