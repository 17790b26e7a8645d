"""Headless Chromium on a page served from a folder on a free port of 127.0.0.1, driven over the
DevTools protocol through Selenium and Chromium's driver, as the page tests and the page benchmark
use it."""

import base64
import functools
import http.server
import os
import tempfile
import threading

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Browser:
    """A fresh browser profile in `work`; `on_new_document`, a script, runs before each page's."""

    def __init__(self, root, work, on_new_document=""):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.work = work
        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.origin = f"http://127.0.0.1:{self.server.server_address[1]}"
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ["--headless=new", "--disable-gpu", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync",
                         "--user-data-dir=" + tempfile.mkdtemp(prefix="chromium-", dir=work)]:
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

    def set_viewport(self, width, height, ratio):
        self.ratio = ratio
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=ratio, mobile=False)

    def open(self, page="index.html"):
        self.driver.get(f"{self.origin}/{page}")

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
