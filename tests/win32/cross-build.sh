#!/usr/bin/env bash
# Cross-builds the Windows program for the processor ARCHITECTURE, i686 (32-bit) or x86_64
# (64-bit), and the small Windows programs the tests run beside it, built the same, once for all
# the tests of the Windows program; the 32-bit build's installer carries the 64-bit program
# X64_PROGRAM when given one. Exits with 77, skipped, when the cross-compiler or a tool the icon or
# the installer needs is not installed.
#
# Usage: cross-build.sh SOURCE_DIR BUILD_DIR ARCHITECTURE [X64_PROGRAM]
set -euo pipefail
source_dir=$1 build=$2 architecture=$3 x64_program=${4:-}
source "$source_dir/tests/win32/windows-tools.sh"
compiler=$architecture-w64-mingw32-g++-posix
skip_without "g++-mingw-w64-${architecture//_/-}" icoutils nsis imagemagick perl

options=()
[ -z "$x64_program" ] || options+=(-DWINDOWS_X64_PROGRAM="$x64_program")
cmake -S "$source_dir" -B "$build" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-$architecture.cmake" "${options[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
