#!/usr/bin/env bash
# Ordinary input in a real window on a private X server with a window manager, made by the window
# driver: copying the empty text boxes into themselves, pasting into each with nothing on the
# clipboard and with a picture on it, pasting 200 lines in each way there is, which shows their
# end, then a seeded storm of keys and clicks. The program lives through all of it, a click on
# Start still draws the exact plots, and closing the window ends it with status 0.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
source "$(dirname "$0")/../session/xvfb-session.sh"
source "$(dirname "$0")/input-steps.sh"
test_options "work driver form program" "$@"

# Seeds the storm; STORM_SEED=N repeats a run that failed.
STORM_SEED=${STORM_SEED:-2026}

test_begin "$work"
failures_see "seed $STORM_SEED: STORM_SEED=$STORM_SEED repeats the run; screenshots and logs: $work"
session_start "$work"

# The driver's steps, in order.
steps=(open)
clipboards_use "$(dirname "$0")/clipboards.sh" "$work/clipboard-owners"

# Copying each empty box into itself.
in_each_box steps ctrl+a ctrl+c ctrl+v
paste_into_each_box steps
convert -size 4x4 xc:red "$work/picture.png"
clipboards steps hold image/png "$work/picture.png"
paste_into_each_box steps
clipboards steps

# Every way of pasting leaves the text cursor at the end of what it pasted, in sight. Pasted into
# the empty first box, a line of #s, 198 empty lines and a line of @s show at the box's foot the @s
# and the cursor after them, and above them empty lines alone. Undoing the paste empties the box
# for the next way.
{
    printf '%0400d\n' 0 | tr 0 '#'
    printf '\n%.0s' {1..198}
    echo @@@@@@@@@@@@
} >"$work/long-paste.txt"
clipboards steps hold UTF8_STRING "$work/long-paste.txt"
steps+=(button 1 Memo1 4 4 key ctrl+v paste-check Memo1 paste-ctrl+v key ctrl+z)
steps+=(button 1 Memo1 4 4 key shift+Insert paste-check Memo1 paste-shift+Insert key ctrl+z)
steps+=(button 1 Memo1 4 4 button 3 Memo1 4 4 key p paste-check Memo1 paste-context-menu
    key ctrl+z)
steps+=(button 1 Memo1 4 4 button 2 Memo1 4 4 paste-check Memo1 paste-middle-button key ctrl+z)
clipboards steps

steps+=(storm "$STORM_SEED" 4000)
# The storm leaves the focus anywhere; Start shows its plain look again after a click only once
# it has the focus, which a first click gives it.
steps+=(click Button1 click Button1 shows painted painted shows after after close)

"$driver" --work "$work" "$form" "${steps[@]}" -- "$program" ||
    fail "the input to the window"
echo "The program took every paste and the storm, drew the exact plots and closed cleanly."
