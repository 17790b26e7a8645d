#!/usr/bin/env bash
# The program as a Wayland client, as on most Linux desktops today: under weston, with Qt's Wayland
# plugin drawing the window's decorations itself, taken through its steps by the window driver. The
# window is as large as the form says with its decorations, passes each check of tests/scenarios/,
# such as the source picture and blank plots scrolled as far as its client width allows, the three
# plots drawn when Start is clicked and the very same on a second click, and ends with status 0
# when the close button of its decorations is clicked. A Wayland program cannot choose where its
# window stands, so its place is not checked.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
source "$(dirname "$0")/../session/xvfb-session.sh"
source "$(dirname "$0")/../session/wayland-session.sh"
test_options "work driver form program" "$@"
skip_without "${WAYLAND_PACKAGES[@]}"

# A program built with the leak checker is checked for its own leaks alone; seeing where a leak
# comes from takes the whole stack, through libraries built without frame pointers.
export LSAN_OPTIONS="fast_unwind_on_malloc=0:suppressions=$(dirname "$0")/wayland-leaks.supp"
test_begin "$work"
# The checks written once for every platform, each on a desktop of its own, as the window is found
# as what differs from the bare desktop.
for scenario in "$(dirname "$0")"/../scenarios/*.steps; do
    name=$(basename "$scenario" .steps)
    mkdir -p "$work/$name"
    wayland_session_start "$work/$name"
    wayland_window_driver "$driver" --work "$work/$name" "$form" open size scenario "$scenario" \
        close -- "$program" || fail "$name on Wayland"
    session_stop
done
echo "The window opened as large as stored, drew the plots on Start, and closed cleanly."
