#!/usr/bin/env bash
# Shows another window on the X server DISPLAY names, waits until the window manager has given it
# the keyboard, and closes it again, which gives the keyboard back to the window that had it: what
# a person switching to another program and back does. Exits with 1 when the other window never
# gets the keyboard.
set -euo pipefail
xmessage -title 'Another window' 'Another window' 2>/dev/null &
other=$!
trap 'kill "$other" 2>/dev/null || true' EXIT
for _ in {1..100}; do
    if [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "Another window" ]; then
        exit 0
    fi
    sleep 0.1
done
echo "the other window did not get the keyboard"
exit 1
