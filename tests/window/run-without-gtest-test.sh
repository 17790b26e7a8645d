#!/usr/bin/env bash
# The first command of the README on a machine without GoogleTest: scripts/run, in a copy of the
# sources whose configuration cannot find GoogleTest, builds the program alone and, with no display,
# presses Start on a virtual X server and saves a screenshot of the window.
#
# Usage: run-without-gtest-test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2

rm -rf "$work"
mkdir -p "$work/src"
tar -C "$source_dir" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$work/src" -xf -
# scripts/run configures its build with the project's defaults, keeping what is set here.
cmake -S "$work/src" -B "$work/src/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; echo "FAILED: configuring"; exit 1; }
grep -q "GoogleTest (Debian's libgtest-dev) is not installed" "$work/configure.log" ||
    { cat "$work/configure.log"; echo "FAILED: the configuration did not say the tests are left out"; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY "$work/src/scripts/run" >"$work/run.log" 2>&1 ||
    { cat "$work/run.log"; echo "FAILED: scripts/run"; exit 1; }
[ -x "$work/src/build/app/channel-histograms" ] || { echo "FAILED: the program was not built"; exit 1; }
[ ! -e "$work/src/build/tests" ] || { echo "FAILED: the build has test parts in it"; exit 1; }
identify -format '%m %wx%h\n' "$work/src/build/screenshot.png" >"$work/screenshot.txt" ||
    { cat "$work/run.log"; echo "FAILED: scripts/run left no screenshot"; exit 1; }
grep -q '^PNG ' "$work/screenshot.txt" || { echo "FAILED: the screenshot is not a PNG"; exit 1; }
