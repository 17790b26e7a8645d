#!/usr/bin/env bash
# Builds the program and its window benchmark in Release, then times the program's window on a
# virtual X server of its own, with no window manager, beside its references, and prints the table.
# Usage: bench/window/run-window-bench.sh [BUILD-DIRECTORY [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
need_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev pkgconf libxcb1-dev libxcb-damage0-dev \
    libxcb-xtest0-dev xvfb

build=${1:-build-bench}
runs=${2:-15}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" \
    --target channel-histograms minimal-window form-repaint same-widgets-window window-bench >/dev/null

source bench/window/bench-session.sh
work=$(mktemp -d)
trap 'session_stop; rm -rf "$work"' EXIT
bench_session_start "$work"

"$build/bench/window/window-bench" "$runs" "$build/app/channel-histograms" \
    "$build/bench/window/minimal-window" "$build/bench/window/form-repaint" \
    "$build/bench/window/same-widgets-window" ui/Unit1.dfm
