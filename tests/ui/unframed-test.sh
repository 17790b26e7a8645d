#!/usr/bin/env bash
# Runs the test program on a private X server with no window manager, where no window is framed.
#
# Usage: unframed-test.sh SESSION_SCRIPT TEST_PROGRAM WORK_DIR
set -euo pipefail
session=$1 program=$2 work=$3
source "$session"
trap session_stop EXIT
skip_without xvfb
mkdir -p -m 0700 "$work/runtime"
xvfb_start "$work"
# With no session bus named, libdbus tries to launch one through the X server and leaks what it read
# when that fails; this display has none.
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus XDG_RUNTIME_DIR=$work/runtime \
    QT_QPA_PLATFORM=xcb "$program"
