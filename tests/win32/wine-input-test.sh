#!/usr/bin/env bash
# Ordinary input to the Windows program under Wine, in a real window on a private X server with a
# window manager, made by the window driver: notes typed into each text box stay there and the
# window stays open when Escape is pressed; pasting with nothing on the clipboard or a picture on
# it, and copying a box into itself, change no text; a paste of 51,200 characters is kept whole;
# the program lives through a seeded storm of keys and clicks, a click on Start still draws the
# exact plots, and closing the window ends it with status 0; in a second window, a paste of two
# megabytes without a line break is kept whole and a key typed after it lands at its end. Exits
# with 77, skipped, when the cross-compiler or Wine is not installed.
set -euo pipefail
here=$(dirname "$0")
source "$here/../session/test-script.sh"
source "$here/windows-tools.sh"
source "$here/../window/input-steps.sh"
test_options "work driver form build prefix" "$@"
test_begin "$work"
start_wine_test "$build" "$prefix" wine
# Wine's complaints about the clipboard say why a paste went wrong.
export WINEDEBUG=-all,err+clipboard

# Seeds the storm; STORM_SEED=N repeats a run that failed.
STORM_SEED=${STORM_SEED:-2026}
failures_see "seed $STORM_SEED: STORM_SEED=$STORM_SEED repeats the run; screenshots and logs: $work"

session_start "$work"
make_wine_prefix "$build/app/channel-histograms.exe"

# The driver's steps, in order.
steps=(open)
clipboards_use "$here/../window/clipboards.sh" "$work/clipboard-owners"
# The text boxes hold what the file $1 holds, as the probe prints them: one box a line, a line
# break in a box as \n.
boxes_hold() {
    steps+=(prints "$(printf '%q ' wine "$build/text-boxes.exe")" "$1")
}
# Waits until Wine reads the ASCII file $1, its line breaks made CR LF, from the clipboard. Wine
# gives up on a paste when the X program holding the clipboard answers it after more than half a
# second, as xclip may when the machine is busy, and the paste then inserts nothing; once it has
# read the text, it keeps it until the clipboard changes. A read that never returns is given up on
# and tried again in a new process, three times.
wine_reads_clipboard() {
    local length=$(($(wc -c <"$1") + $(wc -l <"$1")))
    local read
    read=$(printf '%q ' wine "$build/clipboard-text.exe" "$length" 60)
    steps+=(run "for try in 1 2 3; do $read; status=\$?; [ \$status -eq 3 ] || exit \$status
        done; exit 3")
}

# The notes typed at the start of each box, each followed by Escape; the green one starts with an
# empty line.
notes=("red notes" "green notes" "blue notes")
boxes=(Memo1 Memo2 Memo3)
for i in "${!boxes[@]}"; do
    steps+=(button 1 "${boxes[i]}" 4 4)
    for ((c = 0; c < ${#notes[i]}; c++)); do
        key=${notes[i]:c:1}
        steps+=(key "${key/ /space}")
    done
    steps+=(key Escape)
done
printf '%s\n' "red notes" 'green notes\n' "blue notes" >"$work/noted.txt"
boxes_hold "$work/noted.txt"

paste_into_each_box steps
boxes_hold "$work/noted.txt"
convert -size 4x4 xc:red "$work/picture.png"
clipboards steps hold image/png "$work/picture.png"
paste_into_each_box steps
boxes_hold "$work/noted.txt"
# A paste far longer than the 30,000 characters a text box takes at first is kept whole: 1,600
# lines of 30 characters, each with a line break of two, 51,200 in all, before the red notes.
seq -f 'line %04g of a note kept whole' 1600 >"$work/long-note.txt"
{
    sed 's/$/\\n/' "$work/long-note.txt" | tr -d '\n'
    printf '%s\n' "red notes" 'green notes\n' "blue notes"
} >"$work/long-noted.txt"
clipboards steps hold UTF8_STRING "$work/long-note.txt"
wine_reads_clipboard "$work/long-note.txt"
steps+=(button 1 Memo1 4 4 key ctrl+Home key ctrl+v)
boxes_hold "$work/long-noted.txt"
clipboards steps
# Copying each box into itself changes nothing. It comes after every paste from an X program in
# this window: under load, a Wine reading the clipboard that an X program has just taken from a
# running Windows program has been seen to wait for ever, one time in four to eight.
in_each_box steps ctrl+a ctrl+c ctrl+v
boxes_hold "$work/long-noted.txt"

steps+=(storm "$STORM_SEED" 4000)
steps+=(click Button1 shows painted painted shows after after close)

wine_window_driver "$driver" --dpi 96 --work "$work" "$form" "${steps[@]}" \
    -- wine "$build/app/channel-histograms.exe" || fail "the input to the window under Wine"

# Two megabytes without a line break, wrapped at the box's width, go in whole, and a key typed
# once they are in follows at their end.
seq -s ' ' 300000 | tr -d '\n' >"$work/long-line.txt"
# The boxes then, the green one holding its one empty line.
{
    cat "$work/long-line.txt"
    printf '\n%s\n\n' '\n'
} >"$work/long-line-pasted.txt"
{
    cat "$work/long-line.txt"
    printf 'z\n%s\n\n' '\n'
} >"$work/long-line-typed.txt"
steps=(open)
clipboards steps hold UTF8_STRING "$work/long-line.txt"
wine_reads_clipboard "$work/long-line.txt"
steps+=(button 1 Memo1 4 4 key ctrl+v)
boxes_hold "$work/long-line-pasted.txt"
steps+=(key z)
boxes_hold "$work/long-line-typed.txt"
clipboards steps
steps+=(close)
wine_window_driver "$driver" --dpi 96 --work "$work" "$form" "${steps[@]}" \
    -- wine "$build/app/channel-histograms.exe" || fail "a paste of two megabytes on one line"
echo "Under Wine the notes outlived Escape and every paste, the program took the storm, drew the" \
    "exact plots and closed cleanly, and took two megabytes on one line."
