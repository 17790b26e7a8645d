#!/usr/bin/env bash
# Cross-builds the Windows program, then times its window under Wine on a virtual X server of its
# own, with no window manager, as bench/window/run-window-bench.sh times the program on Qt, and
# prints the table.
# Usage: bench/window-win32/run-wine-window-bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
need_wine_packages
need_packages xvfb xauth python3-xlib "${BUILD_PACKAGES[@]}" libbenchmark-dev pkgconf
scripts/build-windows >/dev/null
# The tool that reads the layout from the form file runs here, so it is built for this machine, in
# the benchmarks' build.
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF \
    >/dev/null
cmake --build build-bench -j "$(nproc)" --target form-layout >/dev/null

export WINEPREFIX=$PWD/build-windows/wine-prefix WINEDEBUG=-all
if [ ! -e "$WINEPREFIX/system.reg" ]; then
    # No offer to download .NET or a browser engine, which the program does not use.
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init
    wineserver -w
fi
# -noreset spares each start-up the server's re-initialisation after the last client has gone.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
    /usr/bin/python3 bench/window-win32/wine_window_bench.py "${1:-15}" \
    build-windows/app/channel-histograms.exe build-bench/tests/support/form-layout ui/Unit1.dfm
