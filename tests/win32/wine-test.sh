#!/usr/bin/env bash
# The Windows program under Wine, in a real window on a private X server with a window manager,
# tested as window-test.sh tests the program on Qt: it opens where and as large as the form says,
# frame included, at the stored scroll position as far as the content lets it, shows the source
# picture, blank plots and text boxes in their colours, names, describes and gives the role of its
# controls to a screen reader as the form file and their kinds do, draws Start and the text boxes in
# the form's font, passes the keyboard from Start through the text boxes with Tab, draws the three
# plots when Start is clicked and the very same on a second click, scrolls back to 0 when widened
# to its content, repainting what narrowing hid, scrolls with the wheel and the scroll bars'
# arrows, shows each text box in its colour alone after many resizes and scrolls, and ends with
# status 0 when its window is closed; in a text box, Enter starts a new line, and typing goes on
# where it was after another window has had the keyboard; in another window, Enter presses Start,
# and the window, told it has moved to screens of other scales and back, is scaled to each pixel
# for pixel, shows the icons each screen asks for, draws Start's caption as a window opened on that
# screen does, and gives its controls the font scaled anew.
# The window driver makes every step and check. Exits with 77, skipped, when Wine or the cross
# build is missing.
#
# Given a number of dots per inch, the same on a screen of that many: the window, its places and
# its pictures scaled by that over the form's 96, each picture pixel a sharp block of screen pixels.
set -euo pipefail
here=$(dirname "$0")
source "$here/../session/test-script.sh"
source "$here/windows-tools.sh"
test_options "work driver form build prefix artwork dpi=96" "$@"
test_begin "$work"
start_wine_test "$build" "$prefix" wine

session_start "$work"
make_wine_prefix "$build/app/channel-histograms.exe"

# The next program started in the Wine prefix sees a screen of $1 dots per inch.
screen_of() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    wineserver -w
}

# Runs the driver's steps, `steps`, on the program on a screen of $1 dots per inch.
drive() {
    wine_window_driver "$driver" --dpi "$1" --work "$work" \
        --dpi-changed "$(printf '%q ' wine "$build/dpi-changed.exe")" \
        --artwork "$artwork" \
        "$form" "${steps[@]}" -- wine "$build/app/channel-histograms.exe"
}

screen_of "$dpi"

