#!/usr/bin/env bash
# The first command of the README on a machine without what the tests need: a copy of the sources
# whose configuration cannot find GoogleTest, or the xcb libraries of the window driver, builds the
# program alone; there scripts/run, with no display, presses Start on a virtual X server and saves a
# screenshot of the window.
#
# Usage: run-without-gtest-test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2

rm -rf "$work"
mkdir -p "$work/src"
tar -C "$source_dir" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$work/src" -xf -
# Configures the copy in build directory $1 with what is missing taken away by option $2, and checks
# that it says the tests are left out.
configure_without() {
    cmake -S "$work/src" -B "$work/src/$1" "$2" >"$work/$1.log" 2>&1 ||
        { cat "$work/$1.log"; echo "FAILED: configuring with $2"; exit 1; }
    grep -q "The tests are not built" "$work/$1.log" ||
        { cat "$work/$1.log"; echo "FAILED: with $2 the configuration did not say the tests are left out"; exit 1; }
}
# A machine with GoogleTest but without the window driver's DAMAGE library, as pkg-config there
# answers, builds the program too.
cat >"$work/pkg-config" <<'EOF'
#!/bin/sh
case " $* " in *" xcb-damage "*) exit 1 ;; esac
exec pkg-config "$@"
EOF
chmod +x "$work/pkg-config"
configure_without build-no-xcb "-DPKG_CONFIG_EXECUTABLE=$work/pkg-config"
# scripts/run configures its build with the project's defaults, keeping what is set here.
configure_without build -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON

env -u DISPLAY -u WAYLAND_DISPLAY "$work/src/scripts/run" >"$work/run.log" 2>&1 ||
    { cat "$work/run.log"; echo "FAILED: scripts/run"; exit 1; }
[ -x "$work/src/build/app/channel-histograms" ] || { echo "FAILED: the program was not built"; exit 1; }
[ ! -e "$work/src/build/tests" ] || { echo "FAILED: the build has test parts in it"; exit 1; }
identify -format '%m %wx%h\n' "$work/src/build/screenshot.png" >"$work/screenshot.txt" ||
    { cat "$work/run.log"; echo "FAILED: scripts/run left no screenshot"; exit 1; }
grep -q '^PNG ' "$work/screenshot.txt" || { echo "FAILED: the screenshot is not a PNG"; exit 1; }
