#!/usr/bin/env bash
# Cross-builds the Windows program for the processor architecture, i686 (32-bit) or x86_64
# (64-bit), and the small Windows programs the tests run beside it, built the same, once for all
# the tests of the Windows program; the 32-bit build's installer carries the 64-bit program
# given as x64_program. Its work folder is the build, kept between runs. Exits with 77, skipped,
# when the cross-compiler or a tool the icon or the installer needs is not installed.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
test_options "work source architecture x64_program=" "$@"
skip_without "g++-mingw-w64-${architecture//_/-}" icoutils nsis imagemagick perl

options=()
[ -z "$x64_program" ] || options+=(-DWINDOWS_X64_PROGRAM="$x64_program")
cmake -S "$source" -B "$work" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-$architecture.cmake" "${options[@]}" >/dev/null
cmake --build "$work" -j "$(nproc)"
