#!/usr/bin/env bash
# Holds the clipboard and the primary selection on the X server DISPLAY names for the input tests,
# as another program would: offering the file FILE as the type TARGET until they are emptied, or
# emptied, their holders gone so that nothing owns them. The holders' ids are kept in OWNERS_FILE.
#
# Usage: clipboards.sh OWNERS_FILE hold TARGET FILE
#        clipboards.sh OWNERS_FILE empty
set -euo pipefail
owners=$1

offered() {
    xclip -out -selection clipboard -target TARGETS 2>/dev/null | grep -qx "$1"
}

case $2 in
    hold)
        for selection in clipboard primary; do
            xclip -quiet -selection "$selection" -target "$3" -in "$4" >/dev/null 2>&1 &
            echo $! >>"$owners"
        done
        for _ in {1..100}; do
            offered "$3" && exit 0
            sleep 0.1
        done
        echo "xclip did not take the clipboard"
        exit 1
        ;;
    empty)
        [ -f "$owners" ] || exit 0
        while read -r owner; do
            kill "$owner" 2>/dev/null || true
        done <"$owners"
        rm "$owners"
        ;;
    *)
        echo "usage: clipboards.sh OWNERS_FILE hold TARGET FILE | clipboards.sh OWNERS_FILE empty"
        exit 2
        ;;
esac
