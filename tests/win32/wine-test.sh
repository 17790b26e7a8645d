#!/usr/bin/env bash
# The Windows program under Wine, in a real window on a private X server with a window manager,
# tested as window-test.sh tests the program on Qt: it opens where and as large as the form says,
# frame included, at the stored scroll position as far as the content lets it, shows the source
# picture, blank plots and text boxes in their colours, names and describes its controls to a screen
# reader as the form file does, passes the keyboard from Start through the text boxes with Tab,
# draws the three plots when Start is clicked and the very same on a second click, scrolls back to 0
# when widened to its content, repainting what narrowing hid, scrolls with the wheel as with the
# scroll bars, shows each text box in its colour alone after many resizes and scrolls, and ends with
# status 0 when its window is closed; in a second window, Enter presses Start, and the window, told
# it has moved to screens of other scales and back, is scaled to each pixel for pixel, shows the
# icons each screen asks for, and draws Start's caption as a window opened on that screen does.
# Exits with 77, skipped, when Wine or the cross build is missing.
#
# Given DOTS_PER_INCH, the same on a screen of that many dots per inch: the window, its places and
# its pictures scaled by that over the form's 96, each picture pixel a sharp block of screen pixels.
#
# Usage: wine-test.sh SOURCE_DIR LAYOUT_TOOL WINDOW_DRIVER SCREENSHOT_CHECK ICON_CHECK BUILD_DIR
#                     WORK_DIR [DOTS_PER_INCH]
set -euo pipefail
source_dir=$1 layout_tool=$2 driver=$3 check=$4 icon_check=$5 build=$6 work=$7 dpi=${8:-96}
form=$source_dir/ui/Unit1.dfm
source "$source_dir/tests/session/xvfb-session.sh"
source "$source_dir/tests/win32/windows-tools.sh"
start_wine_test wine
session_read_layout "$layout_tool" "$form"

run=$work/last-run
rm -rf "$run"
mkdir -p "$run"

fail_note="screenshots and logs: $run"

session_start "$run"

make_wine_prefix
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
wineserver -w
# The form's pixels are laid out for 96 dots per inch. The session's helpers scale its places by
# window_scale; the program rounds them to whole screen pixels, as `scaled` does. The window is on
# a screen of $dpi dots per inch.
on_screen_of() {
    dpi=$1
    window_scale=$((dpi / 96)).$((dpi * 100 / 96 % 100))
    screen_scale=dpi:$dpi
}
on_screen_of "$dpi"
scaled() {
    echo $((($1 * dpi * 2 + 96) / 192))
}

# The whole screen as $1.png: the check takes the client area's corner on it.
shoot_screen() {
    import -window root "$run/$1.png"
}

# Screenshots until the check $1 passes; keeps the last screenshot as $2.png, its report as $2.txt,
# named after the check unless $2 is given.
screen_shows() {
    local name=${2:-$1}
    shoot_screen "$name" &&
        "$check" "$1" "$form" "$run/$name.png" "$client_x" "$client_y" "${SCROLLED[0]}" \
            "dpi:$dpi" "$WINE_BUTTON_FACE" >"$run/$name.txt"
}

outer_is() {
    read_geometry && [ "$outer" = "$1" ]
}

client_width_is() {
    read_client_area && [ "$client_width" -eq "$1" ]
}

content_width=${CONTENT_EXTENT[0]}

# Clicks Start and returns once the program has handled the click. Wine's buttons do not light up
# under the pointer, but one shows pressed while it is held down and comes back up once the program
# has taken the release, which is what clicks it; the plots it redraws reach the screen with that.
press_start() {
    local plain pressed
    pointer_onto "$START_NAME"
    plain=$(start_look)
    xdotool mousedown 1
    poll 30 start_changed_from "$plain" || { echo "Start did not show pressed"; return 1; }
    pressed=$(start_look)
    xdotool mouseup 1
    poll 30 start_changed_from "$pressed" || { echo "Start did not come back up"; return 1; }
    pointer_to "${POINTER_REST[@]}"
}

# What the text box $1 looks like now, as a digest.
memo_look() {
    import -window root -crop "$(shown_geometry "$1")" -depth 8 rgb:- | md5sum
}

