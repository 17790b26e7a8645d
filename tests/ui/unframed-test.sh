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
XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb "$program"
