#!/usr/bin/python3
"""The program's web page in a real browser: headless Chromium, driven over its DevTools protocol,
with the page served from 127.0.0.1. Every expected place, colour, text and plot comes from the form
file, through the layout tool, and from the screenshot checker, which works the plots out itself.

Usage: page_test.py --work DIR --page DIR --layout-tool FILE --form FILE --screenshot-check FILE
                    CASE [ARGUMENT...]

  start RATIO     at that device pixel ratio the page opens titled with the form's caption,
                  scrolled as stored, shows the source and blank plots and the memos in their
                  colours; a click on Start draws the plots, and a second click changes nothing
  zoom            zoomed in and out after Start, as the browser zooms a page, narrowing its viewport
                  and raising its device pixel ratio alike, the page shows the plots exactly
  sharp zoom|ratio AMOUNT
                  zoomed by the browser as a person zooms it, or on a screen that scales the page
                  by AMOUNT, each picture is sharp after Start: every picture pixel a block of
                  whole device pixels, nothing blended, nothing lost or doubled (blocks.py)
  keyboard        Tab and Shift+Tab walk the controls in the stored order; Enter and Space on Start
                  draw the plots
  accessibility   each control is in the accessibility tree with its role, name and description,
                  in the page's main region, headed with the form's caption
  storm SEED      after a seeded storm of keys, pastes, clicks, wheel turns and resizes at many
                  ratios, the page has logged no error and Start still draws the plots exactly
  scrolled RATIO  at that device pixel ratio, in a window smaller than the form, scrolled here and
                  there after Start, the pictures are as sharp as the sharp case wants them
  broken-form     the page built with a broken form file says so in one line, which screen readers
                  have as an alert, and in the console
  loading         before any script has run, and over a slow link until the program has arrived,
                  the page shows a line saying it is loading the program, a status to screen
                  readers; the program is asked for with the page, before any script has arrived
  cannot-start HOW  opened as a file, without JavaScript, without WebAssembly, served without the
                  program's wasm or its script, with a picture in the program spoiled, or in a
                  browser whose inflater refuses gzip, the page says in one line, an alert to
                  screen readers, what went wrong and what to do; without JavaScript it is titled
                  with the form's caption, as its HTML is
  strict-policy   served under a strict Content-Security-Policy the page starts and draws the plots
                  exactly, and the browser reports nothing it refused
  untyped-program served as plain bytes rather than as WebAssembly, the program still runs
  axe AXE_JS      axe-core finds no accessibility violation in the page
  focus           each text box and the button, focused from the keyboard, shows a ring at least
                  2 pixels wide around it, of a colour that contrasts at least 3:1 with the box's and
                  the form's
  fonts           the text boxes and the button write in the form's font face and pixel height
  steps FILE      the page passes the scenario FILE, a check written once for every platform

With PAGE_BROWSER=firefox in the environment the page runs in Firefox instead, driven through its
Marionette protocol (firefox.py), for the cases that need no DevTools: start, keyboard, scrolled.

Exit status 0 when the page is as it must be, 1 when it is not, 77, naming the Debian package, when
the browser (Chromium, its driver and Selenium, or Firefox), ImageMagick, numpy or PIL is not
installed.
"""

import argparse
import functools
import html
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import time

from browser import CONTROL, KEYS, SHIFT, QuietHandler
import browser
import firefox

# The engine the page runs in: Chromium, or Firefox where PAGE_BROWSER says so.
ENGINE = os.environ.get("PAGE_BROWSER", "chromium")
Browser = firefox.Firefox if ENGINE == "firefox" else browser.Browser

try:
    import numpy
    import PIL.Image

    import blocks
except ImportError:
    numpy = None

WAIT_SECONDS = 20
# A window smaller than the form every way, in the page's pixels.
SMALL_WINDOW = (600, 400)
WINDOW_ERROR = "The window could not be built: "

# Chromium's roles for the form's kinds of control.
ROLES = {"image": "image", "button": "button", "memo": "textbox"}

PAINT_COUNTER = """
window.canvasPaints = 0;
for (const name of ["putImageData", "drawImage", "fillRect"]) {
    const draw = CanvasRenderingContext2D.prototype[name];
    CanvasRenderingContext2D.prototype[name] = function (...how) {
        ++window.canvasPaints;
        return draw.apply(this, how);
    };
}
"""


class Failure(Exception):
    pass


def read_layout(tool, form, *window):
    """The form file's layout as the layout tool prints it; given a window, such as `--scrolled`,
    X and Y, where that window shows each control too."""
    result = subprocess.run([tool, form, *window], capture_output=True, text=True)
    if result.returncode != 0:
        raise Failure(f"the layout of {form} could not be read: {result.stderr}")
    return json.loads(result.stdout)


