#!/usr/bin/env bash
# The layout tool follows the form file it is given: in a scratch copy with the Start button moved
# and the right-most plot widened, it prints the button moved by as much, the plot and the content
# that much wider, and all else as for the form itself; a window scrolled elsewhere shows each
# control as far from its stored place. A form file with a word for a
# place it refuses, naming the file and the place.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
test_options "work layout_tool form" "$@"
test_begin "$work"

# The form file on stdin with $3 added to property $2 of object $1.
change_property() {
    awk -v object="$1" -v property="$2" -v by="$3" '
        $1 == "object" { inside = $2 == object ":" }
        inside && $1 == property && $2 == "=" { sub(/=.*/, "= " $3 + by) }
        { print }'
}

"$layout_tool" "$form" >"$work/stored.json" || fail "the tool refused the form file"
change_property Button1 Left 25 <"$form" | change_property Button1 Top -80 |
    change_property Image4 Width 30 >"$work/moved.dfm"
"$layout_tool" "$work/moved.dfm" >"$work/moved.json" || fail "the tool refused the moved copy"
cmp -s "$form" "$work/moved.dfm" && fail "the scratch copy is not changed"

python3 - "$work/stored.json" "$work/moved.json" <<'EOF_PYTHON' ||
import json, sys
stored, moved = (json.load(open(path)) for path in sys.argv[1:])
stored["controls"]["Button1"]["left"] += 25
stored["controls"]["Button1"]["top"] -= 80
stored["controls"]["Image4"]["width"] += 30
stored["content"]["width"] += 30
sys.exit(stored != moved)
EOF_PYTHON
    fail "the layout of the moved copy is not the stored one with the changes above"

# A window scrolled back to the content's start shows every control the stored scroll position
# further right; one scrolled further, that much further left.
for x in 0 20; do
    "$layout_tool" "$form" --scrolled "$x" 0 >"$work/scrolled-$x.json" || fail "the tool refused --scrolled"
    python3 - "$work/scrolled-$x.json" "$x" <<'EOF_PYTHON' ||
import json, sys
layout, x = json.load(open(sys.argv[1])), int(sys.argv[2])
sys.exit(layout["scrolled"] != [x, 0] or any(
    layout["shown"][name] != {"left": c["left"] + layout["scroll"] - x, "top": c["top"],
                              "width": c["width"], "height": c["height"]}
    for name, c in layout["controls"].items()))
EOF_PYTHON
        fail "a window scrolled to $x does not show the controls where the form puts them"
done

sed 's/^\(  *Top = \).*/\1high/' "$form" >"$work/refused.dfm"
if "$layout_tool" "$work/refused.dfm" >/dev/null 2>"$work/refused.txt"; then
    fail "the tool took a form file with a word for a number"
fi
grep -q "^$work/refused.dfm: [[:alnum:]]*\.Top: " "$work/refused.txt" ||
    fail "the refusal does not name the file and the place: $(cat "$work/refused.txt")"
echo "The layout follows the form file, and a broken one is refused."
