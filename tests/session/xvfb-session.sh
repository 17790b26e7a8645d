# Sourced after test-script.sh by the window tests, the package test and the tests of the Windows
# program: a private X server with a window manager for the window driver to run the program on.
# What it starts is stopped with the test, by session_stop.

wm_ready() {
    wmctrl -m >/dev/null 2>&1
}

# Starts Xvfb with its log in directory $1 and points DISPLAY at it. Its screen is $2 pixels, by
# default large enough for the window scaled to twice its size.
xvfb_start() {
    local dir=$1 screen=${2:-2200x1600}
    mkdir -p "$dir"
    rm -f "$dir/display"
    # The server picks a free display itself and writes its number once it accepts clients.
    # -noreset spares each client's start the server's re-initialisation after the last one left.
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset \
        3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    stop_at_end $!
    poll 30 test -s "$dir/display" || { cat "$dir/xvfb.log"; echo "Xvfb did not start"; return 1; }
    export DISPLAY=":$(cat "$dir/display")"
}

# Starts Xvfb and openbox, with their logs in directory $1, and points Qt at them.
session_start() {
    local dir=$1
    xvfb_start "$dir"
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    # With no session bus named, libdbus tries to launch one through the X server and leaks what
    # it read when that fails; a private display has no session bus, so say where none is.
    export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=$dir/no-session-bus}
    openbox >"$dir/openbox.log" 2>&1 &
    stop_at_end $!
    poll 30 wm_ready || { cat "$dir/openbox.log"; echo "openbox did not start"; return 1; }
}
