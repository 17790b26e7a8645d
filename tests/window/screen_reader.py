"""What a screen reader meets of the running program, read through the accessibility bus.

    screen_reader.py tree PROGRAM_NAME LAYOUT       the window is a frame named Form1 holding the
                                                    controls, each with its role, name and
                                                    description, the text boxes that hold text
                                                    writing in the form's font face
    screen_reader.py tab-order PROGRAM_NAME LAYOUT  Tab and Shift+Tab, pressed on the X display,
                                                    move the focus the screen reader follows in
                                                    the stored order
    screen_reader.py press PROGRAM_NAME LAYOUT      presses Start through its action interface

LAYOUT is the JSON tests/support/form-layout prints of the form file. Exit status: 0 when all is as it
must be, 1 when not.
"""

import json
import subprocess
import sys
import time

import pyatspi

# The role a screen reader meets each kind of control in.
ROLES = {"image": "image", "button": "push button", "memo": "text"}


class Layout:
    """The form file as the layout tool prints it."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as file:
            layout = json.load(file)
        controls = layout["controls"]
        self.kinds = {name: control["kind"] for name, control in controls.items()}
        self.names = {name: control["name"] for name, control in controls.items()}
        self.descriptions = {name: control["description"] for name, control in controls.items()}
        self.tab_order = layout["tab"]
        self.font_face = layout["font"]["face"]

    def heard(self, control):
        return self.names[control]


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


def font_face(text_box):
    """The face a text box writes its first character in, as its text attributes say; None for a
    box with no text, which has no attributes to say it."""
    attributes, _, _ = text_box.queryText().getAttributeRun(0, True)
    for attribute in attributes:
        name, _, value = attribute.partition(":")
        if name == "family-name":
            return value.strip('"')
    return None


def check_tree(name, layout):
    frame = window(name)
    wrong = []
    if frame.getRoleName() != "frame":
        wrong.append(f"the window is a {frame.getRoleName()}, not a frame")
    if frame.parent != application(name):
        wrong.append("the window's parent is not the application")
    controls = controls_of(frame)
    faces = []
    if set(controls) != {layout.heard(control) for control in layout.kinds}:
        wrong.append("the window's container holds " +
                     ", ".join(describe(control) for control in controls.values()))
    for control, kind in layout.kinds.items():
        accessible_name = layout.heard(control)
        description = layout.descriptions.get(control, "")
        role = ROLES[kind]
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
        if role == "text":
            face = font_face(accessible)
            faces.append(face)
            if face not in (None, layout.font_face):
                wrong.append(f"{control}: writes in {face}, not in the form's {layout.font_face}")
    if faces and all(face is None for face in faces):
        wrong.append("no text box says which font it writes in")
    for line in wrong:
        print("FAILED:", line)
    return not wrong


def focused(controls):
    in_focus = [name for name, accessible in controls.items()
                if accessible.getState().contains(pyatspi.STATE_FOCUSED)]
    return in_focus[0] if len(in_focus) == 1 else None


def moved(now, before):
    return now if now != before else None


def check_tab_order(name, layout):
    controls = controls_of(window(name))
    wrong = []
    heard = [layout.heard(control) for control in layout.tab_order]
    start = wait_for("the focus on a control", lambda: focused(controls))
    if start != heard[0]:
        wrong.append(f"the focus starts on {start}, not on {heard[0]}")
    # Where the focus goes from the first on each Tab, and back again on each Shift+Tab.
    tab_order = heard[1:] + heard[:1]
    shift_tab_order = heard[::-1]
    for key, order in (("Tab", tab_order), ("shift+Tab", shift_tab_order)):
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


def press_start(name, layout):
    start = controls_of(window(name))["Start"]
    action = start.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        print(f"FAILED: Start offers the actions {names}, none of them Press")
        return False
    return action.doAction(names.index("Press"))


def main():
    commands = {"tree": check_tree, "tab-order": check_tab_order, "press": press_start}
    if len(sys.argv) != 4 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    return 0 if commands[sys.argv[1]](sys.argv[2], Layout(sys.argv[3])) else 1


if __name__ == "__main__":
    sys.exit(main())
