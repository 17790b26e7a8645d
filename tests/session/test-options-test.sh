#!/usr/bin/env bash
# How every test script reads its named options: each into the variable of its name, a default
# where one may be left out, and for a call it cannot follow one line saying what is wrong, its
# usage and status 2, before the script does anything.
set -euo pipefail
source "$(dirname "$0")/test-script.sh"
test_options "work" "$@"
test_begin "$work"

cat >"$work/takes-options.sh" <<EOF_SCRIPT
source $(printf %q "$(realpath "$(dirname "$0")")")/test-script.sh
test_options "alpha layout_tool scale=1" "\$@"
echo "\$alpha|\$layout_tool|\$scale"
EOF_SCRIPT

usage="Usage: takes-options.sh --alpha ALPHA --layout-tool LAYOUT_TOOL [--scale SCALE]"
failed=0
# Runs the script with the arguments $3..., and checks it ends with status $1 and prints $2.
expect() {
    local status_wanted=$1 want=$2 status=0 said
    shift 2
    said=$(bash "$work/takes-options.sh" "$@" 2>&1) || status=$?
    if [ "$status" -ne "$status_wanted" ] || [ "$said" != "$want" ]; then
        echo "FAILED: given $* the script ended with status $status and said:"
        echo "$said"
        echo "(wanted status $status_wanted and: $want)"
        failed=1
    fi
}
# What the script says, then how to call it.
refused() {
    echo "takes-options.sh: $1"$'\n'"$usage"
}

expect 0 "a b|t|1" --alpha 'a b' --layout-tool t
expect 0 "|t|1.5" --layout-tool t --scale 1.5 --alpha ''
expect 2 "$(refused "--alpha is missing")" --layout-tool t
expect 2 "$(refused "'--colour' is none of its options")" --alpha a --layout-tool t --colour red
expect 2 "$(refused "'--layout_tool' is none of its options")" --alpha a --layout_tool t
expect 2 "$(refused "--alpha is given twice")" --alpha a --alpha b --layout-tool t
expect 2 "$(refused "--alpha has no value")" --layout-tool t --alpha
expect 2 "$(refused "'stray' is none of its options")" stray --alpha a --layout-tool t
exit "$failed"