# Through the window driver: the window stands where and is as large as the form says, frame
# included, shows the source picture, blank plots and the text boxes in their colours, draws the
# plots on a click on Start and the very same on a second, and closes cleanly.
"$driver" --dpi "$dpi" --work "$run" --check "$check" --button-face "$WINE_BUTTON_FACE" \
    --client-area "wine $build/client-area.exe" "$form" \
    open place shows before before click Button1 shows after first-click \
    click Button1 shows after second-click same first-click second-click close \
    -- wine "$build/app/channel-histograms.exe" || fail "the window at $dpi dots per inch"

session_launch wine "$build/app/channel-histograms.exe"

# Where and as large as the form says, frame included, as WIDTHxHEIGHT+LEFT+TOP.
stored_outer() {
    printf '%dx%d+%d+%d\n' "$(scaled "${FORM_WINDOW[2]}")" "$(scaled "${FORM_WINDOW[3]}")" \
        "$(scaled "${FORM_WINDOW[0]}")" "$(scaled "${FORM_WINDOW[1]}")"
}
# Wine hands the window's icon on to the X server, which a taskbar shows, at the sizes it picks;
# each that the artwork has must be the artwork's, not Wine's stand-in for a window without one.
# Sizes between the artwork's are scaled from it by Windows. Given sizes after $1, the name the
# property and the check's report are kept under, the window's icons must be of those sizes too.
icons_shown() {
    xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$run/$1.txt" &&
        "$icon_check" "$source_dir/packaging/icons/channel-histograms" "${@:2}" \
            <"$run/$1.txt" >"$run/$1-check.txt"
}
icons_shown window-icon || fail "the window's icon:" $'\n'"$(cat "$run/window-icon-check.txt")"
read_client_area || fail "the window's client area could not be read"

# Where the window shows the top-left corner of control $1 on the screen, as X Y.
stored_corner() {
    local left top
    read -r left top _ <<<"${SHOWN_PLACE[$1]}"
    echo "$((client_x + left)) $((client_y + top))"
}

# A screen reader hears each control by the name and description its form file stores, one with
# no name of its own by its caption: a line for each, the control's corner on the screen beside
# its name and description.
stored_texts() {
    local name
    for name in "${!CONTROL_PLACE[@]}"; do
        printf '%s\t%s\t%s\n' "$(stored_corner "$name")" "${CONTROL_NAME[$name]-}" \
            "${CONTROL_DESCRIPTION[$name]-}"
    done | sort
}
heard=$(wine "$build/accessible-texts.exe" | tr -d '\r' | sort) ||
    fail "the controls could not be read as a screen reader reads them"
[ "$heard" = "$(stored_texts)" ] ||
    fail "a screen reader hears"$'\n'"$heard"$'\n'"not"$'\n'"$(stored_texts)"
memos=(Memo1 Memo2 Memo3)

# Tab passes the keyboard from Start, where it starts, through the text boxes in their order and
# back to Start, so a letter typed after each Tab lands in the next box. That Start has the focus
# as the window opens is seen after the first click, which gives it the focus.
opened=$(start_look)
untouched=()
for memo in "${memos[@]}"; do
    untouched+=("$(memo_look "$memo")")
done
typed() {
    local i
    for i in "${!memos[@]}"; do
        [ "$(memo_look "${memos[i]}")" != "${untouched[i]}" ] || return 1
    done
    start_looks "$opened"
}
xdotool key Tab type a
xdotool key Tab type b
xdotool key Tab type c
xdotool key Tab
poll 20 typed || { shoot_screen typed; fail "Tab did not take the keyboard through the three text boxes"; }

press_start || fail "the first click on Start"
start_looks "$opened" || fail "Start did not have the focus as the window opened and after Tab"
poll 20 screen_shows painted || fail "the plots were not drawn after a click on Start"

# Narrowed, the window hides part of the blue plot; widened to the content's width, it shows all of
# the content, the hidden part painted anew: it scrolls back to 0 and every control stands that
# much further right.
frame_width=$(($(scaled "${FORM_WINDOW[2]}") - client_width))
xdotool windowsize "$window" $(($(scaled 900) + frame_width)) "$(scaled "${FORM_WINDOW[3]}")"
poll 20 client_width_is "$(scaled 900)" || fail "the window did not narrow"
xdotool windowsize "$window" $(($(scaled "$content_width") + frame_width)) \
    "$(scaled "${FORM_WINDOW[3]}")"
poll 20 client_width_is "$(scaled "$content_width")" ||
    fail "the window did not widen to all of its content"
read_shown 0 0 || fail "where the window shows its controls could not be read"
poll 20 screen_shows after widened || fail "the widened window:" $'\n'"$(cat "$run/widened.txt")"

