#!/usr/bin/env bash
# Ordinary input to the Windows program under Wine, in a real window on a private X server with a
# window manager: notes typed into each text box stay there and the window stays open when Escape
# is pressed; pasting with nothing on the clipboard or a picture on it, and copying a box into
# itself, change no text; a paste of 51,200 characters is kept whole; the program lives through a
# seeded storm of keys and clicks, a click on Start still draws the exact plots, and closing the
# window ends it with status 0. Exits with 77, skipped, when the cross-compiler or Wine is not
# installed.
#
# Usage: wine-input-test.sh SOURCE_DIR LAYOUT_TOOL SCREENSHOT_CHECK BUILD_DIR WORK_DIR
set -euo pipefail
source_dir=$1 layout_tool=$2 check=$3 build=$4 work=$5
form=$source_dir/ui/Unit1.dfm

source "$source_dir/tests/session/xvfb-session.sh"
source "$source_dir/tests/window/input-storm.sh"
source "$source_dir/tests/win32/windows-tools.sh"
start_wine_test wine
session_read_layout "$layout_tool" "$form"

run=$work/last-input-run
rm -rf "$run"
mkdir -p "$run"

fail_note="seed $STORM_SEED: STORM_SEED=$STORM_SEED repeats the run; screenshots and logs: $run"

# The session's screenshots, checked against the button face the test gives Wine.
work=$run
button_face=$WINE_BUTTON_FACE
screen_scale=dpi:96

notes=("red notes" "green notes" "blue notes")
# What the boxes hold once the notes are typed at the start of each; the green one starts with an
# empty line.
noted=$(printf '%s\n' "red notes" 'green notes\n' "blue notes")

notes_kept() {
    local held
    # A Windows program ends its lines with CR LF.
    held=$(wine "$build/text-boxes.exe" | tr -d '\r') || fail "the text boxes could not be read"
    [ "$held" = "$noted" ] || { echo "the text boxes hold:"; echo "$held"; return 1; }
}

session_start "$run"
make_wine_prefix
session_launch wine "$build/app/channel-histograms.exe"
read_client_area || fail "the window's client area could not be read"

for i in "${!TEXT_BOXES[@]}"; do
    pointer_onto "${TEXT_BOXES[i]}" 4 4
    xdotool click 1 sleep 0.1 type "${notes[i]}"
    xdotool key Escape
done
sleep 0.5
program_running || fail "Escape in a text box closed the window"
poll 10 notes_kept || fail "the notes were not all kept after Escape"

paste_into_text_boxes
notes_kept || fail "pasting with nothing on the clipboard changed the notes"
clipboards_hold_picture "$run"
paste_into_text_boxes
notes_kept || fail "pasting a picture changed the notes"
clipboards_empty
copy_and_paste_back_in_text_boxes
notes_kept || fail "copying each box into itself changed the notes"

# A paste far longer than the 30,000 characters a text box takes at first is kept whole: 1,600
# lines of 30 characters, each with a line break of two, 51,200 in all.
seq -f 'line %04g of a note kept whole' 1600 >"$run/long-note.txt"
clipboards_hold_text "$run/long-note.txt"
long_note=$(sed 's/$/\\n/' "$run/long-note.txt" | tr -d '\n')
long_noted() {
    held=$(wine "$build/text-boxes.exe" | tr -d '\r' | head -n 1) &&
        [ "$held" = "${long_note}red notes" ]
}
# Wine gives up on a clipboard that is slow to answer, as it may be on a busy machine, and pastes
# nothing; such a paste is made again.
pasted_something() {
    held=$(wine "$build/text-boxes.exe" | tr -d '\r' | head -n 1) && [ "$held" != "red notes" ]
}
pointer_onto Memo1 4 4
xdotool click 1 sleep 0.1 key ctrl+Home ctrl+v
poll 10 pasted_something || xdotool key ctrl+v
poll 20 long_noted || fail "a paste of 1,600 lines left the first text box holding" \
    "${#held} characters, as the test reads them, not ${#long_note} and its note"
clipboards_empty

storm_over_content 20

pointer_onto "$START_NAME"
xdotool click 1
poll 20 shows painted || fail "the plots were not drawn after a click on Start"
shows after ||
    fail "the window after a click on Start is not as it must be:" $'\n'"$(cat "$run/after.txt")"
session_close 10 || fail "the program did not end cleanly when its window was closed"
echo "Under Wine the notes outlived Escape and every paste, the program took the storm, drew the" \
    "exact plots and closed cleanly."
