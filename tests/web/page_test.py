#!/usr/bin/python3
"""The program's web page in a real browser: headless Chromium, driven over its DevTools protocol,
with the page served from 127.0.0.1. Every expected place, colour, text and plot comes from the form
file, through the layout tool, and from the screenshot checker, which works the plots out itself.

Usage: page_test.py CASE PAGE_DIR LAYOUT_TOOL FORM_FILE SCREENSHOT_CHECK WORK_DIR [ARGUMENT]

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
  accessibility   each control is in the accessibility tree with its role, name and description
  storm SEED      after a seeded storm of keys, pastes, clicks, wheel turns and resizes at many
                  ratios, the page has logged no error and Start still draws the plots exactly
  scrolled RATIO  at that device pixel ratio, in a window smaller than the form, scrolled here and
                  there after Start, the pictures are as sharp as the sharp case wants them
  broken-form     the page built with a broken form file says so in one line, and in the console

With PAGE_BROWSER=firefox in the environment the page runs in Firefox instead, driven through its
Marionette protocol (firefox.py), for the cases that need no DevTools: start, keyboard, scrolled.

Exit status 0 when the page is as it must be, 1 when it is not, 77 when the browser (Chromium, its
driver and Selenium, or Firefox), ImageMagick, numpy or PIL is not installed.
"""

import math
import os
import random
import re
import shutil
import subprocess
import sys
import time

from browser import CHROMEDRIVER, CHROMIUM, CONTROL, KEYS, SHIFT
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


def read_layout(tool, form):
    """The layout tool's lines, by their first word; control lines by control name too."""
    result = subprocess.run([tool, form], capture_output=True, text=True)
    if result.returncode != 0:
        raise Failure(f"the layout of {form} could not be read: {result.stderr}")
    layout = {"control": {}, "kind": {}, "name": {}, "description": {}, "color": {}}
    for line in result.stdout.splitlines():
        key, _, rest = line.partition(" ")
        if key in layout:
            name, _, value = rest.partition(" ")
            layout[key][name] = value
        else:
            layout[key] = rest
    layout["control"] = {n: [int(v) for v in p.split()] for n, p in layout["control"].items()}
    return layout