# The checks written once for every platform, each in a window of its own, which stands where and
# is as large as the form says, frame included, and closes cleanly: such as the source picture,
# blank plots and the text boxes in their colours as it opens, the plots drawn on a click on Start
# and the very same on a second.
for scenario in "$here"/../scenarios/*.steps; do
    steps=(open place scenario "$scenario" close)
    drive "$dpi" || fail "$(basename "$scenario" .steps) at $dpi dots per inch"
done

# Wine hands the window's icon on to the X server, which a taskbar shows, at the sizes it picks;
# each that the artwork has must be the artwork's, not Wine's stand-in for a window without one,
# and among them are the sizes the screen asks for, 16 and 32 pixels at 96 dots per inch scaled
# to it. Sizes between the artwork's are scaled from it by Windows.
steps=(open icons "16,32")
# A screen reader hears each control by the name and description its form file stores, one with
# no name of its own by its caption, and in the role of its kind: a picture or a chart as a
# graphic, Start as a push button, a text box as editable text.
steps+=(hears "$(printf '%q ' wine "$build/accessible-texts.exe")")
# Start and the text boxes draw their text in the form's font, its height scaled to the screen, as
# Windows reads it back from each.
fonts=(fonts "$(printf '%q ' wine "$build/control-fonts.exe")")
steps+=("${fonts[@]}")
# Tab passes the keyboard from Start, where it starts, through the text boxes in their order and
# back to Start, so a letter typed after each Tab lands in the next box. That Start has the focus
# as the window opens is seen after the first click, which gives it the focus.
steps+=(key Tab key a key Tab key b key Tab key c key Tab
    changed Memo1 changed Memo2 changed Memo3 unchanged Button1
    push Button1 unchanged Button1 shows painted painted)
# Narrowed, the window hides part of the blue plot; widened to the content's width, it shows all of
# the content, the hidden part painted anew: it scrolls back to 0 and every control stands that
# much further right.
steps+=(resize 900 700 client-width 900 resize content 700 client-width content
    scrolled 0 0 shows after widened)
# The wheel scrolls as the scroll bars do, a notch at a time of three of their lines: down as it
# turns towards the user, sideways with Shift, never beyond the content's edges, and not at all
# where the content fits, as it does in the widened window. A click on a scroll bar's arrow
# scrolls one line, scaled to the screen, that way.
steps+=(wheel 1 wheel-shift 1 scrolled 0 0
    resize 900 500
    wheel 1 scrolled 0 3 wheel-shift 1 scrolled 3 3 wheel -2 scrolled 3 0 wheel-shift -3 scrolled 0 0
    arrow down scrolled 0 1 arrow right scrolled 1 1 arrow up scrolled 1 0 arrow left scrolled 0 0)
# Resized and scrolled over and over, then given its stored size back and scrolled to the content's
# corner, the window shows each text box in the colour its form file stores, in every pixel inside
# its border: nothing left over of a plot or of a neighbour that stood where the box is now. Tab
# selects all a box holds, here the letters typed above, which go; the last Tab takes the keyboard,
# and the text cursor with it, back to Start.
steps+=(key Tab key BackSpace key Tab key BackSpace key Tab key BackSpace key Tab)
for ((cycle = 0; cycle < 8; cycle++)); do
    for size in "900 500" "640 420" "content 600" "1000 700"; do
        read -r width height <<<"$size"
        steps+=(resize "$width" "$height" wheel 2 wheel-shift 3 wheel -1 wheel-shift -2)
    done
done
steps+=(restore wheel -40 wheel-shift -40 scrolled 0 0 filled Memo1 filled Memo2 filled Memo3
    close)
drive "$dpi" || fail "the second window at $dpi dots per inch"

# Enter inside a text box starts a new line there, and presses no button. After another window
# has had the keyboard, the keyboard comes back to the box it was in, and typing goes on where it
# was, here between the letters typed on the second line.
printf '%s\n' 'a\ncdb' '\n' '' >"$work/typed.txt"
steps=(open button 1 Memo1 4 4 key a key Return key b key Left key c
    run "$(printf '%q ' "$here/another-window.sh")" key d
    prints "$(printf '%q ' wine "$build/text-boxes.exe")" "$work/typed.txt"
    unchanged Image2 unchanged Image3 unchanged Image4 close)
drive "$dpi" || fail "typing in a text box at $dpi dots per inch"

# Enter presses the button that has the focus, as Space does, and in a new window that is Start.
# Moved to a screen of another scale, the window takes the place and size Windows suggests for it
# there, here where and as large as it opens on that screen, and shows its pictures and plots at
# that scale, each picture pixel a sharp block of screen pixels, and the icons that screen asks
# for. The content stays scrolled to the same place in it, rounded to the new screen's pixels, as
# far as the content reaches beyond the client area. From the screen the window opened on through
# the other two of these and back; Start on each kept to compare.
screens=(96 144 192)
first=0
for i in "${!screens[@]}"; do
    [ "${screens[i]}" -ne "$dpi" ] || first=$i
done
steps=(open key Return shows after enter picture Button1 "start-opened-at-$dpi")
for step in 1 2 3; do
    screen=${screens[(first + step) % 3]}
    steps+=(dpi "$screen" shows after "moved-to-$screen" picture Button1 "start-moved-to-$screen"
        icons "16,32" "${fonts[@]}")
done
steps+=(same "start-moved-to-$dpi" "start-opened-at-$dpi" close)
drive "$dpi" || fail "the window moved from $dpi dots per inch to other screens and back"

# Moved on to screens whose dots per inch are no whole multiple of the form's 96, the window shows
# the source picture as blocks of whole screen pixels, each in its picture pixel's colour, one or
# two screen pixels wide and tall, with no row or column of the picture missing: as the check's
# mode Blocks finds the blocks in a screenshot of the picture alone.
steps=(open dpi 120 blocks Image1 source-moved-to-120 dpi 144 blocks Image1 source-moved-to-144
    close)
drive "$dpi" || fail "the window moved from $dpi dots per inch to 120 and 144"

# The form's font is made anew for each screen too: moved there, Start looks as it does in a
# window opened on that screen, in which Enter has pressed it as in the moved one.
for screen in "${screens[@]}"; do
    [ "$screen" -ne "$dpi" ] || continue
    screen_of "$screen"
    steps=(open key Return shows after "enter-at-$screen"
        picture Button1 "start-opened-at-$screen"
        same "start-moved-to-$screen" "start-opened-at-$screen" close)
    drive "$screen" || fail "the window opened at $screen dots per inch"
done

echo "Under Wine the window opened as stored, took Tab through its text boxes, drew the plots on" \
    "Start and on Enter, scrolled back when widened and with the wheel, and closed cleanly."
