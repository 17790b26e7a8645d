#!/usr/bin/env bash
# The program in a real window on a private X server with a window manager: it opens framed where
# and as large as the form says, shows the source picture and blank plots, draws the three plots
# when Start is clicked, draws the very same on a second click, and ends with status 0 when its
# window is closed; a screenshot that leaves out part of a control fails the screenshot check.
# Given a SCALE, the same on a screen scaled by that much: the window, its places and its pictures
# scaled, each picture pixel a sharp block of screen pixels.
#
# Usage: window-test.sh SESSION_SCRIPT LAYOUT_TOOL FORM_FILE PROGRAM SCREENSHOT_CHECK WORK_DIR
#                       [SCALE]
set -euo pipefail
session_script=$1 layout_tool=$2 form=$3 program=$4 check=$5 work=$6 scale=${7:-}

source "$session_script"
session_read_layout "$layout_tool" "$form"
stored_outer="${FORM_WINDOW[2]}x${FORM_WINDOW[3]}+${FORM_WINDOW[0]}+${FORM_WINDOW[1]}"
if [ -n "$scale" ]; then
    export QT_SCALE_FACTOR=$scale
    window_scale=$scale
fi
trap session_stop EXIT
trap 'exit 1' INT TERM

rm -rf "$work"
mkdir -p "$work"

# The framed window stands and is as large as the form file says, scaled. Scaled, the frame's whole
# screen pixels are a fraction of the window's own, so place and size may miss by one of those and
# the rounding to the screen's.
outer_is_stored() {
    read_geometry || return 1
    local got want percent slack i miss
    read -ra got <<<"${outer//[x+]/ }"
    want=("${FORM_WINDOW[2]}" "${FORM_WINDOW[3]}" "${FORM_WINDOW[0]}" "${FORM_WINDOW[1]}")
    # In hundredths of a screen pixel.
    percent=$(scale_percent)
    slack=$((percent == 100 ? 0 : percent + 100))
    for i in 0 1 2 3; do
        miss=$((100 * (got[i] - $(on_screen "${want[i]}"))))
        [ "${miss#-}" -le "$slack" ] || return 1
    done
}

session_start "$work"
session_launch "$program"

poll 20 outer_is_stored ||
    fail "the framed window is $outer, not $stored_outer scaled by $window_scale (client" \
        "${client_width}x$client_height at $client_x,$client_y; frame $frame_left,$frame_right," \
        "$frame_top,$frame_bottom)"

poll 20 shows before || fail "the window as it opens:" $'\n'"$(cat "$work/before.txt")"

click_start
poll 20 shows painted || fail "the plots were not drawn after a click on Start"
shoot first-click
check_shot first-click after ||
    fail "the window after a click on Start is not as it must be:" $'\n'"$(cat "$work/first-click.txt")"

# A screenshot that leaves out part of a control fails the check, even where all it shows is right:
# the same screenshot cut off a screen pixel before the blue plot's last column of window pixels,
# and a single pixel of it.
read -r blue_left _ blue_width _ <<<"${CONTROL_PLACE[Image4]}"
blue_last=$(($(shown_left "$blue_left") + blue_width - 1))
convert "$work/first-click.png" -crop "$(($(on_screen "$blue_last") - 1))x$client_height+0+0" \
    +repage "$work/cut.png"
convert "$work/first-click.png" -crop 1x1+0+0 +repage "$work/one-pixel.png"
for picture in cut one-pixel; do
    status=0
    check_shot "$picture" after || status=$?
    [ "$status" -eq 1 ] ||
        fail "the screenshot check ended with $status, not 1, for $picture.png, a part of the window"
done

click_start
shoot second-click
"$check" same "$work/first-click.png" "$work/second-click.png" ||
    fail "a second click on Start changed the window"

session_close 10 || fail "the program did not end cleanly when its window was closed"
echo "The window opened as stored, drew the plots on Start, and closed cleanly."
