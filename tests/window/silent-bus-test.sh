#!/usr/bin/env bash
# A session bus that takes every connection and never answers, as a stuck desktop session's does:
# the window still opens and draws the plots on Start, and the program says in one line that
# screen readers will not find it. The window driver waits a few seconds at most for the window.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
source "$(dirname "$0")/../session/xvfb-session.sh"
test_options "work driver form program" "$@"

test_begin "$work"
sockets=$(socket_folder)
at_end rm -rf "$sockets"

python3 -c '
import socket, sys
bus = socket.socket(socket.AF_UNIX)
bus.bind(sys.argv[1])
bus.listen()
taken = []
while True:
    taken.append(bus.accept()[0])
' "$sockets/silent-bus" &
stop_at_end $!
poll 10 test -S "$sockets/silent-bus" || fail "the silent bus did not start"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$sockets/silent-bus
session_start "$work"

started=$SECONDS
"$driver" --work "$work" "$form" open click Button1 shows painted painted \
    close -- "$program" 2>"$work/program-errors.txt" ||
    fail "the window beside a session bus that never answers"
said="$(basename "$program"): the session bus gives no answer, so screen readers will not find"
said+=" the window"
[ "$(grep -cxF "$said" "$work/program-errors.txt")" -eq 1 ] ||
    fail "the program did not say once: $said; it said: $(cat "$work/program-errors.txt")"
echo "Beside a silent session bus the window opened, drew the plots and closed, all in" \
    "$((SECONDS - started)) s, and the program said that screen readers will not find it."
