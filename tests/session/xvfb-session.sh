# Sourced by the window tests, the package test and the tests of the Windows program: a private X
# server with a window manager, the program launched on it and followed until its window is
# painted and closed, and screenshots of the window checked against the form. Whoever sources this
# traps EXIT to a stop that calls session_stop, so that nothing started here outlives the script,
# and reads the form's layout with session_read_layout before it launches the program.

# How much the window is scaled on the screen (Qt's QT_SCALE_FACTOR); the places in the window are
# multiplied by it.
window_scale=1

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
program_pid=
window=

# Reads where the form file $2 puts the window and its controls, as the tool $1
# (tests/support/form-layout) prints it: FORM_WINDOW (left top width height), STORED_SCROLL,
# CONTENT_EXTENT (width height), CONTROL_PLACE[name] ("left top width height"), START_BUTTON (left
# top width height) and START_NAME, in the window's own pixels, each control's
# place in the content scrolled to STORED_SCROLL, and CONTROL_NAME[name] and
# CONTROL_DESCRIPTION[name], what a screen reader hears of each control, and CONTROL_COLOR[name]
# ("red green blue"), each text box's colour. Needed before
# session_launch, which watches Start.
session_read_layout() {
    local layout key name place
    layout_tool=$1 layout_form=$2
    layout=$("$1" "$2") || { echo "The layout of $2 could not be read"; return 1; }
    declare -gA CONTROL_PLACE=() CONTROL_NAME=() CONTROL_DESCRIPTION=() CONTROL_COLOR=()
    while read -r key place; do
        case $key in
            window) read -ra FORM_WINDOW <<<"$place" ;;
            scroll) STORED_SCROLL=$place ;;
            content) read -ra CONTENT_EXTENT <<<"$place" ;;
            control) read -r name place <<<"$place" && CONTROL_PLACE[$name]=$place ;;
            name) CONTROL_NAME[${place%% *}]=${place#* } ;;
            description) CONTROL_DESCRIPTION[${place%% *}]=${place#* } ;;
            color) CONTROL_COLOR[${place%% *}]=${place#* } ;;
            start) read -ra START_BUTTON <<<"$place" ;;
        esac
    done <<<"$layout"
    for name in "${!CONTROL_PLACE[@]}"; do
        [ "${CONTROL_PLACE[$name]}" != "${START_BUTTON[*]}" ] || START_NAME=$name
    done
}

# Sets SCROLLED (x y), how far the window is scrolled as its scroll bars count, and
# SHOWN_PLACE[name] ("left top width height"), where it shows each control in its client area in
# screen pixels: as the layout tool works them out for a window opening with the client area read
# last, or, given $1 and $2, for one scrolled there.
read_shown() {
    local shown key name place
    shown=$("$layout_tool" "$layout_form" "${client_width}x$client_height" \
        "qt:$window_scale" "$@") ||
        return 1
    declare -gA SHOWN_PLACE=()
    while read -r key place; do
        case $key in
            scrolled) read -ra SCROLLED <<<"$place" ;;
            shown) read -r name place <<<"$place" && SHOWN_PLACE[$name]=$place ;;
        esac
    done <<<"$shown"
}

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

# Sets client_x, client_y, client_width, client_height, the frame extents and outer, the framed
# window's geometry as WIDTHxHEIGHT+X+Y. Fails while the window manager has not framed the window.
read_geometry() {
    local info extents label value
    info=$(xwininfo -id "$window") || return 1
    while IFS=: read -r label value; do
        case ${label#"${label%%[! ]*}"} in
            "Absolute upper-left X") client_x=${value// /} ;;
            "Absolute upper-left Y") client_y=${value// /} ;;
            Width) client_width=${value// /} ;;
            Height) client_height=${value// /} ;;
        esac
    done <<<"$info"
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS) || return 1
    [[ $extents == *=* ]] || return 1
    read -r frame_left frame_right frame_top frame_bottom <<<"${extents#*=}"
    frame_left=${frame_left%,} frame_right=${frame_right%,} frame_top=${frame_top%,}
    outer="$((client_width + frame_left + frame_right))x"
    outer+="$((client_height + frame_top + frame_bottom))"
    outer+="+$((client_x - frame_left))+$((client_y - frame_top))"
}