# The wheel scrolls as the scroll bars do, a notch at a time of three of their 8-pixel lines: down
# as it turns towards the user, sideways with Shift, never beyond the content's edges, and not at
# all where the content fits, as it does in the widened window. Start, at rest, shows where the
# content stands.
wheel() {
    pointer_to "${POINTER_REST[@]}"
    xdotool ${2:+keydown "$2"} click --repeat "${1#-}" $(("$1" < 0 ? 4 : 5)) ${2:+keyup "$2"}
}
# Whether Start, at rest, stands where a window scrolled to $1, $2 screen pixels shows it.
start_scrolled_by() {
    read_shown "$1" "$2" || fail "where the window shows its controls could not be read"
    poll 20 start_looks "$resting" || fail "after the wheel $3, Start is not scrolled to $1, $2"
}
pointer_to "${POINTER_REST[@]}"
resting=$(start_look)
wheel 1
wheel 1 shift
xdotool windowsize "$window" $(($(scaled 900) + frame_width)) "$(scaled 500)"
outer_height_is() {
    read_geometry && [ "$client_height" -eq "$1" ]
}
poll 20 outer_height_is "$(scaled 500)" || fail "the window did not become lower"
read_client_area || fail "the window's client area could not be read"
read_shown 0 0 || fail "where the window shows its controls could not be read"
notch=$((3 * $(scaled 8)))
wheel 1
start_scrolled_by 0 "$notch" "turned a notch down"
wheel 1 shift
start_scrolled_by "$notch" "$notch" "turned a notch down with Shift"
wheel -2
start_scrolled_by "$notch" 0 "turned two notches up"
wheel -3 shift
start_scrolled_by 0 0 "turned three notches up with Shift"

# Resized and scrolled over and over, then given its stored size back and scrolled to the content's
# corner, the window shows each text box in the colour its form file stores, in every pixel inside
# its border: nothing left over of a plot or of a neighbour that stood where the box is now.
# Whether the text box $1 shows the colour $2, "red green blue", in all of it but the two
# outermost rings of screen pixels, where its border is.
memo_filled() {
    local left top width height want found
    read -r left top width height <<<"${SHOWN_PLACE[$1]}"
    want=$(printf '1 %02X%02X%02X' $2)
    found=$(import -window root \
        -crop "$((width - 4))x$((height - 4))+$((client_x + left + 2))+$((client_y + top + 2))" \
        -depth 8 -format '%k %[hex:p{0,0}]' info:)
    [ "$found" = "$want" ]
}
memos_filled() {
    local i
    for i in "${!memos[@]}"; do
        memo_filled "${memos[i]}" "${stored_colors[i]}" || return 1
    done
}
stored_colors=("${CONTROL_COLOR[Memo1]}" "${CONTROL_COLOR[Memo2]}" "${CONTROL_COLOR[Memo3]}")
# Tab selects all a box holds, here the letters typed above, which go; the last Tab takes the
# keyboard, and the text cursor with it, back to Start.
xdotool key Tab BackSpace Tab BackSpace Tab BackSpace Tab
for ((cycle = 0; cycle < 8; cycle++)); do
    for size in "900 500" "640 420" "$content_width 600" "1000 700"; do
        read -r width height <<<"$size"
        xdotool windowsize "$window" $(($(scaled "$width") + frame_width)) "$(scaled "$height")"
        wheel 2
        wheel 3 shift
        wheel -1
        wheel -2 shift
    done
done
xdotool windowsize "$window" "$(scaled "${FORM_WINDOW[2]}")" "$(scaled "${FORM_WINDOW[3]}")"
poll 20 outer_is "$(stored_outer)" || fail "the window did not go back to its stored size"
wheel -40
wheel -40 shift
read_client_area || fail "the window's client area could not be read"
read_shown 0 0 || fail "where the window shows its controls could not be read"
poll 10 memos_filled || { shoot resized; fail "after resizing and scrolling, a text box is not" \
    "its stored colour in every pixel (screenshot resized.png)"; }

session_close 10 || fail "the program did not end cleanly when its window was closed"

# Enter presses the button that has the focus, as Space does, and in a new window that is Start.
session_launch wine "$build/app/channel-histograms.exe"
read_client_area || fail "the window's client area could not be read"
position=${SCROLLED[0]}
xdotool key Return
poll 20 screen_shows after enter || fail "Enter did not press Start:" $'\n'"$(cat "$run/enter.txt")"
# Start as $1.png, and what it looks like as a digest.
start_picture() {
    import -window root -crop "$(start_geometry)" +repage "$run/$1.png" && start_look
}
# What Start looks like, its caption drawn in the form's font, on each screen: the window moved
# there and a window opened there.
declare -A moved_start launched_start
opened_at=$dpi
launched_start[$dpi]=$(start_picture "start-opened-at-$dpi")

