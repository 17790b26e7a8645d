#!/usr/bin/python3
"""Times the Windows program under Wine from outside, on the X server it is shown on, as
bench/window/window-bench times the program on Qt: from the start of the process to the first
drawing that covers the whole window and shows the pictures as settled, and from a click on Start
to the drawing that covers the three plots and shows the final bars. Drawing is dated by the
server's DAMAGE reports, each the moment it is read; the click comes through XTEST. A first round is
not recorded: it warms the caches and takes down what the settled window shows.

Each round runs the program twice: cold, with no Wine server running, as the first Wine program of
a session starts, and warm, while the server that the cold run started is still up.

Usage: wine_window_bench.py RUNS PROGRAM.EXE LAYOUT_TOOL FORM_FILE

LAYOUT_TOOL is tests/support/form-layout, which says where FORM_FILE puts the pictures and Start.
"""

import select
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.protocol.event import ClientMessage
from Xlib.ext import damage, xtest

TIMEOUT = 20.0
# How long a window must go undrawn to count as settled.
SETTLE = 0.2


def read_layout(tool, form):
    """The places the layout tool prints for the form file, by key, a control's by its name."""
    printed = subprocess.run([tool, form], check=True, capture_output=True, text=True).stdout
    layout = {}
    for line in printed.splitlines():
        key, *words = line.split()
        if key == "control":
            key, *words = words
        layout[key] = tuple(int(word) for word in words)
    return layout


class Observer:
    def __init__(self, layout):
        # Wine leaves the frame and caption to a window manager, and none runs here, so the X
        # window is the client area with its scroll bar. It is narrower than the content by at
        # least the stored scroll position, so the window opens scrolled to that and every control
        # stands at its stored place; the first window mapped shows whether that holds.
        self.layout = layout
        self.plots = [layout["Image2"], layout["Image3"], layout["Image4"]]
        self.display = display.Display()
        self.root = self.display.screen().root
        self.display.damage_query_version()
        self.damage_requests = self.display.query_extension(damage.extname).major_opcode
        self.display.set_error_handler(self.report_error)
        self.damage_notify = self.display.extension_event.DamageNotify
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.delete_window = self.display.intern_atom("WM_DELETE_WINDOW")
        self.protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.window = None
        self.last_drawn = 0.0

    def report_error(self, error, request):
        # Some of Wine's windows take no drawing and so refuse to be followed; that is no fault.
        if error.major_opcode != self.damage_requests:
            print(error, file=sys.stderr)

    def spawn(self, program):
        self.window = None
        started = time.monotonic()
        process = subprocess.Popen(["wine", program])
        return process, started

    def watch(self, areas):
        """From now on counts the drawing over `areas`, each (x, y, width, height)."""
        self.areas = areas
        self.undrawn = [bytearray(b"\1" * (w * h)) for _, _, w, h in areas]
        self.last_drawn = 0.0

    def covered(self):
        return self.window is not None and not any(mask.count(1) for mask in self.undrawn)

    def capture(self, areas):
        return b"".join(
            self.window.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data for x, y, w, h in areas
        )

    def wait_drawn(self, areas, expected):
        """Waits until `areas` are drawn over and show `expected` (anything, when None); returns the
        time of the drawing that achieved it."""
        checked = None
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            self.pump(0.001)
            if self.covered() and self.last_drawn != checked:
                checked = self.last_drawn
                if expected is None or self.capture(areas) == expected:
                    return checked
        raise RuntimeError("the window was not drawn in time")

    def wait_settled(self):
        since = time.monotonic()
        while time.monotonic() - max(since, self.last_drawn) < SETTLE:
            self.pump(0.01)

    def click(self, x, y):
        at = self.root.translate_coords(self.window, x, y)
        xtest.fake_input(self.display, X.MotionNotify, x=at.x, y=at.y)
        self.display.sync()
        self.wait_settled()
        self.watch(self.plots)
        pressed = time.monotonic()
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.flush()
        return pressed

    def close(self):
        message = ClientMessage(window=self.window, client_type=self.protocols,
                                data=(32, [self.delete_window, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(message)
        self.display.flush()

    def pump(self, wait):
        if not self.display.pending_events():
            select.select([self.display.fileno()], [], [], wait)
        while self.display.pending_events():
            self.handle(self.display.next_event(), time.monotonic())

    def handle(self, event, at):
        if event.type == X.CreateNotify and event.parent == self.root:
            # Followed from its creation, so that no drawing on it can come before the watch.
            event.window.damage_create(damage.DamageReportRawRectangles)
        elif event.type == X.MapNotify and self.window is None and not event.override:
            if event.window.get_wm_name() == "Form1":
                geometry = event.window.get_geometry()
                if self.layout["content"][0] - geometry.width < self.layout["scroll"][0]:
                    raise RuntimeError(f"the client area, {geometry.width} px wide, does not open"
                                       " at the stored scroll position")
                self.window = event.window
                self.watch([(0, 0, geometry.width, geometry.height)])
        elif event.type == self.damage_notify and event.drawable == self.window:
            for (x, y, w, h), mask in zip(self.areas, self.undrawn):
                left, top = max(x, event.area.x), max(y, event.area.y)
                right = min(x + w, event.area.x + event.area.width)
                bottom = min(y + h, event.area.y + event.area.height)
                for row in range(top, bottom if right > left else top):
                    start = (row - y) * w + left - x
                    mask[start : start + right - left] = bytes(right - left)
            self.last_drawn = at


def run_once(observer, program, learnt):
    process, started = observer.spawn(program)
    pictures = [observer.layout["Image1"]] + observer.plots
    shown = observer.wait_drawn(pictures, learnt.get("started"))
    observer.wait_settled()
    learnt.setdefault("started", observer.capture(pictures))
    pressed = observer.click(*observer.layout["start-centre"])
    painted = observer.wait_drawn(observer.plots, learnt.get("painted"))
    observer.wait_settled()
    learnt.setdefault("painted", observer.capture(observer.plots))
    observer.close()
    if process.wait(TIMEOUT) != 0:
        raise RuntimeError(f"the program ended with status {process.returncode}")
    return (shown - started) * 1000, (painted - pressed) * 1000


def stop_wine_server():
    subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"])


def main():
    if len(sys.argv) != 5:
        sys.exit(f"usage: {sys.argv[0]} RUNS PROGRAM.EXE LAYOUT_TOOL FORM_FILE")
    runs, program = int(sys.argv[1]), sys.argv[2]
    observer = Observer(read_layout(sys.argv[3], sys.argv[4]))
    learnt = {}
    samples = {"cold": ([], []), "warm": ([], [])}
    for taken in range(runs + 1):
        for kind in ("cold", "warm"):
            if kind == "cold":
                stop_wine_server()
            start_ms, press_ms = run_once(observer, program, learnt)
            if taken > 0:
                samples[kind][0].append(start_ms)
                samples[kind][1].append(press_ms)
        print(f"\rround {taken} of {runs}", end="", file=sys.stderr, flush=True)
    print(file=sys.stderr)
    stop_wine_server()

    print(f"{runs} runs each under Xvfb, no window manager\n")
    print(f"{'measure':10} {'process':32} {'median':>9} {'min':>9} {'max':>9}")
    for index, measure in enumerate(("start-up", "press")):
        for kind, values in samples.items():
            name = f"channel-histograms.exe, {kind}"
            row = values[index]
            print(f"{measure:10} {name:32} {statistics.median(row):9.2f} {min(row):9.2f} "
                  f"{max(row):9.2f}  ms")


if __name__ == "__main__":
    main()
