#!/usr/bin/env bash
# The program as a Wayland client, as on most Linux desktops today: under weston, with Qt's Wayland
# plugin drawing the window's decorations itself. The window is as large as the form says with its
# decorations, shows the source picture and blank plots scrolled as far as its client width
# allows, draws the three plots when Start is clicked, draws the very same on a second click, and
# ends with status 0 when the close button of its decorations is clicked. A Wayland program cannot
# choose where its window stands, so its place is not checked.
#
# Usage: wayland-test.sh SESSION_DIR LAYOUT_TOOL FORM_FILE PROGRAM SCREENSHOT_CHECK WORK_DIR
set -euo pipefail
sessions=$1 layout_tool=$2 form=$3 program=$4 check=$5 work=$6

source "$sessions/xvfb-session.sh"
source "$sessions/wayland-session.sh"
session_read_layout "$layout_tool" "$form"
skip_without "${WAYLAND_PACKAGES[@]}"
# A program built with the leak checker is checked for its own leaks alone; seeing where a leak
# comes from takes the whole stack, through libraries built without frame pointers.
export LSAN_OPTIONS="fast_unwind_on_malloc=0:suppressions=$(dirname "$0")/wayland-leaks.supp"
trap session_stop EXIT
trap 'exit 1' INT TERM

rm -rf "$work"
mkdir -p "$work"

# Qt shrinks the window by its decorations once it knows them.
outer_is_stored() {
    read_wayland_geometry && [ "$outer_width $outer_height" = "${FORM_WINDOW[2]} ${FORM_WINDOW[3]}" ]
}

wayland_session_start "$work"
wayland_launch "$program"

poll 20 outer_is_stored ||
    fail "the window with its decorations is ${outer_width}x$outer_height, not" \
        "${FORM_WINDOW[2]}x${FORM_WINDOW[3]}"
echo "The window with its decorations: ${outer_width}x$outer_height at $outer_x,$outer_y;" \
    "client area ${client_width}x$client_height, scrolled by $(scroll_position)"

# weston draws its pointer into the screen; it rests on bare background, as between clicks.
pointer_to "${POINTER_REST[@]}"
poll 20 shows before || fail "the window as it opens:" $'\n'"$(cat "$work/before.txt")"

click_start
poll 20 shows painted || fail "the plots were not drawn after a click on Start"
shoot first-click
check_shot first-click after ||
    fail "the window after a click on Start is not as it must be:" \
        $'\n'"$(cat "$work/first-click.txt")"

click_start
shoot second-click
"$check" same "$work/first-click.png" "$work/second-click.png" ||
    fail "a second click on Start changed the window"

wayland_close 10 || fail "the program did not end cleanly when its close button was clicked"
echo "The window opened as large as stored, drew the plots on Start, and closed cleanly."