class Page(Browser):
    """The browser on the page in `root`, with the form's layout and the screenshot checker."""

    def __init__(self, root, work, tool, layout, form, check, zoom=1, screen=1):
        super().__init__(root, work, PAINT_COUNTER, zoom, screen)
        self.layout, self.form, self.check_tool = layout, form, check
        self.layout_tool = tool

    # The content wider than the viewport by the stored scroll position, and tall enough for it
    # and a scroll bar under it, so that the page opens scrolled as far as stored.
    def set_stored_viewport(self, ratio):
        content = self.layout["content"]
        self.set_viewport(content["width"] - self.layout["scroll"], content["height"] + 50, ratio)

    def scroll(self):
        return self.js("return [scrollX, scrollY]")

    def check(self, mode, name):
        """Whether the viewport shows what `mode` of the screenshot checker wants, and its words.
        The screenshot is cut to the client area, as the scroll bars cover what stands under them."""
        shot = self.shoot(name)
        client = self.js("const e = document.documentElement; return [e.clientWidth, e.clientHeight]")
        width, height = (int(length * self.ratio) for length in client)
        subprocess.run(["convert", shot, "-crop", f"{width}x{height}+0+0", "+repage", shot],
                       check=True)
        # The viewport cuts the content off at its edges.
        result = subprocess.run(
            [self.check_tool, "--mode", mode, "--form", self.form, "--shot", shot,
             "--scroll", str(self.scroll()[0]), "--scale", str(self.ratio),
             "--button-face", "%02X%02X%02X" % self.button_face(), "--cut-at-edges"],
            capture_output=True, text=True)
        return result.returncode == 0, f"{shot}: {result.stdout}{result.stderr}"

    # The colour the browser draws ButtonFace in, the form's clBtnFace: Chromium's EFEFEF,
    # Firefox's E9E9ED.
    def button_face(self):
        words = self.js("const e = document.createElement('div');"
                        "e.style.color = 'ButtonFace'; document.body.append(e);"
                        "const color = getComputedStyle(e).color; e.remove(); return color")
        return tuple(int(n) for n in re.findall(r"\d+", words)[:3])

    def expect(self, mode, name, what):
        ok, words = self.check(mode, name)
        if not ok:
            raise Failure(f"{what}:\n{words}")

    def wait_for(self, mode, name, what):
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            ok, words = self.check(mode, name)
            if ok:
                return
            if time.monotonic() > deadline:
                raise Failure(f"{what}:\n{words}")
            time.sleep(0.2)

    def shown(self, control, *window):
        """Where the viewport shows the control, in page pixels: scrolled as the page is now, or
        as the layout tool's `window`, such as `--client`, WIDTHxHEIGHT, asks."""
        window = window or ("--scrolled", *(str(n) for n in self.scroll()))
        place = read_layout(self.layout_tool, self.form, *window)["shown"][control]
        return place["left"], place["top"], place["width"], place["height"]

    def click_control(self, control):
        left, top, width, height = self.shown(control)
        self.click(left + width // 2, top + height // 2)

    def click_start(self):
        self.click_control(self.start_name())

    def start_name(self):
        return next(n for n, c in self.layout["controls"].items() if c["kind"] == "button")

    def paste(self, text):
        written = self.driver.execute_async_script(
            "const done = arguments[1];"
            "navigator.clipboard.writeText(arguments[0]).then(() => done(''), e => done(String(e)))",
            text)
        if written:
            raise Failure(f"the clipboard could not be written: {written}")
        self.press("v", CONTROL, ["paste"])


def pixel(shot, x, y):
    """The colour at (x, y) of the screenshot, read by ImageMagick, as three numbers."""
    words = subprocess.run(["convert", shot, "-format", f"%[fx:round(255*p{{{x},{y}}}.r)] "
                            f"%[fx:round(255*p{{{x},{y}}}.g)] %[fx:round(255*p{{{x},{y}}}.b)]",
                            "info:"], capture_output=True, text=True, check=True).stdout
    return [int(word) for word in words.split()]


def open_as_stored(page, ratio):
    page.set_stored_viewport(ratio)
    page.open()
    page.wait_for("before", "before", f"the page as it opens at ratio {ratio}")


def test_start(page, ratio):
    ratio = float(ratio)
    open_as_stored(page, ratio)
    layout = page.layout
    if page.title() != layout["caption"]:
        raise Failure(f"the page is titled {page.title()!r}, not {layout['caption']!r}")
    client = page.js("const e = document.documentElement; return [e.clientWidth, e.clientHeight]")
    opening = ("--client", f"{client[0]}x{client[1]}")
    want = read_layout(page.layout_tool, page.form, *opening)["scrolled"]
    if page.scroll() != want:
        raise Failure(f"the page opened scrolled to {page.scroll()}, not {want}")

    shot = page.shoot("memos")
    for name, control in layout["controls"].items():
        if "color" not in control:
            continue
        color = control["color"]
        left, top, width, height = page.shown(name, *opening)
        x = int((left + width / 2) * ratio)
        y = int((top + height / 2) * ratio)
        if pixel(shot, x, y) != color:
            raise Failure(f"{name} shows {pixel(shot, x, y)} at ({x}, {y}), not {color}: {shot}")

    page.click_start()
    page.wait_for("painted", "painted", "the plots were not drawn after a click on Start")
    page.expect("after", "first-click", "the page after a click on Start")
    first = page.shoot("first-click")
    page.click_start()
    time.sleep(0.5)
    second = page.shoot("second-click")
    same = subprocess.run([page.check_tool, "--mode", "same", "--shot", second, "--earlier", first],
                          capture_output=True, text=True)
    if same.returncode != 0:
        raise Failure(f"a second click on Start changed the page:\n{same.stdout}")

    # The plots are painted in the browser's next frame, once each, not while Start draws them.
    during, after = page.js_async("""
        const done = arguments[arguments.length - 1], before = canvasPaints;
        document.querySelector("button").click();
        const during = canvasPaints - before;
        requestAnimationFrame(() => requestAnimationFrame(() => done([during, canvasPaints - before])));
        """)
    plots = sum(c["kind"] == "image" for c in layout["controls"].values()) - 1
    if (during, after) != (0, plots):
        raise Failure(f"a press painted {during} canvases while Start ran and {after} in all, "
                      f"not 0 and {plots}, one for each plot")
    return f"At ratio {ratio} the page opened as stored and drew the plots on Start, once."


def test_zoom(page):
    open_as_stored(page, 1)
    page.click_start()
    page.wait_for("painted", "painted", "the plots were not drawn after a click on Start")
    width, height = page.js("return [innerWidth, innerHeight]")
    for zoom in (1.5, 2, 1.25, 1):
        page.set_viewport(int(width / zoom), int(height / zoom), zoom)
        page.wait_for("after", f"zoom-{zoom}", f"the plots zoomed to {zoom}")
    return "Zoomed in and out, the page showed the plots exactly."


def pictures_one_to_one(page):
    """The image controls' places in the content and what they show after Start at ratio 1, which
    the screenshot checker finds exact."""
    open_as_stored(page, 1)
    page.click_start()
    page.wait_for("painted", "painted", "the plots were not drawn after a click on Start")
    page.expect("after", "one-to-one", "the page after a click on Start")
    shot = numpy.asarray(PIL.Image.open(page.shoot("one-to-one")).convert("RGB"))
    scroll_x, scroll_y = page.scroll()
    pictures = {}
    for name, control in page.layout["controls"].items():
        if control["kind"] == "image":
            # Its place in the content: where a window scrolled to the content's corner shows it.
            left, top, width, height = page.shown(name, "--scrolled", "0", "0")
            x, y = round(left - scroll_x), round(top - scroll_y)
            pictures[name] = ((left, top, width, height), shot[y:y + height, x:x + width])
    return pictures


def unsharp_pictures(page, pictures):
    """What is wrong with the pictures in a screenshot of the page, as blocks.py judges them."""
    shot = numpy.asarray(PIL.Image.open(page.shoot("sharp")).convert("RGB"))
    ratio, scroll_x, scroll_y, width, height = page.js(
        "const e = document.documentElement;"
        "return [devicePixelRatio, scrollX, scrollY, e.clientWidth, e.clientHeight]")
    # The scroll bars cover the viewport's edges.
    right = math.floor(width * ratio + blocks.EPSILON)
    bottom = math.floor(height * ratio + blocks.EPSILON)
    wrong = []
    for name, ((left, top, width, height), picture) in pictures.items():
        across = blocks.Axis(left, width, scroll_x, ratio, 0, right)
        down = blocks.Axis(top, height, scroll_y, ratio, 0, bottom)
        if across.first >= across.end or down.first >= down.end:
            continue  # scrolled out of the viewport
        words = blocks.check(shot, picture, page.button_face(), across, down)
        if words:
            wrong.append(f"{name}: {words}")
    return ratio, wrong


def test_sharp(page, root, how, amount):
    pictures = pictures_one_to_one(page)
    amount = float(amount)
    content = page.layout["content"]
    content_width, content_height = content["width"], content["height"]
    zoomed = Page(root, page.work, page.layout_tool, page.layout, page.form, page.check_tool,
                  zoom=amount if how == "zoom" else 1, screen=amount if how == "ratio" else 1)
    try:
        # The viewport as large as the stored one in the page's pixels, as many device pixels as
        # the zoom or the screen makes them; the browser's own scale is left as it is.
        zoom = amount if how == "zoom" else 1
        zoomed.set_viewport(round((content_width - page.layout["scroll"]) * zoom),
                            round((content_height + 50) * zoom), 0)
        zoomed.open()
        deadline = time.monotonic() + WAIT_SECONDS
        # The program makes its controls once it has loaded, after the page has.
        while not zoomed.js("return document.querySelector('button') !== null"):
            if time.monotonic() > deadline:
                raise Failure(f"at {how} {amount} the page showed no Start button")
            time.sleep(0.1)
        zoomed.js('document.querySelector("button").click()')
        while True:
            ratio, wrong = unsharp_pictures(zoomed, pictures)
            if not wrong:
                break
            if time.monotonic() > deadline:
                raise Failure(f"at {how} {amount}, a device pixel ratio of {ratio}, the pictures"
                              " are not sharp:\n" + "\n".join(wrong))
            time.sleep(0.2)
    finally:
        zoomed.close()
    return (f"At {how} {amount}, a device pixel ratio of {ratio}, every picture pixel is a sharp"
            " block of whole device pixels.")


def test_scrolled(page, ratio):
    """In a window smaller than the form, scrolled here and there, the pictures as sharp as the
    page shows them one to one."""
    pictures = pictures_one_to_one(page)
    ratio = float(ratio)
    page.set_viewport(SMALL_WINDOW[0], SMALL_WINDOW[1], ratio)
    page.open()
    page.wait_for("before", "before", f"the page as it opens at ratio {ratio}")
    page.press("Enter")
    for x, y in ((137, 91), (3, 250), (10 ** 4, 10 ** 4)):
        page.js("scrollTo(arguments[0], arguments[1])", x, y)
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            _, wrong = unsharp_pictures(page, pictures)
            if not wrong:
                break
            if time.monotonic() > deadline:
                where = page.scroll()
                raise Failure(f"at ratio {ratio}, scrolled to {where}, the pictures are not"
                              " sharp:\n" + "\n".join(wrong))
            time.sleep(0.2)
    return f"At ratio {ratio}, in a small window scrolled three ways, the pictures are sharp."


def test_keyboard(page):
    order = page.layout["tab"]
    names = [page.layout["controls"][control]["name"] for control in order]
    open_as_stored(page, 1)
    walked = [page.focused_name()]
    for _ in order[1:]:
        page.press("Tab")
        walked.append(page.focused_name())
    for _ in order[1:]:
        page.press("Tab", SHIFT)
        walked.append(page.focused_name())
    want = names + names[-2::-1]
    if walked != want:
        raise Failure(f"Tab and Shift+Tab walked {walked}, not {want}")

    start = page.layout["controls"][page.start_name()]["name"]
    for key in ("Enter", "Space"):
        open_as_stored(page, 1)
        if page.focused_name() != start:
            raise Failure(f"the page opened with {page.focused_name()!r} focused, not {start!r}")
        page.press(key)
        page.wait_for("painted", f"{key}-painted", f"{key} on Start did not draw the plots")
        page.expect("after", key, f"the page after {key} on Start")
    return "Tab and Shift+Tab walked the stored order; Enter and Space pressed Start."


def test_accessibility(page):
    open_as_stored(page, 1)
    nodes = page.ax_nodes()

    def text(node, field):
        return node.get(field, {}).get("value", "")

    roots = [text(n, "name") for n in nodes if text(n, "role") == "RootWebArea"]
    if roots != [page.layout["caption"]]:
        raise Failure(f"the page is named {roots}, not {page.layout['caption']!r}")
    # The form is the page's main region, headed with its caption.
    mains = [n for n in nodes if text(n, "role") == "main"]
    headings = [text(n, "name") for n in nodes if text(n, "role") == "heading"]
    if len(mains) != 1 or headings != [page.layout["caption"]]:
        raise Failure(f"the page has {len(mains)} main regions and the headings {headings}, not"
                      f" one and {page.layout['caption']!r}")
    for control, c in page.layout["controls"].items():
        want = (ROLES[c["kind"]], c["name"], c["description"])
        found = [n for n in nodes if (text(n, "role"), text(n, "name"), text(n, "description"))
                 == want]
        if len(found) != 1:
            seen = [(text(n, "role"), text(n, "name"), text(n, "description")) for n in nodes
                    if text(n, "role") == want[0]]
            raise Failure(f"{control}: {len(found)} nodes {want} in the tree, which has {seen}")
    return "Every control is in the accessibility tree with its role, name and description."


def storm_text(chance):
    pieces = ["plain words ", "Ünïcödé ", "\U0001F600\u200d\U0001F4A5", "\r\n", "\n\n", "\t",
              "\u0000", "\ufeff", "\u202e right to left ", "<b>not markup</b>", "x" * 5000,
              "\ud7ff\ue000", "'quotes''", "\\"]
    return "".join(chance.choice(pieces) for _ in range(chance.randint(0, 6)))


def storm(page, seed, count):
    """Sends `count` keys, pastes, clicks, wheel turns and resizes at many ratios, drawn from the
    random sequence seeded with `seed`, then gives the page its stored viewport back; fails when
    the page logged an error meanwhile."""
    chance = random.Random(int(seed))
    page.cdp("Browser.grantPermissions",
             permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    for _ in range(int(count)):
        action = chance.choice(["key", "key", "key", "paste", "click", "wheel", "resize"])
        width, height = page.js("return [innerWidth, innerHeight]")
        if action == "key":
            modifiers = chance.choice([0, 0, 0, SHIFT, CONTROL])
            page.press(chance.choice(list(KEYS)), modifiers)
        elif action == "paste":
            page.paste(storm_text(chance))
        elif action == "click":
            page.click(chance.uniform(0, width - 1), chance.uniform(0, height - 1))
        elif action == "wheel":
            page.cdp("Input.dispatchMouseEvent", type="mouseWheel", x=width / 2, y=height / 2,
                     deltaX=chance.randint(-300, 300), deltaY=chance.randint(-300, 300))
        else:
            page.set_viewport(chance.randint(100, 1600), chance.randint(100, 1000),
                              chance.choice([1, 1.25, 1.5, 2, 2.5, 3]))
    page.set_stored_viewport(1)
    errors = page.errors()
    if errors:
        raise Failure(f"the page logged errors in the storm of seed {seed}:\n" + "\n".join(errors))


def test_storm(page, seed):
    open_as_stored(page, 1)
    storm(page, seed, 300)
    page.click_start()
    page.wait_for("painted", "painted", "the plots were not drawn after the storm")
    page.expect("after", "start-after-storm", "the page after the storm and a click on Start")
    return f"After a storm of input seeded {seed}, Start drew the plots exactly."


# The window driver's key names that the page's keys are named otherwise.
STEP_KEYS = {"space": "Space", "Return": "Enter"}
STEP_MODIFIERS = {"shift": SHIFT, "ctrl": CONTROL}


def run_steps(page, path):
    """The page through the steps of a scenario written for every platform (tests/scenarios/),
    each as the window driver takes it, from the page as it opens at a ratio of 1."""
    open_as_stored(page, 1)
    shots = {}
    with open(path, encoding="utf-8") as lines:
        steps = [line.split() for line in lines if line.strip() and not line.startswith("#")]
    for number, (name, *words) in enumerate(steps, 1):
        where = f"{os.path.basename(path)}, step {number}, {name} {' '.join(words)}"
        if name == "shows":
            page.wait_for(words[0], words[1], where)
            shots[words[1]] = page.shoot(words[1])
        elif name == "click":
            page.click_control(words[0])
        elif name == "key":
            *held, key = words[0].split("+")
            page.press(STEP_KEYS.get(key, key), sum(STEP_MODIFIERS[word] for word in held))
        elif name == "storm":
            storm(page, *words)
        elif name == "same":
            same = subprocess.run([page.check_tool, "--mode", "same", "--shot", shots[words[1]],
                                   "--earlier", shots[words[0]]], capture_output=True, text=True)
            if same.returncode != 0:
                raise Failure(f"{where}: the screenshots differ:\n{same.stdout}{same.stderr}")
        else:
            raise Failure(f"{where}: the page takes no such step")
    return f"The page passed {os.path.basename(path)}."


def test_broken_form(page, root, form):
    """Builds the broken page from the built one: the form file lies in the program as it is, so
    one of its numbers is turned into a word of the same length there."""
    with open(form, "rb") as file:
        text = file.read()
    lines = text.split(b"\n")
    line = next(i for i, l in enumerate(lines) if re.fullmatch(rb"\s*Top = \d+\r?", l))
    broken_line = re.sub(rb"\d", b"x", lines[line])
    broken = b"\n".join(lines[:line] + [broken_line] + lines[line + 1:])
    with open(os.path.join(root, "channel-histograms.wasm"), "rb") as file:
        program = file.read()
    if program.count(text) != 1:
        raise Failure(f"the program holds the form file {program.count(text)} times, not once")
    broken_root = os.path.join(page.work, "broken")
    shutil.copytree(root, broken_root)
    with open(os.path.join(broken_root, "channel-histograms.wasm"), "wb") as file:
        file.write(program.replace(text, broken))

    page.serve(broken_root)
    page.set_stored_viewport(1)
    page.open()
    want = f"{WINDOW_ERROR}{os.path.basename(form)}:{line + 1}: "
    deadline = time.monotonic() + WAIT_SECONDS
    while not page.js("return document.querySelector('[role=alert]')") and \
            time.monotonic() < deadline:
        time.sleep(0.2)
    shown = page.js("return document.body.innerText")
    page.shoot("broken-form")
    if not shown.startswith(want) or "Top" not in shown or "\n" in shown.strip():
        raise Failure(f"the page says {shown!r}, not one line starting {want!r} naming Top")
    if (shown.strip(), "assertive") not in ax_announced(page, "alert"):
        raise Failure(f"screen readers have no alert {shown.strip()!r}, only the alerts"
                      f" {ax_announced(page, 'alert')}")
    console = page.console()
    if not any(shown.strip() in message for message in console):
        raise Failure(f"the console does not have {shown!r}: {console}")
    return f"The broken form file is reported in one line: {shown.strip()}"


LOADING = "Loading the program"


def ax_announced(page, role):
    """Each node of `role` in the accessibility tree: the text under it and how a screen reader
    announces its changes (its live politeness)."""
    tree = {n["nodeId"]: n for n in page.cdp("Accessibility.getFullAXTree")["nodes"]}

    def text(node):
        if node.get("role", {}).get("value") == "StaticText":
            return node.get("name", {}).get("value", "")
        return "".join(text(tree[c]) for c in node.get("childIds", []) if c in tree)

    def live(node):
        return next((p["value"].get("value") for p in node.get("properties", [])
                     if p["name"] == "live"), None)
    return [(text(n), live(n)) for n in tree.values()
            if not n["ignored"] and n.get("role", {}).get("value") == role]


def shown_lines(page):
    text = page.evaluate("document.body ? document.body.innerText : ''") or ""
    return [line.strip() for line in text.splitlines() if line.strip()]


def inked(shot, box):
    """Whether the screenshot has dark pixels, as text has, in the box of page pixels."""
    x, y, width, height = (int(box[k]) for k in ("x", "y", "width", "height"))
    light = subprocess.run(["convert", shot, "-crop", f"{max(width, 1)}x{max(height, 1)}+{x}+{y}",
                            "-colorspace", "Gray", "-threshold", "50%", "-format", "%[fx:mean]",
                            "info:"], capture_output=True, text=True, check=True).stdout
    return float(light) < 0.99


def expect_one_line(page, role, live, words, name):
    """The page shows one line, holding each of `words`, which the accessibility tree has with
    `role`, announced `live`, and which its screenshot shows. Returns the line."""
    deadline = time.monotonic() + WAIT_SECONDS
    while not page.evaluate(f"!!document.querySelector('[role={role}]')"):
        if time.monotonic() > deadline:
            raise Failure(f"{name}: no line of role {role} in the page, which shows "
                          f"{shown_lines(page)}")
        time.sleep(0.1)
    lines = shown_lines(page)
    if len(lines) != 1 or not all(word in lines[0] for word in words):
        raise Failure(f"{name}: the page shows {lines}, not one line with {words}")
    if (lines[0], live) not in ax_announced(page, role):
        raise Failure(f"{name}: the accessibility tree has no {role} {lines[0]!r} announced {live},"
                      f" only {ax_announced(page, role)}")
    box = page.evaluate(f"JSON.parse(JSON.stringify("
                        f"document.querySelector('[role={role}]')?.getBoundingClientRect()))")
    shot = page.shoot(name)
    if not box or not page.evaluate(f"!!document.querySelector('[role={role}]')"):
        raise Failure(f"{name}: the line went while it was photographed")
    if not inked(shot, box):
        raise Failure(f"{name}: the screenshot shows nothing where the line stands: {shot}")
    return lines[0]


def test_loading(page):
    page.set_stored_viewport(1)
    page.cdp("Network.enable")
    page.cdp("Network.setCacheDisabled", cacheDisabled=True)
    # The page's first script withheld, its HTML alone says what is happening.
    page.cdp("Network.setBlockedURLs", urls=["*/start.js"])
    page.open()
    expect_one_line(page, "status", "polite", [LOADING], "before-script")
    page.cdp("Network.setBlockedURLs", urls=[])

    # 400 kbit/s with 400 ms of latency: the program takes seconds to arrive.
    page.cdp("Network.emulateNetworkConditions", offline=False, latency=400,
             downloadThroughput=400_000 / 8, uploadThroughput=400_000 / 8)
    page.cdp("Page.navigate", url=f"{page.origin}/index.html")
    deadline = time.monotonic() + 3 * WAIT_SECONDS
    shots = 0
    while not page.evaluate("!!document.querySelector('main')"):
        if time.monotonic() > deadline:
            raise Failure(f"the form did not appear over the slow link: {shown_lines(page)}")
        if page.evaluate("typeof Module === 'object' && !!document.getElementById('status')"):
            try:
                expect_one_line(page, "status", "polite", [LOADING], f"slow-link-{shots}")
            except Failure:
                # The form may have come in the meantime, and the line gone, as it should.
                if page.evaluate("!!document.querySelector('main')"):
                    break
                raise
            shots += 1
        time.sleep(0.5)
    if shots < 2:
        raise Failure(f"the page was photographed {shots} times while the program arrived, which"
                      " took too short a time for the slow link to have been in force")
    page.cdp("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
             uploadThroughput=-1)
    page.wait_for("before", "arrived", "the page once the program arrived")
    # The program was asked for with the page, before any of the page's scripts had arrived.
    asked, scripts = page.js("""
        const files = performance.getEntriesByType("resource");
        return [files.find(f => f.name.endsWith(".wasm")).startTime,
                Math.min(...files.filter(f => f.initiatorType === "script" ||
                                              f.name.endsWith(".js")).map(f => f.responseEnd))];
        """)
    if asked >= scripts:
        raise Failure(f"the program was asked for {asked:.0f} ms after navigation, once the first"
                      f" script had arrived at {scripts:.0f} ms, not with the page")
    if LOADING in " ".join(shown_lines(page)) or ax_announced(page, "status"):
        raise Failure(f"the loading line stays beside the form: {ax_announced(page, 'status')}")
    return f"The page said it was loading before its script ran, and in {shots} photographs over" \
           " a slow link, until the form appeared."


def test_cannot_start(page, root, how):
    def without(name):
        served = os.path.join(page.work, "served")
        shutil.copytree(root, served)
        os.remove(os.path.join(served, name))
        page.serve(served)
        page.open()

    def spoiled_picture():
        """The deflated data of the first gzipped picture in the program, overwritten with bytes
        that no deflate stream holds."""
        served = os.path.join(page.work, "served")
        shutil.copytree(root, served)
        path = os.path.join(served, "channel-histograms.wasm")
        with open(path, "rb") as file:
            program = bytearray(file.read())
        start = program.find(b"\x1f\x8b\x08") + 10
        if start < 10:
            raise Failure("the program holds no gzipped file")
        program[start:start + 64] = b"\xff" * 64
        with open(path, "wb") as file:
            file.write(program)
        page.serve(served)
        page.open()

    def new_document(script):
        page.cdp("Page.addScriptToEvaluateOnNewDocument", source=script)
        page.open()

    cases = {
        "file": (lambda: page.driver.get("file://" + os.path.abspath(root) + "/index.html"),
                 ["opened as a file", "web server", "python3 -m http.server"]),
        "javascript-off": (lambda: (page.cdp("Emulation.setScriptExecutionDisabled", value=True),
                                    page.open()),
                           ["JavaScript", "turn JavaScript on"]),
        "no-webassembly": (lambda: new_document("delete window.WebAssembly"),
                           ["no WebAssembly"]),
        "no-wasm-file": (lambda: without("channel-histograms.wasm"),
                         ["channel-histograms.wasm", "404", "Reload"]),
        "no-script-file": (lambda: without("channel-histograms.js"),
                           ["channel-histograms.js", "Reload"]),
        "spoiled-picture": (spoiled_picture, ["could not be inflated"]),
        # A browser whose inflater refuses gzip, as the program starts.
        "no-gzip": (lambda: new_document(
                        "window.DecompressionStream = class { constructor() {"
                        " throw new TypeError('no gzip here'); } };"),
                    ["The program stopped", "no gzip here"]),
    }
    load, words = cases[how]
    page.set_stored_viewport(1)
    load()
    line = expect_one_line(page, "alert", "assertive", words, how)
    caption = page.layout["caption"]
    if how == "javascript-off":
        if page.evaluate("document.title") != caption:
            raise Failure(f"without JavaScript the page is titled {page.evaluate('document.title')!r},"
                          f" not {caption!r}")
        with open(os.path.join(root, "index.html"), encoding="utf-8") as file:
            titles = re.findall(r"<title>(.*?)</title>", file.read(), re.S)
        if [html.unescape(t) for t in titles] != [caption]:
            raise Failure(f"the page's HTML is titled {titles}, not {caption!r}")
    return f"{how}: the page says {line!r}"


STRICT_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"
VIOLATIONS = """
window.violations = [];
document.addEventListener("securitypolicyviolation",
                          e => violations.push(`${e.violatedDirective} ${e.blockedURI}`));
"""


def test_strict_policy(page, root):
    page.cdp("Page.addScriptToEvaluateOnNewDocument", source=VIOLATIONS)
    page.serve_with_headers(root, {"Content-Security-Policy": STRICT_POLICY})
    open_as_stored(page, 1)
    page.click_start()
    page.wait_for("painted", "painted", "the plots were not drawn after a click on Start")
    page.expect("after", "after", "the page after a click on Start")
    refused = page.js("return violations") + [m for m in page.console()
                                              if "Content Security Policy" in m]
    if refused:
        raise Failure("under the policy the browser refused:\n" + "\n".join(refused))
    # The policy is in force: the browser refuses an inline script, and reports it.
    ran = page.js("const s = document.createElement('script');"
                  "s.textContent = 'window.inlineRan = true'; document.body.append(s);"
                  "return window.inlineRan === true")
    deadline = time.monotonic() + WAIT_SECONDS
    while not page.js("return violations.length") and time.monotonic() < deadline:
        time.sleep(0.1)
    if ran or not page.js("return violations.length"):
        raise Failure("the policy was not in force: an inline script ran unreported")
    return f"Under {STRICT_POLICY!r} the page drew the plots exactly, and nothing was refused."


def test_untyped_program(page, root):
    """Served as plain bytes, not as WebAssembly, the program is compiled whole, and runs."""
    class Untyped(QuietHandler):
        extensions_map = {**QuietHandler.extensions_map, ".wasm": "application/octet-stream"}
    page.server.RequestHandlerClass = functools.partial(Untyped, directory=root)
    open_as_stored(page, 1)
    sent = page.js("return fetch('channel-histograms.wasm')"
                   ".then(r => r.headers.get('Content-Type'))")
    if sent != "application/octet-stream":
        raise Failure(f"the server sent the program as {sent}, not as plain bytes")
    page.click_start()
    page.wait_for("painted", "painted", "the plots were not drawn after a click on Start")
    page.expect("after", "after", "the page after a click on Start")
    return "Served as plain bytes, the program ran and drew the plots exactly."


def test_axe(page, axe):
    open_as_stored(page, 1)
    with open(axe, encoding="utf-8") as file:
        page.js(file.read())
    found = page.driver.execute_async_script("""
        const done = arguments[0];
        axe.run().then(results => done(results.violations.map(v =>
            `${v.id}: ${v.help}: ${v.nodes.map(n => n.target.join(" ")).join(", ")}`)));
        """)
    if found:
        raise Failure("axe-core found:\n" + "\n".join(found))
    return "axe-core found no accessibility violation in the page."


def css_rgb(colour):
    return [int(float(v)) for v in re.findall(r"[\d.]+", colour)[:3]]


def contrast(first, second):
    """The contrast ratio of two sRGB colours, as the Web Content Accessibility Guidelines work it
    out."""
    def luminance(colour):
        linear = [c / 255 / 12.92 if c <= 0.04045 * 255 else ((c / 255 + 0.055) / 1.055) ** 2.4
                  for c in colour]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


FOCUS_STYLE = """
const element = document.activeElement, style = getComputedStyle(element);
const box = element.getBoundingClientRect();
return [element.id, style.outlineStyle, parseFloat(style.outlineWidth),
        parseFloat(style.outlineOffset), style.outlineColor, style.backgroundColor,
        getComputedStyle(document.body).backgroundColor, box.left, box.top, box.right, box.bottom];
"""


def test_focus(page):
    open_as_stored(page, 1)
    order = page.layout["tab"]
    # Tab walks on from Start through the boxes, Shift+Tab back to Start; each control is
    # photographed unfocused just before the key that focuses it.
    steps = [("Tab", 0)] * (len(order) - 1) + [("Tab", SHIFT)] * (len(order) - 1)
    checked = set()
    for key, modifiers in steps:
        unfocused, scroll = page.shoot("unfocused"), page.scroll()
        page.press(key, modifiers)
        if page.scroll() != scroll:
            raise Failure(f"a {key} moved the page from {scroll} to {page.scroll()}")
        name, style, width, offset, ring, face, form, left, top, right, bottom = \
            page.js(FOCUS_STYLE)
        ring, face, form = css_rgb(ring), css_rgb(face), css_rgb(form)
        if style in ("none", "auto") or width < 2:
            raise Failure(f"{name} focused shows a {style} ring {width} pixels wide, not a ring"
                          " of at least 2")
        for other, what in ((face, "its own"), (form, "the form's")):
            if contrast(ring, other) < 3:
                raise Failure(f"{name}'s ring {ring} contrasts {contrast(ring, other):.2f}:1 with"
                              f" {what} colour {other}, under 3:1")
        # The middle of the ring's width, on each side of the control.
        out = offset + width / 2
        middle_x, middle_y = int((left + right) / 2), int((top + bottom) / 2)
        shot = page.shoot(f"focused-{name}")
        for x, y in ((left - out, middle_y), (right + out - 1, middle_y),
                     (middle_x, top - out), (middle_x, bottom + out - 1)):
            x, y = int(x), int(y)
            shown = pixel(shot, x, y)
            if contrast(shown, ring) > 1.1 or contrast(shown, pixel(unfocused, x, y)) < 3:
                raise Failure(f"{name} focused shows {shown} at ({x}, {y}), not its ring {ring}"
                              f" standing out from {pixel(unfocused, x, y)} there: {shot}")
        checked.add(name)
    if checked != set(order):
        raise Failure(f"the keyboard focused {sorted(checked)}, not {sorted(order)}")
    return "Each text box and the button showed a ring of enough width and contrast when focused."


def test_fonts(page):
    pixels, face = page.layout["font"]["pixels"], page.layout["font"]["face"]
    open_as_stored(page, 1)
    for control, c in page.layout["controls"].items():
        if c["kind"] == "image":
            continue
        family, size = page.js("const s = getComputedStyle(document.getElementById(arguments[0]));"
                               "return [s.fontFamily, s.fontSize]", control)
        first = family.split(",")[0].strip().strip('"')
        if (first, size) != (face, f"{pixels}px"):
            raise Failure(f"{control} writes in {size} {family}, not {pixels}px {face!r}")
    return f"The text boxes and the button write in {pixels}px {face}."


def installed(package):
    """Whether the Debian package is installed."""
    status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                            capture_output=True, text=True).stdout
    return status == "install ok installed"


def main():
    options = argparse.ArgumentParser(description=__doc__,
                                      formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("work", "page", "layout-tool", "form", "screenshot-check"):
        options.add_argument(f"--{name}", required=True)
    options.add_argument("case")
    options.add_argument("argument", nargs="*")
    given = options.parse_args()
    case, argument = given.case, given.argument
    root, tool, form, check, work = (given.page, given.layout_tool, given.form,
                                     given.screenshot_check, given.work)
    packages = ["firefox-esr"] if ENGINE == "firefox" else ["chromium", "chromium-driver",
                                                             "python3-selenium"]
    packages.append("imagemagick")
    if case in ("sharp", "scrolled"):
        packages += ["python3-numpy", "python3-pil"]
    missing = next((package for package in packages if not installed(package)), None)
    if missing:
        print(f"SKIPPED: {missing} is not installed (scripts/packages.sh lists it for the tests)")
        return 77

    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    page = None
    try:
        layout = read_layout(tool, form)
        page = Page(root, work, tool, layout, form, check)
        cases = {
            "start": lambda: test_start(page, *argument),
            "zoom": lambda: test_zoom(page),
            "keyboard": lambda: test_keyboard(page),
            "accessibility": lambda: test_accessibility(page),
            "storm": lambda: test_storm(page, *argument),
            "broken-form": lambda: test_broken_form(page, root, form),
            "loading": lambda: test_loading(page),
            "cannot-start": lambda: test_cannot_start(page, root, *argument),
            "strict-policy": lambda: test_strict_policy(page, root),
            "untyped-program": lambda: test_untyped_program(page, root),
            "axe": lambda: test_axe(page, *argument),
            "focus": lambda: test_focus(page),
            "fonts": lambda: test_fonts(page),
            "sharp": lambda: test_sharp(page, root, *argument),
            "scrolled": lambda: test_scrolled(page, *argument),
            "steps": lambda: run_steps(page, *argument),
        }
        print(cases[case]())
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        if page:
            page.close()


if __name__ == "__main__":
    sys.exit(main())
