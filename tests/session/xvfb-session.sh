# Sourced by the window tests, the package test and the tests of the Windows program: a private X
# server with a window manager for the window driver to run the program on, and how a test says it
# is skipped or has failed. Whoever sources this traps EXIT to a stop that calls session_stop, so
# that nothing started here outlives the script.

# Ends a test as skipped, with status 77, when any of the Debian packages $@ is not installed.
skip_without() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' || {
            echo "SKIPPED: $package is not installed (scripts/packages.sh lists it for the tests)"
            exit 77
        }
    done
}

session_pids=()

# Runs a command every tenth of a second until it succeeds, for at most $1 seconds.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

session_stop() {
    local i
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        { kill "${session_pids[i]}" && wait "${session_pids[i]}"; } 2>/dev/null || true
    done
    session_pids=()
}

wm_ready() {
    wmctrl -m >/dev/null 2>&1
}

# Starts Xvfb with its log in directory $1 and points DISPLAY at it.
xvfb_start() {
    local dir=$1
    mkdir -p "$dir"
    rm -f "$dir/display"
    # The server picks a free display itself and writes its number once it accepts clients.
    # Large enough for the window scaled to twice its size.
    Xvfb -displayfd 3 -screen 0 2200x1600x24 -nolisten tcp -noreset \
        3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    session_pids+=($!)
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
    session_pids+=($!)
    poll 30 wm_ready || { cat "$dir/openbox.log"; echo "openbox did not start"; return 1; }
}

# What a failure says after what failed, such as where its screenshots and logs are; set by
# failures_see.
failure_note=

failures_see() {
    failure_note=$1
}

# Ends a test as failed, saying what failed, $*, and the note failures_see set.
fail() {
    echo "FAILED: $*"
    [ -z "$failure_note" ] || echo "($failure_note)"
    exit 1
}
