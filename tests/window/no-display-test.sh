#!/usr/bin/env bash
# A start that fails says why in one line and ends with status 1: no abort, no core dump, no advice
# to reinstall. Without a display to open its window on, the program names the display it was sent
# to; when something else is wrong, the platform asked for or the scale, it says that, even with a
# display at hand. A warning that Qt is told to make fatal is printed before the program stops.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
source "$(dirname "$0")/../session/xvfb-session.sh"
test_options "work program" "$@"
name=$(basename "$program")

test_begin "$work"
mkdir -m 0700 "$work/runtime"
xvfb_start "$work"

# A display number no X server here has taken.
display=4711
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done

failed=0
# Runs the program with the environment changes $3..., and checks it prints only $2 and ends with
# status $1 within 20 seconds. The program has a private runtime folder, where no Wayland display
# is, unless the changes unset it.
expect() {
    local status_wanted=$1 want=$2 status=0 said
    shift 2
    said=$(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
        env "$@" timeout 20 "$program" 2>&1) || status=$?
    if [ "$status" -ne "$status_wanted" ] || [ "$said" != "$want" ]; then
        echo "FAILED: with $* the program ended with status $status and said:"
        echo "$said"
        echo "(wanted status $status_wanted and: $want)"
        failed=1
    fi
}

expect 1 "$name: cannot open a window on the display :$display" DISPLAY=":$display"
expect 1 "$name: cannot open a window without a display: neither DISPLAY nor WAYLAND_DISPLAY is set"
expect 1 "$name: cannot open a window on an X display, as DISPLAY is not set" \
    QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=no-wayland
expect 1 "$name: cannot open a window on the Wayland display no-wayland or the display :$display" \
    'QT_QPA_PLATFORM=wayland;xcb' WAYLAND_DISPLAY=no-wayland DISPLAY=":$display"
expect 1 "$name: cannot open a window: Could not find the Qt platform plugin \"nonsense\" in \"\"" \
    QT_QPA_PLATFORM=nonsense DISPLAY="$DISPLAY"
for scale in 0 -1 nan inf; do
    expect 1 "$name: cannot open a window scaled by $scale: QT_SCALE_FACTOR must be a number above 0" \
        QT_SCALE_FACTOR="$scale" DISPLAY="$DISPLAY"
done
# Qt warns that XDG_RUNTIME_DIR is not set, and aborts after the warning, as it is told to.
ulimit -c 0
expect 134 "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '$work/runtime-$(id -un)'" \
    -u XDG_RUNTIME_DIR QT_FATAL_WARNINGS=1 TMPDIR="$work" DISPLAY="$DISPLAY"
exit "$failed"
