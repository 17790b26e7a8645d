#!/usr/bin/env bash
# The program in a real window on a private X server with a window manager, taken through its
# steps by the window driver: it opens framed where and as large as the form says, shows the source
# picture, blank plots and text boxes in their colours, draws the three plots when Start is
# clicked, draws the very same on a second click, and ends with status 0 when its window is closed;
# a screenshot that leaves out part of a control fails the screenshot check. Given a SCALE, the
# same on a screen scaled by that much: the window, its places and its pictures scaled, each
# picture pixel a sharp block of screen pixels.
#
# Usage: window-test.sh SESSION_SCRIPT LAYOUT_TOOL WINDOW_DRIVER FORM_FILE PROGRAM
#                       SCREENSHOT_CHECK WORK_DIR [SCALE]
set -euo pipefail
session_script=$1 layout_tool=$2 driver=$3 form=$4 program=$5 check=$6 work=$7 scale=${8:-1}

source "$session_script"
export QT_SCALE_FACTOR=$scale
trap session_stop EXIT
trap 'exit 1' INT TERM

rm -rf "$work"
mkdir -p "$work"
session_start "$work"

"$driver" --scale "$scale" --work "$work" --check "$check" "$form" \
    open place shows before before \
    click Button1 shows painted painted shows after first-click \
    click Button1 shows after second-click same first-click second-click \
    close -- "$program" || fail "the window at scale $scale"

# A screenshot that leaves out part of a control fails the check, even where all it shows is right:
# the screenshot of the client area after the first click cut off in the middle of the blue plot,
# and a single pixel of it. Where a client area that large shows the blue plot, and how far it
# shows the content scrolled, is the layout tool's to say.
read -r client_width client_height <<<"$(identify -format '%w %h' "$work/first-click.png")"
shown=$("$layout_tool" "$form" "${client_width}x$client_height" "qt:$scale") ||
    fail "where the window shows its controls could not be read"
while read -r key first left _ width _; do
    case "$key $first" in
        "scrolled "*) scroll=$first ;;
        "shown Image4") blue_left=$left blue_width=$width ;;
    esac
done <<<"$shown"
convert "$work/first-click.png" -crop "$((blue_left + blue_width / 2))x$client_height+0+0" \
    +repage "$work/cut.png"
convert "$work/first-click.png" -crop 1x1+0+0 +repage "$work/one-pixel.png"
for picture in cut one-pixel; do
    status=0
    "$check" after "$form" "$work/$picture.png" 0 0 "$scroll" "$scale" >"$work/$picture.txt" ||
        status=$?
    [ "$status" -eq 1 ] ||
        fail "the screenshot check ended with $status, not 1, for $picture.png, a part of the window"
done
echo "The window opened as stored, drew the plots on Start, and closed cleanly."
