#!/usr/bin/python3 -B
"""Times the web page in headless Chromium, beside two pages of the same size: plain.html, the same
form written by hand in HTML and JavaScript, which fetches and decodes the stored photograph itself
(the floor the program's page is held to), and minimal.html, which paints one canvas:

  page_bench.py PAGE_DIR [RUNS]

- each of the page's files (the HTML, its style, its scripts, the program and its icon) and the plain
  page's, as they are and gzipped, and their totals;
- when the program's file is requested, after navigation;
- from navigation to the first full paint, when every canvas on the page has been painted, for the
  three pages, loaded in turn RUNS times with the browser's cache off, and the page's ratios to the
  other two;
- a press on Start, at device pixel ratios 1 and 2: the handler alone, and the press until the
  three plots are painted;
- the goals: the page's files at most 260 KB, and its first full paint at most 1.15 times the plain
  page's.

Medians, in milliseconds, as the page's own clock (performance.now) measures them.
"""

import gzip
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/web"))
from browser import Browser  # noqa: E402

# Notes when each canvas is first painted, and how many paints there have been.
PAINT_CLOCK = """
window.firstPaints = new Map();
window.paints = [];
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (...how) {
    put.apply(this, how);
    const now = performance.now();
    paints.push(now);
    if (!firstPaints.has(this.canvas)) {
        firstPaints.set(this.canvas, now);
    }
};
"""

ALL_PAINTED = """
const done = arguments[0];
const wait = () => {
    const canvases = document.querySelectorAll("canvas").length;
    if (canvases > 0 && firstPaints.size === canvases) {
        done(Math.max(...firstPaints.values()));
    } else {
        requestAnimationFrame(wait);
    }
};
wait();
"""

PRESS = """
const done = arguments[0], before = paints.length;
const start = performance.now();
document.querySelector("button").click();
const handled = performance.now();
const wait = () => {
    if (paints.length >= before + 3) {
        done([handled - start, paints[paints.length - 1] - start]);
    } else {
        requestAnimationFrame(wait);
    }
};
wait();
"""


PAGE_FILES = (".html", ".css", ".js", ".wasm", ".svg")
# What the page is held to: its files' bytes, and its first full paint beside the plain page's.
GOAL_BYTES = 260_000
GOAL_PAINT_RATIO = 1.15


def verdict(met):
    return "met" if met else "MISSED"
HERE = os.path.dirname(os.path.abspath(__file__))


def print_sizes(what, paths):
    raw = packed = 0
    for path in paths:
        with open(path, "rb") as file:
            data = file.read()
        raw, packed = raw + len(data), packed + len(gzip.compress(data, 9))
        print(f"  {os.path.basename(path)}: {len(data)} bytes, {len(gzip.compress(data, 9))} gzipped")
    print(f"{what}: {raw} bytes, {packed} gzipped")
    return raw


def main():
    root = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    page_bytes = print_sizes("the page", sorted(os.path.join(root, n) for n in os.listdir(root)
                                   if n.endswith(PAGE_FILES)))
    source = os.path.join(HERE, "../../resources/source.bmp")
    print_sizes("the plain page", [os.path.join(HERE, "plain.html"), source])

    work = tempfile.mkdtemp(prefix="page-bench-")
    served = os.path.join(work, "page")
    shutil.copytree(root, served)
    for extra in ("minimal.html", "plain.html", source):
        shutil.copy(os.path.join(HERE, extra), served)
    browser = Browser(served, work, PAINT_CLOCK)
    try:
        browser.driver.set_script_timeout(30)
        browser.cdp("Network.enable")
        browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
        browser.set_viewport(1000, 715, 1)
        times = {"index.html": [], "plain.html": [], "minimal.html": []}
        requested = []
        for _ in range(runs):
            for page in times:
                browser.open(page)
                times[page].append(browser.driver.execute_async_script(ALL_PAINTED))
                if page == "index.html":
                    requested.append(browser.js(
                        "return performance.getEntriesByType('resource')"
                        ".find(e => e.name.endsWith('.wasm')).startTime"))
        page, plain, minimal = (statistics.median(times[p]) for p in times)
        print(f"program requested {statistics.median(requested):.1f} ms after navigation"
              f" (median of {runs})")
        print(f"first full paint: page {page:.1f} ms, plain page {plain:.1f} ms, one-canvas page"
              f" {minimal:.1f} ms; ratio to the plain page {page / plain:.2f}, to the one-canvas"
              f" page {page / minimal:.2f} (median of {runs})")
        print(f"goal: the page's files {page_bytes} bytes <= {GOAL_BYTES}:"
              f" {verdict(page_bytes <= GOAL_BYTES)}")
        print(f"goal: first full paint {page / plain:.2f} x the plain page's <= {GOAL_PAINT_RATIO}:"
              f" {verdict(page / plain <= GOAL_PAINT_RATIO)}")
        for ratio in (1, 2):
            browser.set_viewport(1000, 715, ratio)
            browser.open()
            browser.driver.execute_async_script(ALL_PAINTED)
            presses = [browser.driver.execute_async_script(PRESS) for _ in range(runs)]
            handler = statistics.median(p[0] for p in presses)
            painted = statistics.median(p[1] for p in presses)
            print(f"press at ratio {ratio}: handler {handler:.1f} ms, plots painted after"
                  f" {painted:.1f} ms (median of {runs})")
    finally:
        browser.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
