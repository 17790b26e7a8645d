"""Headless Chromium on a page served from a folder on a free port of 127.0.0.1, driven over the
DevTools protocol through Selenium and Chromium's driver, as the page tests and the page benchmark
use it."""

import base64
import functools
import http.server
import json
import math
import os
import tempfile
import threading

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# DevTools key events: the key, its code, its Windows key code and the text it types.
KEYS = {
    "Tab": ("Tab", "Tab", 9, ""),
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Space": (" ", "Space", 32, " "),
    "Escape": ("Escape", "Escape", 27, ""),
    "Backspace": ("Backspace", "Backspace", 8, ""),
    "Delete": ("Delete", "Delete", 46, ""),
    "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37, ""),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""),
    "ArrowUp": ("ArrowUp", "ArrowUp", 38, ""),
    "ArrowDown": ("ArrowDown", "ArrowDown", 40, ""),
    "Home": ("Home", "Home", 36, ""),
    "End": ("End", "End", 35, ""),
    "PageDown": ("PageDown", "PageDown", 34, ""),
    "a": ("a", "KeyA", 65, "a"),
    "v": ("v", "KeyV", 86, "v"),
    "z": ("z", "KeyZ", 90, "z"),
    "7": ("7", "Digit7", 55, "7"),
}
SHIFT, CONTROL = 8, 2


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Browser:
    """A fresh browser profile in `work`; `on_new_document`, a script, runs before each page's;
    `zoom`, the browser's zoom of every page, as a person sets it; `screen`, how many device pixels
    the screen has to the page's pixel, as a screen's own scale sets it."""

    def __init__(self, root, work, on_new_document="", zoom=1, screen=1):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.work = work
        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.origin = f"http://127.0.0.1:{self.server.server_address[1]}"
        profile = tempfile.mkdtemp(prefix="chromium-", dir=work)
        if zoom != 1:
            # Chromium keeps its zoom as a level, each step of which zooms by 1.2.
            os.makedirs(os.path.join(profile, "Default"))
            with open(os.path.join(profile, "Default", "Preferences"), "w") as preferences:
                json.dump({"partition": {"default_zoom_level": {
                    "x": math.log(zoom) / math.log(1.2)}}}, preferences)
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ["--headless=new", "--disable-gpu", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--user-data-dir=" + profile,
                         f"--force-device-scale-factor={screen}"]:
            options.add_argument(argument)
        # Chromium refuses to run as root in its sandbox.
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(options=options, service=Service(CHROMEDRIVER))
        if on_new_document:
            self.cdp("Page.addScriptToEvaluateOnNewDocument", source=on_new_document)
        self.ratio = 1
        self.shots = 0

    def close(self):
        self.driver.quit()
        self.server.shutdown()

    def serve(self, root):
        self.server.RequestHandlerClass = functools.partial(QuietHandler, directory=root)

    def serve_with_headers(self, root, headers):
        """Serves `root` with each response carrying `headers` besides its own."""
        class Handler(QuietHandler):
            def end_headers(self):
                for name, value in headers.items():
                    self.send_header(name, value)
                super().end_headers()
        self.server.RequestHandlerClass = functools.partial(Handler, directory=root)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    # An expression's value in the page, without waiting for the page to finish loading.
    def evaluate(self, expression):
        return self.cdp("Runtime.evaluate", expression=expression,
                        returnByValue=True)["result"].get("value")

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    # The script calls its last argument with the result.
    def js_async(self, script, *arguments):
        return self.driver.execute_async_script(script, *arguments)

    def title(self):
        return self.driver.title

    def set_viewport(self, width, height, ratio):
        self.ratio = ratio
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=ratio, mobile=False)

    def open(self, page="index.html"):
        self.driver.get(f"{self.origin}/{page}")

    # A press and release of the left button at (x, y) in the viewport, in page pixels.
    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                     clickCount=1)

    def press(self, name, modifiers=0, commands=()):
        key, code, key_code, text = KEYS[name]
        if modifiers & CONTROL:
            text = ""
        down = dict(type="keyDown" if text else "rawKeyDown", key=key, code=code,
                    windowsVirtualKeyCode=key_code, modifiers=modifiers, commands=list(commands))
        if text:
            down["text"] = text
        self.cdp("Input.dispatchKeyEvent", **down)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                 windowsVirtualKeyCode=key_code, modifiers=modifiers)

    def ax_nodes(self):
        return [n for n in self.cdp("Accessibility.getFullAXTree")["nodes"] if not n["ignored"]]

    def focused_name(self):
        for node in self.ax_nodes():
            focused = any(p["name"] == "focused" and p["value"]["value"]
                          for p in node.get("properties", []))
            if focused and node["role"]["value"] != "RootWebArea":
                return node.get("name", {}).get("value")
        return None

    # The viewport as the screen shows it, in device pixels, numbered in the order taken.
    def shoot(self, name):
        self.shots += 1
        path = os.path.join(self.work, f"{self.shots:03}-{name}.png")
        with open(path, "wb") as shot:
            shot.write(base64.b64decode(self.cdp("Page.captureScreenshot", format="png")["data"]))
        return path

    def console(self, levels=("SEVERE", "WARNING", "INFO")):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] in levels]

    def errors(self):
        return self.console(["SEVERE"])
