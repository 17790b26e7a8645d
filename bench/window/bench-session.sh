# Sourced by the Qt window benchmarks: a virtual X server of their own, with no window manager, on
# the screen their figures were measured on, and what Qt's start needs there.
source tests/session/test-script.sh
source tests/session/xvfb-session.sh

# Starts the X server with its files in the folder $1, and points Qt at it.
bench_session_start() {
    xvfb_start "$1" 1280x1024
    unset QT_QPA_PLATFORM
    # Qt wants a private runtime directory and complains on every start without one.
    export XDG_RUNTIME_DIR="$1/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # A session bus that refuses at once: with none named, the accessibility bridge of every Qt
    # process forks dbus-launch to start one, which costs the start-up its time and the first
    # press the copy-on-write faults of the fork.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$1/no-session-bus"
}
