# Sourced by the input tests on both back ends: what both do to the text boxes, as steps of the
# window driver. Each function adds its steps to the list of steps named by its first argument.

# The clipboard command, tests/window/clipboards.sh, and the file it keeps the clipboard's holders
# in; set by clipboards_use.
clipboards_command=
clipboards_owners=

# Holds the clipboard with the command $1, which keeps the holders in the file $2.
clipboards_use() {
    clipboards_command=$1 clipboards_owners=$2
}

# Has the clipboard and the selection hold the file $3 as the type $2, or, with no more arguments
# than the list, nothing.
clipboards() {
    local -n list=$1
    shift
    list+=(run "$(printf '%q ' "$clipboards_command" "$clipboards_owners" "${@:-empty}")")
}
# Clicks near the top-left corner of each text box and presses the keys $2... there.
in_each_box() {
    local -n list=$1
    shift
    local box key
    for box in Memo1 Memo2 Memo3; do
        list+=(button 1 "$box" 4 4)
        for key in "$@"; do
            list+=(key "$key")
        done
    done
}
# Pastes into each text box with the keys and the middle button.
paste_into_each_box() {
    local -n list=$1
    local box
    for box in Memo1 Memo2 Memo3; do
        list+=(button 1 "$box" 4 4 key ctrl+v key shift+Insert button 2 "$box" 4 4)
    done
}
