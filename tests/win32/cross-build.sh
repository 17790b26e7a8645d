#!/usr/bin/env bash
# Cross-builds the Windows program, and the small Windows programs the tests run beside it, once
# for all the tests of the Windows program. Exits with 77, skipped, when the cross-compiler or the
# icon tool is not installed.
#
# Usage: cross-build.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build=$2
source "$source_dir/tests/win32/windows-tools.sh"
need_tools i686-w64-mingw32-g++-posix icotool

cmake -S "$source_dir" -B "$build" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)"