class Page(Browser):
    """The browser on the page in `root`, with the form's layout and the screenshot checker."""

    def __init__(self, root, work, layout, form, check, zoom=1, screen=1):
        super().__init__(root, work, PAINT_COUNTER, zoom, screen)
        self.layout, self.form, self.check_tool = layout, form, check

    # The content wider than the viewport by the stored scroll position, and tall enough for it
    # and a scroll bar under it, so that the page opens scrolled as far as stored.
    def set_stored_viewport(self, ratio):
        content = self.layout["content"].split()
        self.set_viewport(int(content[0]) - int(self.layout["scroll"]), int(content[1]) + 50,
                          ratio)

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
            [self.check_tool, mode, self.form, shot, "0", "0", str(self.scroll()[0]),
             str(self.ratio), "%02X%02X%02X" % self.button_face(), str(width), str(height)],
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

    def click_start(self):
        left, top, width, height = self.layout["control"][self.start_name()]
        scroll_x, scroll_y = self.scroll()
        self.click(left + width // 2 + int(self.layout["scroll"]) - scroll_x,
                   top + height // 2 - scroll_y)

    def start_name(self):
        return next(n for n, kind in self.layout["kind"].items() if kind == "button")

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
    content_width = int(layout["content"].split()[0])
    client_width = page.js("return document.documentElement.clientWidth")
    want = min(int(layout["scroll"]), content_width - client_width)
    if page.scroll() != [want, 0]:
        raise Failure(f"the page opened scrolled to {page.scroll()}, not [{want}, 0]")

    shot = page.shoot("memos")
    for name, color in layout["color"].items():
        left, top, width, height = layout["control"][name]
        x = int((left + int(layout["scroll"]) - want + width / 2) * ratio)
        y = int((top + height / 2) * ratio)
        if pixel(shot, x, y) != [int(c) for c in color.split()]:
            raise Failure(f"{name} shows {pixel(shot, x, y)} at ({x}, {y}), not {color}: {shot}")

    page.click_start()
    page.wait_for("painted", "painted", "the plots were not drawn after a click on Start")
    page.expect("after", "first-click", "the page after a click on Start")
    first = page.shoot("first-click")
    page.click_start()
    time.sleep(0.5)
    second = page.shoot("second-click")
    same = subprocess.run([page.check_tool, "same", first, second], capture_output=True, text=True)
    if same.returncode != 0:
        raise Failure(f"a second click on Start changed the page:\n{same.stdout}")

    # The plots are painted in the browser's next frame, once each, not while Start draws them.
    during, after = page.js_async("""
        const done = arguments[arguments.length - 1], before = canvasPaints;
        document.querySelector("button").click();
        const during = canvasPaints - before;
        requestAnimationFrame(() => requestAnimationFrame(() => done([during, canvasPaints - before])));
        """)
    plots = sum(kind == "image" for kind in layout["kind"].values()) - 1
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
    for name, kind in page.layout["kind"].items():
        if kind == "image":
            left, top, width, height = page.layout["control"][name]
            left += int(page.layout["scroll"])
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
    content_width, content_height = (int(n) for n in page.layout["content"].split())
    zoomed = Page(root, page.work, page.layout, page.form, page.check_tool,
                  zoom=amount if how == "zoom" else 1, screen=amount if how == "ratio" else 1)
    try:
        # The viewport as large as the stored one in the page's pixels, as many device pixels as
        # the zoom or the screen makes them; the browser's own scale is left as it is.
        zoom = amount if how == "zoom" else 1
        zoomed.set_viewport(round((content_width - int(page.layout["scroll"])) * zoom),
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
    order = page.layout["tab"].split()
    names = [page.layout["name"][control] for control in order]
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

    start = page.layout["name"][page.start_name()]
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
    for control, kind in page.layout["kind"].items():
        want = (ROLES[kind], page.layout["name"].get(control, ""),
                page.layout["description"].get(control, ""))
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


def test_storm(page, seed):
    chance = random.Random(int(seed))
    page.cdp("Browser.grantPermissions",
             permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    open_as_stored(page, 1)
    for _ in range(300):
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
        raise Failure("the page logged errors in the storm:\n" + "\n".join(errors))
    page.click_start()
    page.wait_for("painted", "painted", "the plots were not drawn after the storm")
    page.expect("after", "start-after-storm", "the page after the storm and a click on Start")
    return f"After a storm of input seeded {seed}, Start drew the plots exactly."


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
    while not page.js("return document.body.innerText") and time.monotonic() < deadline:
        time.sleep(0.2)
    shown = page.js("return document.body.innerText")
    page.shoot("broken-form")
    if not shown.startswith(want) or "Top" not in shown or "\n" in shown.strip():
        raise Failure(f"the page says {shown!r}, not one line starting {want!r} naming Top")
    console = page.console()
    if not any(shown.strip() in message for message in console):
        raise Failure(f"the console does not have {shown!r}: {console}")
    return f"The broken form file is reported in one line: {shown.strip()}"


def main():
    if len(sys.argv) < 7:
        print(__doc__, file=sys.stderr)
        return 2
    case, root, tool, form, check, work = sys.argv[1:7]
    argument = sys.argv[7:]
    programs = (firefox.FIREFOX,) if ENGINE == "firefox" else (CHROMIUM, CHROMEDRIVER)
    for program in programs + ("convert",):
        if not shutil.which(program):
            print(f"SKIPPED: {program} is not installed (see WEB_TEST_PACKAGES in"
                  " scripts/packages.sh)")
            return 77
    try:
        if ENGINE != "firefox":
            import selenium  # noqa: F401
    except ImportError:
        print("SKIPPED: python3-selenium is not installed (see WEB_TEST_PACKAGES in"
              " scripts/packages.sh)")
        return 77
    if case in ("sharp", "scrolled") and numpy is None:
        print("SKIPPED: python3-numpy or python3-pil is not installed (see WEB_TEST_PACKAGES in"
              " scripts/packages.sh)")
        return 77

    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    page = None
    try:
        layout = read_layout(tool, form)
        page = Page(root, work, layout, form, check)
        cases = {
            "start": lambda: test_start(page, *argument),
            "zoom": lambda: test_zoom(page),
            "keyboard": lambda: test_keyboard(page),
            "accessibility": lambda: test_accessibility(page),
            "storm": lambda: test_storm(page, *argument),
            "broken-form": lambda: test_broken_form(page, root, form),
            "sharp": lambda: test_sharp(page, root, *argument),
            "scrolled": lambda: test_scrolled(page, *argument),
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
