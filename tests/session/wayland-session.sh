# Sourced by the Wayland window test, after test-script.sh and xvfb-session.sh: a private Wayland
# desktop, weston, shown as the one window on a private X server. weston passes the X pointer and
# keys on to its clients as Wayland input, and shows them in its window, where the window driver
# photographs them.

# What the desktop needs, as Debian packages.
WAYLAND_PACKAGES=(weston qt6-wayland)

# weston's output, at the top-left corner of the X screen.
WESTON_OUTPUT=(1300 1000)
# weston's desktop is one plain colour, 0xRRGGBB, with no panel, lock screen or animations.
WESTON_BACKGROUND=204060
# The decorations Qt draws itself around a window on Wayland: the frame's left, right, top and
# bottom widths, the top one a title bar, and the centre of its close button from the outer
# top-right corner.
WAYLAND_DECORATION=3,3,30,3
WAYLAND_CLOSE_BUTTON=-17,15

wayland_socket=channel-histograms
# The runtime folder of the desktop last started; set by wayland_session_start.
wayland_runtime=

# weston's desktop is drawn once its background shows in the bottom-left pixel of its output:
# weston first draws its pointer at the top-left corner or under the X pointer, which stands in the
# middle of the X screen.
desktop_drawn() {
    [ "$(import -window root -crop "1x1+0+$((WESTON_OUTPUT[1] - 1))" +repage -depth 8 \
        -format '%[hex:p{0,0}]' info:)" = "${WESTON_BACKGROUND^^}" ]
}

# Starts Xvfb and weston on it, with their logs in directory $1.
wayland_session_start() {
    local dir=$1
    xvfb_start "$dir"
    wayland_runtime=$(socket_folder)
    at_end rm -rf "$wayland_runtime"
    cat >"$dir/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-image=
background-color=0xff$WESTON_BACKGROUND
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
EOF
    XDG_RUNTIME_DIR=$wayland_runtime weston --config="$dir/weston.ini" --backend=x11-backend.so \
        --use-pixman --socket="$wayland_socket" \
        --width="${WESTON_OUTPUT[0]}" --height="${WESTON_OUTPUT[1]}" >"$dir/weston.log" 2>&1 &
    stop_at_end $!
    poll 30 test -S "$wayland_runtime/$wayland_socket" ||
        { cat "$dir/weston.log"; echo "weston did not start"; return 1; }
    poll 30 desktop_drawn || { cat "$dir/weston.log"; echo "weston did not draw its desktop"; return 1; }
}

# Runs the window driver $1 with the words $2... on the desktop last started: told the decorations
# Qt draws, and the program after `--` started as a client of the desktop, with no X display to
# fall back on.
wayland_window_driver() {
    local driver=$1 words=() client
    shift
    client=(env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$wayland_socket"
        XDG_RUNTIME_DIR="$wayland_runtime")
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        words+=("$1")
        shift
    done
    "$driver" --wayland "$WAYLAND_DECORATION" --close-button "$WAYLAND_CLOSE_BUTTON" "${words[@]}" \
        -- "${client[@]}" "${@:2}"
}