# Moved to a screen of another scale, the window takes the place and size Windows suggests for it
# there, here where and as large as it opens on that screen, and shows its pictures and plots at
# that scale, each picture pixel a sharp block of screen pixels. The content stays scrolled to the
# same place in it, rounded to the new screen's pixels, as far as the content reaches beyond the
# client area. Wine keeps the frame at its first size, so the client area is not scaled exactly.
# Like screen_shows, on a screenshot of the client area alone, where the window cuts the content off.
client_area_shows() {
    import -window root -crop "${client_width}x$client_height+$client_x+$client_y" +repage \
        "$run/$2.png" &&
        "$check" "$1" "$form" "$run/$2.png" 0 0 "$position" "dpi:$dpi" "$WINE_BUTTON_FACE" \
            "$client_width" \
            "$client_height" >"$run/$2.txt"
}
move_to_screen_of() {
    local before=$dpi most
    on_screen_of "$1"
    wine "$build/dpi-changed.exe" "$dpi" "$(scaled "${FORM_WINDOW[0]}")" \
        "$(scaled "${FORM_WINDOW[1]}")" "$(scaled "${FORM_WINDOW[2]}")" \
        "$(scaled "${FORM_WINDOW[3]}")" || fail "the window could not be told of a new screen"
    poll 20 outer_is "$(stored_outer)" ||
        fail "moved to $dpi dots per inch, the window is $outer, not $(stored_outer)"
    read_client_area || fail "the window's client area could not be read"
    most=$(($(scaled "$content_width") - client_width))
    position=$(((position * dpi * 2 + before) / (before * 2)))
    position=$((position > most ? most : position))
    position=$((position < 0 ? 0 : position))
    poll 20 client_area_shows after "moved-to-$dpi" ||
        fail "moved to $dpi dots per inch, scrolled to $position:" \
            $'\n'"$(cat "$run/moved-to-$dpi.txt")"
    read_shown "$position" 0 || fail "where the window shows its controls could not be read"
    moved_start[$dpi]=$(start_picture "start-moved-to-$dpi")
    # The caption and taskbar show the icons that screen asks for, 16 and 32 pixels at 96 dots
    # per inch scaled to it, each the artwork's own image of that size.
    poll 20 icons_shown "icon-moved-to-$dpi" "$(scaled 16)" "$(scaled 32)" ||
        fail "moved to $dpi dots per inch, the window's icon:" \
            $'\n'"$(cat "$run/icon-moved-to-$dpi-check.txt")"
}
# From the screen the window opened on through the other two of these and back.
screens=(96 144 192)
first=0
for i in "${!screens[@]}"; do
    [ "${screens[i]}" -ne "$dpi" ] || first=$i
done
read_client_area || fail "the window's client area could not be read"
for step in 1 2 3; do
    move_to_screen_of "${screens[(first + step) % 3]}"
done
session_close 10 || fail "the program did not end cleanly when its window was closed"

# The form's font is made anew for each screen too: moved there, Start looks as it does in a
# window opened on that screen, in which Enter has pressed it as in the moved one.
for screen in "${screens[@]}"; do
    [ "$screen" -ne "$opened_at" ] || continue
    on_screen_of "$screen"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    wineserver -w
    session_launch wine "$build/app/channel-histograms.exe"
    read_client_area || fail "the window's client area could not be read"
    xdotool key Return
    poll 20 screen_shows after "enter-at-$dpi" ||
        fail "at $dpi dots per inch, Enter did not press Start:" \
            $'\n'"$(cat "$run/enter-at-$dpi.txt")"
    launched_start[$dpi]=$(start_picture "start-opened-at-$dpi")
    session_close 10 || fail "the program did not end cleanly when its window was closed"
done
for screen in "${screens[@]}"; do
    [ "${moved_start[$screen]}" = "${launched_start[$screen]}" ] ||
        fail "moved to $screen dots per inch, Start differs from Start in a window opened there" \
            "(start-moved-to-$screen.png, start-opened-at-$screen.png)"
done

echo "Under Wine the window opened as stored, took Tab through its text boxes, drew the plots on" \
    "Start and on Enter, scrolled back when widened and with the wheel, and closed cleanly."
