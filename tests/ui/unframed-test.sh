#!/usr/bin/env bash
# Runs the test program on a private X server with no window manager, where no window is framed.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
source "$(dirname "$0")/../session/xvfb-session.sh"
test_options "work tests" "$@"
skip_without xvfb
test_begin "$work"
mkdir -m 0700 "$work/runtime"
xvfb_start "$work"
# With no session bus named, libdbus tries to launch one through the X server and leaks what it read
# when that fails; this display has none.
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus XDG_RUNTIME_DIR=$work/runtime \
    QT_QPA_PLATFORM=xcb "$tests"
