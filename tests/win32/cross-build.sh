#!/usr/bin/env bash
# Cross-builds the Windows program for the processor ARCHITECTURE, i686 (32-bit) or x86_64
# (64-bit), and the small Windows programs the tests run beside it, built the same, once for all
# the tests of the Windows program. Exits with 77, skipped, when the cross-compiler or the icon
# tool is not installed.
#
# Usage: cross-build.sh SOURCE_DIR BUILD_DIR ARCHITECTURE
set -euo pipefail
source_dir=$1 build=$2 architecture=$3
source "$source_dir/tests/win32/windows-tools.sh"
compiler=$architecture-w64-mingw32-g++-posix
need_tools "$compiler" icotool

cmake -S "$source_dir" -B "$build" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-$architecture.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)"
helper() {
    local name=$1
    shift
    "$compiler" -O2 -Wall -Wextra -Werror -static -o "$build/$name.exe" "$@"
}
helper client-area "$source_dir/tests/win32/ClientArea.cpp"
helper text-boxes "$source_dir/tests/win32/TextBoxes.cpp"
# The interfaces' identifiers from uuid, not from oleacc, as the program links them.
helper accessible-texts "$source_dir/tests/win32/AccessibleTexts.cpp" -luuid -loleacc -lole32 \
    -loleaut32
helper dpi-changed "$source_dir/tests/win32/DpiChanged.cpp"
