#!/usr/bin/env bash
# Without a display to open its window on, the program says so in one line, naming the display it
# was sent to, and ends with status 1: no abort, no core dump, no advice to reinstall.
#
# Usage: no-display-test.sh PROGRAM
set -euo pipefail
program=$1
name=$(basename "$program")

# A display number no X server here has taken.
display=4711
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done

failed=0
# Runs the program with the environment changes $2..., and checks it prints only $1 and ends with 1.
expect_refusal() {
    local want=$1 status=0 said
    shift
    said=$(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$@" "$program" 2>&1) || status=$?
    if [ "$status" -ne 1 ] || [ "$said" != "$want" ]; then
        echo "FAILED: with $* the program ended with status $status and said:"
        echo "$said"
        echo "(wanted status 1 and: $want)"
        failed=1
    fi
}

expect_refusal "$name: cannot open a window on the display :$display" DISPLAY=":$display"
expect_refusal \
    "$name: cannot open a window without a display: neither DISPLAY nor WAYLAND_DISPLAY is set"
exit "$failed"
