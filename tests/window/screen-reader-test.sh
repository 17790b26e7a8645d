#!/usr/bin/env bash
# The program as a screen reader meets it: on a private X server with a session bus and the
# accessibility bus, a client of that bus finds the program on the desktop, reads the window and
# every control's role, name and description, follows the focus through Tab and Shift+Tab, and
# presses Start through its action interface, after which the window shows the plots.
set -euo pipefail
here=$(dirname "$0")
source "$here/../session/test-script.sh"
source "$here/../session/xvfb-session.sh"
test_options "work layout_tool driver form program" "$@"
# The session bus, the accessibility bus on it, and the Python bindings a screen reader uses.
skip_without dbus at-spi2-core python3-pyatspi
# A session bus of its own, which ends with the test and takes the accessibility bus with it, and
# a runtime directory of its own, where the accessibility bus puts its socket.
if [ -z "${SCREEN_READER_TEST_BUS:-}" ]; then
    SCREEN_READER_TEST_BUS=1 XDG_RUNTIME_DIR=$(socket_folder) \
        exec dbus-run-session -- bash "$0" "$@"
fi
test_begin "$work"
at_end rm -rf "$XDG_RUNTIME_DIR"

"$layout_tool" "$form" >"$work/layout.json" || fail "the layout of $form could not be read"
session_start "$work"
# A screen reader starts the accessibility bus and says it is there, as Orca does; the program
# finds it so when it starts.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null || fail "the accessibility bus did not start"

# Debian's own Python, which has the bindings of the accessibility bus.
screen_reader="/usr/bin/python3 $here/screen_reader.py"
reads="$(basename "$program") $work/layout.json"
"$driver" --work "$work" "$form" open \
    run "$screen_reader tree $reads" run "$screen_reader tab-order $reads" \
    shows before before run "$screen_reader press $reads" shows after pressed \
    close -- "$program" ||
    fail "the window as a screen reader meets it, its tree, tab order and Start pressed through it"
echo "A screen reader meets the window as a frame holding the named controls in the stored tab" \
    "order, and pressing Start through it draws the plots."
