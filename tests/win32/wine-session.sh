# Sourced by the Wine tests after scripts/xvfb-session.sh: the Windows program cross-built into
# $work/build, the small probes that read what only Windows knows of its window, and a Wine prefix
# in $work/prefix, both made once and reused by every Wine test. Expects source_dir, work and run.

export WINEPREFIX=$work/prefix WINEDEBUG=-all

# Exits with 77, skipped, when the cross-compiler or Wine is not installed.
wine_require_tools() {
    local tool
    for tool in i686-w64-mingw32-g++-posix wine; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIPPED: $tool is not installed (see WINDOWS_PACKAGES and WINE_PACKAGES in" \
                "scripts/packages.sh)"
            exit 77
        fi
    done
}

wine_build() {
    local probe
    echo "Building the Windows program"
    {
        cmake -S "$source_dir" -B "$work/build" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
            -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-i686.cmake" &&
            cmake --build "$work/build" -j "$(nproc)" &&
            for probe in ClientArea TextBoxes; do
                i686-w64-mingw32-g++-posix -O2 -static -o "$work/$probe.exe" \
                    "$source_dir/tests/win32/$probe.cpp" || exit 1
            done
    } >"$run/build.log" 2>&1 || { cat "$run/build.log"; fail "the Windows build failed"; }
}

wine_prefix() {
    [ -e "$work/prefix-ready" ] && return 0
    echo "Making a Wine prefix"
    rm -rf "$WINEPREFIX"
    # No offer to download .NET or a browser engine, which the program does not use.
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init
    # Wine draws the frame and caption itself, as Windows does, so the X window is the whole
    # outer window the form's size and place are for.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null
    # Debian's Wine does not look for the caption buttons' font where fonts-wine puts it.
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver -w
    touch "$work/prefix-ready"
}

wine_launch() {
    session_launch wine "$work/build/app/channel-histograms.exe"
}

# Sets client_x, client_y, client_width and client_height as Windows has them: the X server sees
# only the whole window, frame and caption included.
read_client_area() {
    local area
    area=$(wine "$work/ClientArea.exe") &&
        read -r client_x client_y client_width client_height <<<"$area"
}
