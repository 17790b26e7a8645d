#!/usr/bin/env bash
# The program in a real window on a private X server with a window manager, taken through its
# steps by the window driver: it opens framed where and as large as the form says, shows the source
# picture, blank plots and text boxes in their colours, draws the three plots when Start is
# clicked, draws the very same on a second click, and ends with status 0 when its window is closed;
# a screenshot that leaves out part of a control fails the screenshot check. Given a SCALE, the
# same on a screen scaled by that much: the window, its places and its pictures scaled, each
# picture pixel a sharp block of screen pixels.
#
# Usage: window-test.sh SESSION_SCRIPT WINDOW_DRIVER FORM_FILE PROGRAM WORK_DIR [SCALE]
set -euo pipefail
session_script=$1 driver=$2 form=$3 program=$4 work=$5 scale=${6:-1}

source "$session_script"
export QT_SCALE_FACTOR=$scale
trap session_stop EXIT
trap 'exit 1' INT TERM

rm -rf "$work"
mkdir -p "$work"
session_start "$work"

# A screenshot that leaves out part of a control fails the check, even where all it shows is right:
# the screenshot after the first click cut off in the middle of the blue plot, and a single pixel
# of it.
"$driver" --scale "$scale" --work "$work" "$form" \
    open place shows before before \
    click Button1 shows painted painted shows after first-click \
    click Button1 shows after second-click same first-click second-click \
    cut-refused first-click Image4 close -- "$program" || fail "the window at scale $scale"

echo "The window opened as stored, drew the plots on Start, and closed cleanly."
