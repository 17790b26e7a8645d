# Sourced by the input tests on both back ends: adds to the window driver's list of steps, `steps`,
# what both do to the text boxes. Expects `clipboards`, the clipboard command, and `work`, the
# test's folder.

# Has the clipboard and the selection hold the file $2 as the type $1, or, with no arguments,
# nothing.
clipboards() {
    steps+=(run "$(printf '%q ' "$clipboards" "$work/clipboard-owners" "${@:-empty}")")
}
# Clicks near the top-left corner of each text box and presses the keys $@ there.
in_each_box() {
    local box key
    for box in Memo1 Memo2 Memo3; do
        steps+=(button 1 "$box" 4 4)
        for key in "$@"; do
            steps+=(key "$key")
        done
    done
}
# Pastes into each text box with the keys and the middle button.
paste_into_each_box() {
    local box
    for box in Memo1 Memo2 Memo3; do
        steps+=(button 1 "$box" 4 4 key ctrl+v key shift+Insert button 2 "$box" 4 4)
    done
}
