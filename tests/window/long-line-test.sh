#!/usr/bin/env bash
# A paste of some megabytes on one line, with no place to wrap at, into a text box of a real
# window: the keys typed after it show at once, and a copy of the whole box gives back the line and
# the keys, every character. Qt used to lay out the whole line again for every key, seconds each,
# so that the keys and the copy were still on their way long after the check gave up.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
source "$(dirname "$0")/../session/xvfb-session.sh"
source "$(dirname "$0")/input-steps.sh"
test_options "work driver form program" "$@"

test_begin "$work"
session_start "$work"

steps=(open)
clipboards_use "$(dirname "$0")/clipboards.sh" "$work/clipboard-owners"

# The numbers 1 to 1000000 written one after the other: 5.9 MB of digits.
seq 1000000 | tr -d '\n' >"$work/long-line.txt"
typed=histogram
{
    cat "$work/long-line.txt"
    echo -n "$typed"
} >"$work/expected.txt"
clipboards steps hold UTF8_STRING "$work/long-line.txt"
steps+=(button 1 Memo1 4 4 key ctrl+v)
clipboards steps
for ((i = 0; i < ${#typed}; i++)); do
    steps+=(key "${typed:i:1}")
done
steps+=(key ctrl+a key ctrl+c prints "xclip -out -selection clipboard" "$work/expected.txt" close)

started=$SECONDS
"$driver" --work "$work" "$form" "${steps[@]}" -- "$program" ||
    fail "the keys after a long line pasted, and a copy of it all"
echo "The box took $(wc -c <"$work/long-line.txt") characters on one line and the keys after them," \
    "and gave them all back, in $((SECONDS - started)) s with the window's opening and closing."
