# Sourced by the Wayland window test, after xvfb-session.sh: the program on a private Wayland
# desktop, weston, shown as a window on a private X server. weston passes the X pointer and keys on
# to the program as Wayland input, so the clicks and screenshots of xvfb-session.sh work unchanged,
# with the screen's coordinates those of weston's output.

WAYLAND_PACKAGES=(weston qt6-wayland)

# weston's output, at the top-left corner of the X screen; the rest of that screen lies outside
# the Wayland desktop.
WESTON_OUTPUT=(1300 1000)
# weston's desktop is one plain colour, 0xRRGGBB, with no panel, lock screen or animations.
WESTON_BACKGROUND=204060
# The decorations Qt draws itself around a window on Wayland: the frame's left, right, top and
# bottom widths, the top one a title bar, and the centre of its close button from the outer
# top-right corner.
DECORATION=(3 3 30 3)
CLOSE_BUTTON=(-17 15)

wayland_socket=channel-histograms
wayland_runtime=
desktop_shot=

# Starts Xvfb and weston on it, with their logs in directory $1.
wayland_session_start() {
    local dir=$1
    xvfb_start "$dir"
    wayland_runtime=$dir/runtime
    rm -rf "$wayland_runtime"
    mkdir -m 0700 "$wayland_runtime"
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
    # weston draws its own pointer over what it shows; until the X pointer enters its output that
    # stays at one place, so a screenshot of the bare desktop tells the window apart from it.
    xdotool mousemove "$((WESTON_OUTPUT[0] + 10))" "$((WESTON_OUTPUT[1] + 10))"
    XDG_RUNTIME_DIR=$wayland_runtime weston --config="$dir/weston.ini" --backend=x11-backend.so \
        --use-pixman --socket="$wayland_socket" \
        --width="${WESTON_OUTPUT[0]}" --height="${WESTON_OUTPUT[1]}" >"$dir/weston.log" 2>&1 &
    session_pids+=($!)
    poll 30 test -S "$wayland_runtime/$wayland_socket" ||
        { cat "$dir/weston.log"; echo "weston did not start"; return 1; }
    desktop_shot=$dir/desktop.png
    poll 30 desktop_drawn || { cat "$dir/weston.log"; echo "weston did not draw its desktop"; return 1; }
}

desktop_look() {
    import -window root -crop "${WESTON_OUTPUT[0]}x${WESTON_OUTPUT[1]}+0+0" -depth 8 rgb:- | md5sum
}

# The desktop has its background, and its pointer drawn over it, which comes a moment later.
desktop_drawn() {
    local look
    look=$(desktop_look)
    sleep 0.5
    [ "$(desktop_look)" = "$look" ] &&
        import -window root -crop "${WESTON_OUTPUT[0]}x${WESTON_OUTPUT[1]}+0+0" +repage "$desktop_shot" &&
        [ "$(convert "$desktop_shot" -format '%[hex:p{0,0}]' info:)" = "${WESTON_BACKGROUND^^}" ]
}

# Sets outer_x, outer_y, outer_width and outer_height, the window with its decorations, read off
# the screen as the box around whatever differs from the bare desktop, and client_x, client_y,
# client_width and client_height, its client area inside the decorations. Fails while the window
# is not shown.
read_wayland_geometry() {
    local box
    box=$(import -window root -crop "${WESTON_OUTPUT[0]}x${WESTON_OUTPUT[1]}+0+0" +repage png:- |
        convert "$desktop_shot" - -compose difference -composite -threshold 0 \
            -bordercolor black -border 1 -format '%@' info: 2>/dev/null) || return 1
    IFS='x+' read -r outer_width outer_height outer_x outer_y <<<"$box"
    [ "$outer_width" -gt 0 ] || return 1
    # The border added around the picture shifts the box by one pixel.
    outer_x=$((outer_x - 1)) outer_y=$((outer_y - 1))
    client_x=$((outer_x + DECORATION[0])) client_y=$((outer_y + DECORATION[2]))
    client_width=$((outer_width - DECORATION[0] - DECORATION[1]))
    client_height=$((outer_height - DECORATION[2] - DECORATION[3]))
    read_shown
}

# Start looks the same for a while: the window has taken the keyboard focus and repainted.
start_steady() {
    local look
    look=$(start_look)
    sleep 0.3
    start_looks "$look"
}

# The window's place is read again each time: it may first be shown before it has its final size.
window_painted() {
    read_wayland_geometry && start_painted
}

# Runs the command $@, the program, as a Wayland client with no X display, and waits until its
# window is shown and painted; sets program_pid.
wayland_launch() {
    env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$wayland_socket" \
        XDG_RUNTIME_DIR="$wayland_runtime" "$@" &
    program_pid=$!
    session_pids+=("$program_pid")
    poll 30 read_wayland_geometry || { echo "The window did not appear on the Wayland desktop"; return 1; }
    poll 30 window_painted ||
        { echo "The window was not painted"; return 1; }
    poll 30 start_steady || { echo "The window did not settle"; return 1; }
}

# Closes the window with the close button of its decorations, and waits as program_ends_cleanly
# does.
wayland_close() {
    xdotool mousemove "$((outer_x + outer_width + CLOSE_BUTTON[0]))" \
        "$((outer_y + CLOSE_BUTTON[1]))" click 1
    program_ends_cleanly "$1"
}
