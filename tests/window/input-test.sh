#!/usr/bin/env bash
# Ordinary input in a real window on a private X server with a window manager: pasting into each
# text box with nothing on the clipboard and with a picture on it, copying an empty box into
# itself, pasting 200 lines in each way there is, which shows their end, then a seeded storm of
# keys and clicks. The program lives through all of it, a click on Start still draws the exact
# plots, and closing the window ends it with status 0.
#
# Usage: input-test.sh SESSION_SCRIPT STORM_SCRIPT LAYOUT_TOOL FORM_FILE PROGRAM SCREENSHOT_CHECK
#                      WORK_DIR
set -euo pipefail
session_script=$1 storm_script=$2 layout_tool=$3 form=$4 program=$5 check=$6 work=$7

source "$session_script"
source "$storm_script"
session_read_layout "$layout_tool" "$form"
trap session_stop EXIT
trap 'exit 1' INT TERM

rm -rf "$work"
mkdir -p "$work"

fail_note="seed $STORM_SEED: STORM_SEED=$STORM_SEED repeats the run; screenshots and logs: $work"

alive_after() {
    sleep 0.5
    program_running || fail "the program ended after $1"
}

session_start "$work"
session_launch "$program"

copy_and_paste_back_in_text_boxes
alive_after "copying the empty text boxes into themselves"
paste_into_text_boxes
alive_after "pasting into the text boxes with nothing on the clipboard"
clipboards_hold_picture "$work"
paste_into_text_boxes
alive_after "pasting a picture into the text boxes"
clipboards_empty

# Every way of pasting leaves the text cursor at the end of what it pasted, in sight. Pasted into
# the empty first box, a line of #s, 198 empty lines and a line of @s show at the box's foot the @s
# and the cursor after them, and above them empty lines alone; a box still showing its first line
# shows the #s at its top. Undoing the paste empties the box for the next way.
{
    printf '%0400d\n' 0 | tr 0 '#'
    printf '\n%.0s' {1..198}
    echo @@@@@@@@@@@@
} >"$work/long-paste.txt"
clipboards_hold_text "$work/long-paste.txt"
read -r _ _ memo_width memo_height <<<"${CONTROL_PLACE[Memo1]}"
# How many colours the part of the first box $1 window pixels tall from its top shows, inside its
# frame and margin.
memo_colors_in_top() {
    local x y
    read -r x y _ <<<"${SHOWN_PLACE[Memo1]}"
    x=$((client_x + x + $(on_screen 4))) y=$((client_y + y + $(on_screen 4)))
    import -window root -crop "$(on_screen $((memo_width - 8)))x$(on_screen "$1")+$x+$y" \
        -format %k info:
}
shows_pasted_end() {
    [ "$(memo_colors_in_top $((memo_height / 3)))" -eq 1 ] &&
        [ "$(memo_colors_in_top $((memo_height - 8)))" -gt 1 ]
}
for way in "key ctrl+v" "key shift+Insert" "click 3 sleep 0.5 key p" "click 2"; do
    pointer_onto Memo1 "$(on_screen 4)" "$(on_screen 4)"
    xdotool click 1 sleep 0.1 $way
    poll 5 shows_pasted_end || { shoot "paste-${way// /-}"; fail "pasting with $way left the" \
        "pasted end out of sight (screenshot paste-${way// /-}.png)"; }
    xdotool key ctrl+z
done
clipboards_empty

storm_over_content 20

# The storm leaves the focus anywhere; Start shows its plain look again after a click only once
# it has the focus, which a first click gives it.
pointer_onto "$START_NAME"
xdotool click 1
click_start
poll 20 shows painted || fail "the plots were not drawn after a click on Start"
shows after ||
    fail "the window after a click on Start is not as it must be:" $'\n'"$(cat "$work/after.txt")"
session_close 10 || fail "the program did not end cleanly when its window was closed"
echo "The program took every paste and the storm, drew the exact plots and closed cleanly."
