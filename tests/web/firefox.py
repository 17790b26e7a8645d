"""Headless Firefox on a page served from a folder on a free port of 127.0.0.1, driven through
Firefox's own Marionette protocol, with the part of browser.Browser's interface that the page
tests run in both engines use. Marionette speaks over TCP in messages of LENGTH:JSON; a command
is [0, id, name, parameters] and its answer [1, id, error, result]."""

import base64
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time

from browser import QuietHandler

FIREFOX = "/usr/bin/firefox-esr"
START_SECONDS = 60

# WebDriver's characters for the keys the tests press that type no character of their own.
KEYS = {"Tab": "\ue004", "Enter": "\ue007", "Space": " ", "Escape": "\ue00c",
        "Backspace": "\ue003", "Delete": "\ue017", "ArrowLeft": "\ue012", "ArrowRight": "\ue014",
        "ArrowUp": "\ue013", "ArrowDown": "\ue015", "Home": "\ue011", "End": "\ue010",
        "PageDown": "\ue00f"}
MODIFIERS = {8: "\ue008", 2: "\ue009"}  # Shift, Control, as the DevTools protocol numbers them


class MarionetteError(Exception):
    pass


class Firefox:
    """A fresh Firefox profile in `work`; `on_new_document`, a script, runs on each page once it
    has loaded, as Marionette runs none before a page's own; `screen`, how many device pixels the
    screen has to the page's pixel. The zoom cases run in Chromium alone: `zoom` must be 1."""

    def __init__(self, root, work, on_new_document="", zoom=1, screen=1):
        if zoom != 1:
            raise ValueError("Firefox is not zoomed by these tests")
        self.work, self.on_new_document = work, on_new_document
        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.origin = f"http://127.0.0.1:{self.server.server_address[1]}"
        self.profile = tempfile.mkdtemp(prefix="firefox-", dir=work)
        preferences = {
            # Marionette picks a free port and writes it into the profile.
            "marionette.port": 0,
            "layout.css.devPixelsPerPx": str(screen),
            "browser.shell.checkDefaultBrowser": False,
            "browser.startup.homepage_override.mstone": "ignore",
            "browser.aboutwelcome.enabled": False,
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.disabledForTesting": True,
            "browser.tabs.warnOnClose": False,
            # Scrolls stop where they are asked to, at once.
            "general.smoothScroll": False,
        }
        with open(os.path.join(self.profile, "user.js"), "w") as file:
            for name, value in preferences.items():
                file.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.log = open(os.path.join(self.profile, "firefox.log"), "w")
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--marionette", "-remote-allow-system-access", "--no-remote",
             "-profile", self.profile],
            stdout=self.log, stderr=subprocess.STDOUT)
        self.socket = self.connect()
        self.next_id = 0
        self.command("WebDriver:NewSession", capabilities={"alwaysMatch": {
            "unhandledPromptBehavior": "ignore"}})
        self.ratio = 1
        self.shots = 0

    def connect(self):
        deadline = time.monotonic() + START_SECONDS
        port_file = os.path.join(self.profile, "MarionetteActivePort")
        while True:
            if os.path.exists(port_file):
                with open(port_file) as file:
                    port = file.read().strip()
                if port:
                    try:
                        connection = socket.create_connection(("127.0.0.1", int(port)))
                        self.buffer = b""
                        self.socket = connection
                        self.receive()  # Marionette's greeting
                        return connection
                    except OSError:
                        pass
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise MarionetteError(f"Firefox did not start: see {self.log.name}")
            time.sleep(0.1)

    def receive(self):
        while b":" not in self.buffer:
            self.buffer += self.read()
        length, _, rest = self.buffer.partition(b":")
        while len(rest) < int(length):
            rest += self.read()
        self.buffer = rest[int(length):]
        return json.loads(rest[:int(length)])

    def read(self):
        data = self.socket.recv(65536)
        if not data:
            raise MarionetteError("Firefox closed the Marionette connection")
        return data

    def command(self, name, **parameters):
        self.next_id += 1
        message = json.dumps([0, self.next_id, name, parameters]).encode()
        self.socket.sendall(str(len(message)).encode() + b":" + message)
        while True:
            kind, number, error, result = self.receive()
            if kind == 1 and number == self.next_id:
                break
        if error:
            raise MarionetteError(f"{name}: {error.get('error')}: {error.get('message')}")
        return result

    def close(self):
        try:
            self.command("Marionette:Quit")
        except (MarionetteError, OSError):
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()
        self.server.shutdown()
        shutil.rmtree(self.profile, ignore_errors=True)

    def js(self, script, *arguments):
        return self.command("WebDriver:ExecuteScript", script=script, args=list(arguments))["value"]

    # The script calls its last argument with the result.
    def js_async(self, script, *arguments):
        return self.command("WebDriver:ExecuteAsyncScript", script=script,
                            args=list(arguments))["value"]

    def title(self):
        return self.command("WebDriver:GetTitle")["value"]

    def set_viewport(self, width, height, ratio):
        """The viewport `width` × `height` page pixels at the device pixel ratio `ratio`."""
        self.ratio = ratio
        self.chrome(f'Services.prefs.setCharPref("layout.css.devPixelsPerPx", "{ratio}")')
        # The window's size counts its own toolbars, in the window's pixels.
        for _ in range(3):
            inner = self.chrome("return [window.gBrowser.selectedBrowser.clientWidth,"
                                " window.gBrowser.selectedBrowser.clientHeight,"
                                " window.outerWidth, window.outerHeight]")
            if inner[:2] == [width, height]:
                return
            self.command("WebDriver:SetWindowRect", width=inner[2] + width - inner[0],
                         height=inner[3] + height - inner[1])

    def chrome(self, script):
        self.command("Marionette:SetContext", value="chrome")
        try:
            return self.js(script)
        finally:
            self.command("Marionette:SetContext", value="content")

    def open(self, page="index.html"):
        self.command("WebDriver:Navigate", url=f"{self.origin}/{page}")
        if self.on_new_document:
            self.js(self.on_new_document)

    # The viewport as the screen shows it, in device pixels, numbered in the order taken.
    # Marionette's own picture of the viewport starts at the scroll position rounded to whole
    # page pixels, a device pixel away from the screen when the page is scrolled by a fraction of
    # one; Firefox scrolls by whole device pixels, so the screen shows the whole document's
    # picture cut at the scroll position in device pixels.
    def shoot(self, name):
        self.shots += 1
        path = os.path.join(self.work, f"{self.shots:03}-{name}.png")
        data = self.command("WebDriver:TakeScreenshot", full=True, hash=False, scroll=False)
        with open(path, "wb") as shot:
            shot.write(base64.b64decode(data["value"]))
        x, y, width, height = self.js(
            "const r = devicePixelRatio;"
            "return [scrollX * r, scrollY * r, innerWidth * r, innerHeight * r].map(Math.round)")
        subprocess.run(["convert", path, "-background", "white", "-extent",
                        f"{width}x{height}+{x}+{y}", "+repage", path], check=True)
        return path

    def actions(self, *sources):
        self.command("WebDriver:PerformActions", actions=list(sources))
        self.command("WebDriver:ReleaseActions")

    # A press and release of the left button at (x, y) in the viewport, in page pixels.
    def click(self, x, y):
        self.actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": [{"type": "pointerMove", "x": int(x), "y": int(y),
                                   "origin": "viewport"},
                                  {"type": "pointerDown", "button": 0},
                                  {"type": "pointerUp", "button": 0}]})

    def press(self, name, modifiers=0):
        held = [MODIFIERS[bit] for bit in MODIFIERS if modifiers & bit]
        keys = held + [KEYS.get(name, name)]
        self.actions({"type": "key", "id": "keyboard",
                      "actions": [{"type": "keyDown", "value": k} for k in keys] +
                                 [{"type": "keyUp", "value": k} for k in reversed(keys)]})

    # The accessible name of the focused control, as Firefox's accessibility works it out.
    def focused_name(self):
        element = self.command("WebDriver:GetActiveElement")["value"]
        return self.command("WebDriver:GetComputedLabel", id=next(iter(element.values())))["value"]
