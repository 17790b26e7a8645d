"""What a screen reader meets of the running program, read through the accessibility bus.

    screen_reader.py tree PROGRAM_NAME       the window is a frame named Form1 holding the
                                              controls, each with its role, name and description
    screen_reader.py tab-order PROGRAM_NAME  Tab and Shift+Tab, pressed on the X display, move the
                                              focus the screen reader follows in the stored order
    screen_reader.py press PROGRAM_NAME      presses Start through its action interface

Exit status: 0 when all is as it must be, 1 when not.
"""

import subprocess
import sys
import time

import pyatspi

# Every control as the form announces it: name, role, accessible name and description.
CONTROLS = [
    ("Image1", "image", "Source picture",
     "The colour photograph whose red, green and blue values are counted"),
    ("Image2", "image", "Red histogram",
     "Bar chart of how many pixels have each red value from 0 to 255"),
    ("Image3", "image", "Green histogram",
     "Bar chart of how many pixels have each green value from 0 to 255"),
    ("Image4", "image", "Blue histogram",
     "Bar chart of how many pixels have each blue value from 0 to 255"),
    ("Button1", "push button", "Start",
     "Counts the picture's colours and draws the three histograms"),
    ("Memo1", "text", "Red notes", "Space for notes on the red histogram"),
    ("Memo2", "text", "Green notes", "Space for notes on the green histogram"),
    ("Memo3", "text", "Blue notes", "Space for notes on the blue histogram"),
]
# Where the focus goes from Start on each Tab, and back again on each Shift+Tab.
TAB_ORDER = ["Red notes", "Green notes", "Blue notes", "Start"]
SHIFT_TAB_ORDER = ["Blue notes", "Green notes", "Red notes", "Start"]

WAIT_SECONDS = 20


def wait_for(what, find):
    """Asks `find` every tenth of a second until it answers something; fails after a while."""
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    sys.exit(f"FAILED: {what} did not turn up within {WAIT_SECONDS} s")


def application(name):
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        return None
    return wait_for(f"the application {name} on the accessibility bus", find)


def window(name):
    def find():
        app = application(name)
        frames = [child for child in app if child is not None and child.name == "Form1"]
        return frames[0] if frames else None
    return wait_for("the window Form1", find)


def describe(accessible):
    return (f"{accessible.getRoleName()} named {accessible.name!r}, "
            f"described as {accessible.description!r}")


def controls_of(frame):
    """The controls the window holds, by their accessible name."""
    containers = [child for child in frame]
    if len(containers) != 1 or containers[0].getRoleName() != "filler":
        sys.exit("FAILED: the window holds " +
                 ", ".join(describe(child) for child in containers) +
                 ", not one filler holding the controls")
    content = containers[0]
    if content.parent != frame:
        sys.exit(f"FAILED: the controls' container names {describe(content.parent)} its parent")
    return {child.name: child for child in content}


def check_tree(name):
    frame = window(name)
    wrong = []
    if frame.getRoleName() != "frame":
        wrong.append(f"the window is a {frame.getRoleName()}, not a frame")
    if frame.parent != application(name):
        wrong.append("the window's parent is not the application")
    controls = controls_of(frame)
    if set(controls) != {accessible_name for _, _, accessible_name, _ in CONTROLS}:
        wrong.append("the window's container holds " +
                     ", ".join(describe(control) for control in controls.values()))
    for control, role, accessible_name, description in CONTROLS:
        accessible = controls.get(accessible_name)
        if accessible is None:
            wrong.append(f"{control}: no control is named {accessible_name!r}")
            continue
        print(f"{control}: {describe(accessible)}")
        if (accessible.getRoleName(), accessible.description) != (role, description):
            wrong.append(f"{control}: {describe(accessible)}, not {role} described as "
                         f"{description!r}")
        if accessible.parent.parent != frame:
            wrong.append(f"{control}: its container's parent is not the window")
    for line in wrong:
        print("FAILED:", line)
    return not wrong


def focused(controls):
    in_focus = [name for name, accessible in controls.items()
                if accessible.getState().contains(pyatspi.STATE_FOCUSED)]
    return in_focus[0] if len(in_focus) == 1 else None


def moved(now, before):
    return now if now != before else None


def check_tab_order(name):
    controls = controls_of(window(name))
    wrong = []
    start = wait_for("the focus on a control", lambda: focused(controls))
    if start != "Start":
        wrong.append(f"the focus starts on {start}, not on Start")
    for key, order in (("Tab", TAB_ORDER), ("shift+Tab", SHIFT_TAB_ORDER)):
        met = []
        for _ in order:
            before = focused(controls)
            subprocess.run(["xdotool", "key", key], check=True)
            met.append(wait_for(f"a move of the focus on {key}",
                                lambda: moved(focused(controls), before)))
        print(f"{key} moves the focus to: {', '.join(met)}")
        if met != order:
            wrong.append(f"{key} walks {met}, not {order}")
    for line in wrong:
        print("FAILED:", line)
    return not wrong


def press_start(name):
    start = controls_of(window(name))["Start"]
    action = start.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        print(f"FAILED: Start offers the actions {names}, none of them Press")
        return False
    return action.doAction(names.index("Press"))


def main():
    commands = {"tree": check_tree, "tab-order": check_tab_order, "press": press_start}
    if len(sys.argv) != 3 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    return 0 if commands[sys.argv[1]](sys.argv[2]) else 1


if __name__ == "__main__":
    sys.exit(main())
