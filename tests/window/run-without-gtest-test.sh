#!/usr/bin/env bash
# The first command of the README on a machine without what the tests need: a copy of the sources
# whose configuration cannot find GoogleTest, or the xcb libraries of the window driver, builds the
# program alone; there scripts/run, with no display, presses Start on a virtual X server and saves a
# screenshot of the window.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
test_options "work source" "$@"

test_begin "$work"
mkdir "$work/src"
tar -C "$source" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$work/src" -xf -
# Configures the copy in build directory $1 with what is missing taken away by option $2, and checks
# that it says the tests are left out.
configure_without() {
    cmake -S "$work/src" -B "$work/src/$1" "$2" >"$work/$1.log" 2>&1 ||
        fail "configuring with $2:"$'\n'"$(cat "$work/$1.log")"
    grep -q "The tests are not built" "$work/$1.log" ||
        fail "with $2 the configuration did not say the tests are left out:"$'\n'"$(cat "$work/$1.log")"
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
    fail "scripts/run:"$'\n'"$(cat "$work/run.log")"
[ -x "$work/src/build/app/channel-histograms" ] || fail "the program was not built"
[ ! -e "$work/src/build/tests" ] || fail "the build has test parts in it"
identify -format '%m %wx%h\n' "$work/src/build/screenshot.png" >"$work/screenshot.txt" ||
    fail "scripts/run left no screenshot:"$'\n'"$(cat "$work/run.log")"
grep -q '^PNG ' "$work/screenshot.txt" || fail "the screenshot is not a PNG"
