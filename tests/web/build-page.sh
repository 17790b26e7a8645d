#!/usr/bin/env bash
# Builds the web page once for all the tests of the page, in its work folder, kept between runs.
# Exits with 77, skipped, when Emscripten is not installed.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
test_options "work source" "$@"
skip_without emscripten
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$source" -B "$work" -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    >/dev/null
cmake --build "$work" -j "$(nproc)"
