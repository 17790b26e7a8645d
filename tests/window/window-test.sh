#!/usr/bin/env bash
# The program in a real window on a private X server with a window manager, taken through its
# steps by the window driver: each check of tests/scenarios/, such as the source picture, blank
# plots and text boxes in their colours as it opens, the three plots drawn when Start is clicked
# and the very same on a second click, in a window framed where and as large as the form says,
# which ends with status 0 when it is closed; a screenshot that leaves out part of a control fails
# the screenshot check. Given a scale, the same on a screen scaled by that much: the window, its
# places and its pictures scaled, each picture pixel a sharp block of screen pixels.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
source "$(dirname "$0")/../session/xvfb-session.sh"
test_options "work driver form program scale=1" "$@"

test_begin "$work"
export QT_SCALE_FACTOR=$scale
session_start "$work"

# The checks written once for every platform, each in a window of its own, which stands where and
# is as large as the form says, and closes cleanly.
for scenario in "$(dirname "$0")"/../scenarios/*.steps; do
    name=$(basename "$scenario" .steps)
    mkdir -p "$work/$name"
    "$driver" --scale "$scale" --work "$work/$name" "$form" open place scenario "$scenario" close \
        -- "$program" || fail "$name at scale $scale"
done

# A screenshot that leaves out part of a control fails the check, even where all it shows is right:
# the screenshot after a click on Start cut off in the middle of the blue plot, and a single pixel
# of it.
"$driver" --scale "$scale" --work "$work" "$form" open click Button1 shows after after \
    cut-refused after Image4 close -- "$program" || fail "the cut screenshots at scale $scale"
echo "The window opened as stored, drew the plots on Start, and closed cleanly."
