#!/usr/bin/env bash
# Cross-builds the Windows program and its references, the program's form with a plain repaint and
# a minimal Win32 window, and times their windows under Wine with bench/window's observer, on a
# virtual X server of its own with no window manager, at 96 and at 144 dots per inch; prints a table
# for each. Wine's server is kept running throughout, so every start is a warm one.
# Usage: bench/window-win32/run-wine-window-bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ -z "${WINE_BENCH_SERVER:-}" ]; then
    source scripts/packages.sh
    need_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" libbenchmark-dev pkgconf \
        libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev xvfb xauth
    need_wine_packages
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON \
        -DBUILD_TESTING=OFF >/dev/null
    cmake --build build-bench -j "$(nproc)" --target window-bench >/dev/null
    cmake -S . -B build-windows-bench -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
        -DBUILD_BENCHMARKS=ON >/dev/null
    cmake --build build-windows-bench -j "$(nproc)" \
        --target channel-histograms form-repaint minimal-window same-controls-window >/dev/null
    # Again on a virtual X server of its own; -noreset spares each start-up the server's
    # re-initialisation after the last process has gone.
    exec env WINE_BENCH_SERVER=1 xvfb-run -a -s "-screen 0 2200x1600x24 -nolisten tcp -noreset" \
        "$0" "$@"
fi

export WINEPREFIX=$PWD/build-windows-bench/wine-prefix WINEDEBUG=-all
# The same session bus that refuses at once as on Qt, so that nothing waits for one.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WINEPREFIX/no-session-bus"
if [ ! -e "$WINEPREFIX/system.reg" ]; then
    # No offer to download .NET or a browser engine, which the program does not use. The program
    # is a 32-bit one; beside wine64, a new prefix would be 64-bit.
    WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init
fi
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT

exes=build-windows-bench
# With no window manager Wine leaves out the frame and caption, so the X window is the client area
# with its scroll bar: 1000 by 715 pixels at 96 dots per inch, 1502 by 1075 at 144. The window
# driver works out from the form where that shows each control.
for setting in "96 1000x715" "144 1502x1075"; do
    read -r dpi size <<<"$setting"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    echo "== $dpi dots per inch"
    build-bench/bench/window/window-bench --launcher wine --size "$size" --dpi "$dpi" \
        "${1:-15}" "$exes/app/channel-histograms.exe" \
        "$exes/bench/window/minimal-window.exe" "$exes/bench/window/form-repaint.exe" \
        "$exes/bench/window/same-controls-window.exe" ui/Unit1.dfm
done
