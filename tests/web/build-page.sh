#!/usr/bin/env bash
# Builds the web page once for all the tests of the page. Exits with 77, skipped, when Emscripten
# is not installed, as every session test does when a package it needs is missing.
#
# Usage: build-page.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build=$2
source "$source_dir/tests/session/xvfb-session.sh"
skip_without emscripten
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$source_dir" -B "$build" -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    >/dev/null
cmake --build "$build" -j "$(nproc)"
