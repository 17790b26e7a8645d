#!/usr/bin/env bash
# The program in a real window on a private X server with a window manager: it opens framed where
# and as large as the form says, shows the source picture and blank plots, draws the three plots
# when Start is clicked, draws the very same on a second click, and ends with status 0 when its
# window is closed.
#
# Usage: window-test.sh SESSION_SCRIPT PROGRAM SCREENSHOT_CHECK WORK_DIR
set -euo pipefail
session_script=$1 program=$2 check=$3 work=$4

source "$session_script"
trap session_stop EXIT
trap 'exit 1' INT TERM

rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "FAILED: $*"
    echo "(screenshots and logs: $work)"
    exit 1
}

shoot() {
    import -window root "$work/$1.png"
}

# Takes the screenshot $1.png and checks it as $1, keeping the report in $1.txt.
shows() {
    shoot "$1" && "$check" "$1" "$work/$1.png" "$client_x" "$client_y" >"$work/$1.txt"
}

outer_is() {
    read_geometry && [ "$outer" = "$1" ]
}

session_start "$work"
session_launch "$program"

poll 20 outer_is 1008x742+18+5 ||
    fail "the framed window is $outer, not 1008x742+18+5 (client ${client_width}x$client_height" \
        "at $client_x,$client_y; frame $frame_left,$frame_right,$frame_top,$frame_bottom)"

poll 20 shows before || fail "the window as it opens:" $'\n'"$(cat "$work/before.txt")"

click_start
poll 20 shows painted || fail "the plots were not drawn after a click on Start"
shoot first-click
"$check" after "$work/first-click.png" "$client_x" "$client_y" ||
    fail "the window after a click on Start is not as it must be"

click_start
shoot second-click
"$check" same "$work/first-click.png" "$work/second-click.png" ||
    fail "a second click on Start changed the window"

session_close 10 || fail "the program still runs 10 s after its window was closed"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status after its window was closed"
echo "The window opened as stored, drew the plots on Start, and closed cleanly."
