#!/usr/bin/env bash
# Under a tight limit on its address space the program cannot get the threads Qt needs: it says so
# in one line and ends at once with a status other than 0, where it used to wait for ever with no
# window. Under a generous limit it opens its window and draws the plots on Start.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
source "$(dirname "$0")/../session/xvfb-session.sh"
test_options "work driver form program" "$@"
name=$(basename "$program")

test_begin "$work"
# Qt warns when no runtime folder is named.
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
session_start "$work"

# 100 MB: the libraries load, and Qt's threads then find no room. Smaller limits end in the
# loader's own message, larger ones run.
status=0
(ulimit -v 100000 && exec timeout 20 "$program") >"$work/tight.txt" 2>&1 || status=$?
said=$(cat "$work/tight.txt")
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ] || [ "$(wc -l <"$work/tight.txt")" -ne 1 ] ||
    [[ "$said" != "$name: cannot "* ]]; then
    fail "under a limit of 100 MB the program ended with status $status (124: still running" \
        "after 20 s) and said: $said"
fi

(ulimit -v 1000000 && exec "$driver" --work "$work" "$form" open \
    click Button1 shows painted painted close -- "$program") ||
    fail "the window under a limit of 1000 MB"
echo "Under 100 MB the program said \"$said\" and ended with status $status; under 1000 MB it ran."
