# Sourced by the input tests after tests/session/xvfb-session.sh: what a person does with the text boxes
# and the keyboard, from pasting in every way there is to a long storm of keys and clicks. Each
# action goes to the window through the X server, as a person's would.

# Seeds the storm; STORM_SEED=N repeats a run that failed.
STORM_SEED=${STORM_SEED:-2026}
STORM_KEYS=(a b c d e f g h i j k l m n o p q r s t u v w x y z Tab shift+Tab Escape Return space
    BackSpace ctrl+v ctrl+c ctrl+x ctrl+a ctrl+z shift+Insert Left Right Up Down)

# The form's text boxes, whose places session_read_layout reads.
TEXT_BOXES=(Memo1 Memo2 Memo3)

# Clicks into each text box near its top-left corner, then runs the xdotool commands $@ there.
in_each_text_box() {
    local box
    for box in "${TEXT_BOXES[@]}"; do
        pointer_onto "$box" 4 4
        xdotool click 1 sleep 0.1 "$@" sleep 0.1
    done
}

# Pastes into each text box with the keys and the middle button.
paste_into_text_boxes() {
    in_each_text_box key ctrl+v key shift+Insert click 2
}

# Selects everything in each text box, copies it and pastes it back over itself.
copy_and_paste_back_in_text_boxes() {
    in_each_text_box key ctrl+a key ctrl+c key ctrl+v
}

# Puts the file $2 on the clipboard and as the selection, offered as the type $1, until
# clipboards_empty.
clipboards_hold() {
    local target=$1 file=$2 selection
    for selection in clipboard primary; do
        xclip -quiet -selection "$selection" -target "$target" -in "$file" >/dev/null 2>&1 &
        session_pids+=($!)
        clipboard_owners+=($!)
    done
    poll 10 clipboards_offer "$target" || { echo "xclip did not take the clipboard"; return 1; }
}

clipboards_offer() {
    xclip -out -selection clipboard -target TARGETS 2>/dev/null | grep -qx "$1"
}

# Puts a picture, which is no text, on the clipboard and as the selection.
clipboards_hold_picture() {
    local picture=$1/picture.png
    convert -size 4x4 xc:red "$picture"
    clipboards_hold image/png "$picture"
}

# Puts the text of the file $1 on the clipboard and as the selection.
clipboards_hold_text() {
    clipboards_hold UTF8_STRING "$1"
}

# With their owners gone, the clipboard and the selection hold nothing.
clipboards_empty() {
    local owner
    for owner in "${clipboard_owners[@]}"; do
        kill "$owner" 2>/dev/null || true
    done
    clipboard_owners=()
}
clipboard_owners=()

program_running() {
    ! program_ended
}

# The storm over the content, above where a scroll bar may be, for $1 seconds: fails the test when
# the program ends in it, and says how much it sent.
storm_over_content() {
    storm "$client_width" "${CONTENT_EXTENT[1]}" "$1" ||
        fail "the program ended in the storm of keys and clicks"
    echo "The storm sent $storm_keys keys and $storm_clicks clicks in $storm_seconds s" \
        "(seed $STORM_SEED)."
}

# Sends keys and clicks drawn from the random sequence seeded with STORM_SEED for $3 seconds, the
# clicks inside the top-left $1 x $2 window pixels of the client area. Sets storm_keys,
# storm_clicks and storm_seconds; fails as soon as the program has ended.
storm() {
    local width=$1 height=$2 started=$SECONDS actions i
    RANDOM=$STORM_SEED
    storm_keys=0 storm_clicks=0
    while [ $((SECONDS - started)) -lt "$3" ]; do
        actions=()
        for ((i = 0; i < 40; i++)); do
            if ((RANDOM % 8 == 0)); then
                actions+=(mousemove "$((client_x + $(on_screen $((RANDOM % width)))))"
                    "$((client_y + $(on_screen $((RANDOM % height)))))"
                    click $((RANDOM % 4 ? 1 : 2)))
                storm_clicks=$((storm_clicks + 1))
            else
                actions+=(key --delay 4 "${STORM_KEYS[RANDOM % ${#STORM_KEYS[@]}]}")
                storm_keys=$((storm_keys + 1))
            fi
        done
        xdotool "${actions[@]}"
        program_running || return 1
    done
    storm_seconds=$((SECONDS - started))
}