# How far the window shows its content scrolled, in the window's own pixels.
scroll_position() {
    echo "${SCROLLED[0]}"
}

# Where the window shows the control $1 on the screen, as WIDTHxHEIGHT+X+Y.
shown_geometry() {
    local x y width height
    read -r x y width height <<<"${SHOWN_PLACE[$1]}"
    echo "${width}x$height+$((client_x + x))+$((client_y + y))"
}

start_geometry() {
    shown_geometry "$START_NAME"
}

# What the Start button looks like on the screen now, as a digest of its pixels.
start_look() {
    import -window root -crop "$(start_geometry)" -depth 8 rgb:- | md5sum
}

start_looks() {
    [ "$(start_look)" = "$1" ]
}

# Until its first paint the window shows the screen behind it, all one colour.
start_painted() {
    [ "$(import -window root -crop "$(start_geometry)" -format %k info:)" -gt 1 ]
}

# Start looks different once the window is active; clicks wait for that look to hold.
start_settled() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && start_looks "$(start_look)"
}

# Sets client_x, client_y, client_width and client_height: where the program draws inside its
# frame. For a window the window manager frames, that is the X window itself; a program that draws
# its own frame, as Wine's do, names a reader of its own in client_area_reader.
client_area_reader=read_geometry
read_client_area() {
    "$client_area_reader" && read_shown
}

# Runs the command $@, the program, and waits until its framed window is painted; sets program_pid
# and window.
session_launch() {
    "$@" &
    program_pid=$!
    session_pids+=("$program_pid")
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) || true
    [ -n "$window" ] || { echo "The window Form1 did not appear"; return 1; }
    poll 30 read_geometry || { echo "The window manager did not frame Form1"; return 1; }
    poll 30 read_client_area || { echo "The client area of Form1 could not be read"; return 1; }
    poll 30 start_painted || { echo "Form1 was not painted"; return 1; }
    poll 30 start_settled || { echo "Form1 did not become the active window"; return 1; }
}

# An ended child stays a zombie until it is waited for.
program_ended() {
    local state=Z
    read -r _ _ state _ 2>/dev/null <"/proc/$program_pid/stat" || true
    [ "$state" = Z ]
}

# Succeeds once the program, its window closed, has ended within $1 seconds with status 0; says
# what happened instead otherwise.
program_ends_cleanly() {
    local status=0
    poll "$1" program_ended || { echo "The program still runs $1 s after its window was closed."; return 1; }
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || { echo "The program ended with status $status when its window was closed."; return 1; }
}

# Closes the window as a person does, and waits as program_ends_cleanly does.
session_close() {
    wmctrl -i -c "$window"
    program_ends_cleanly "$1"
}

# A test that sources this sets work, the directory its screenshots and logs go to, check, the
# screenshot checker, and form, the form file it reads the layout from; and fail_note, when a
# failure has more to say than where its screenshots and logs are.

fail() {
    echo "FAILED: $*"
    echo "(${fail_note:-screenshots and logs: $work})"
    exit 1
}

# A screenshot of the client area alone, as $work/$1.png.
shoot() {
    import -window root -crop "${client_width}x$client_height+$client_x+$client_y" +repage \
        "$work/$1.png"
}

# The desktop's button face, as RRGGBB, which the form's clBtnFace shows as: Qt's own where no
# desktop sets it, as on this private display.
button_face=EFEFEF

# Checks the screenshot $1 as $2 ($1 when left out), keeping the report in $1.txt.
check_shot() {
    "$check" "${2:-$1}" "$form" "$work/$1.png" 0 0 "$(scroll_position)" "$window_scale" \
        "$button_face" >"$work/$1.txt"
}

shows() {
    shoot "$1" && check_shot "$1"
}
