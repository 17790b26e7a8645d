# Sourced first by every test script ctest runs: how the script reads its named options, starts in
# a fresh work folder, waits, stops what it started, says it is skipped and says it has failed.

# Reads the options "$2"..., each `--name value`, into variables of those names, a dash in a name
# an underscore in the variable: `--layout-tool FILE` sets layout_tool. $1 lists the names the
# script takes, one that may be left out with its default after an equals sign, as in
# "work form scale=1". An option missing, unknown, repeated or without its value stops the script
# with status 2, saying how to call it. Its own variables begin with an underscore, so that no
# option sets one of them.
test_options() {
    local _specs _spec _name _usage
    local -A _given=()
    read -ra _specs <<<"$1"
    _usage="Usage: $(basename "$0")"
    shift
    for _spec in "${_specs[@]}"; do
        _name=${_spec%%=*}
        if [[ $_spec == *=* ]]; then
            _usage+=" [--${_name//_/-} ${_name^^}]"
            printf -v "$_name" '%s' "${_spec#*=}"
        else
            _usage+=" --${_name//_/-} ${_name^^}"
        fi
    done
    while [ $# -gt 0 ]; do
        _name=${1#--}
        _name=${_name//-/_}
        if [[ $1 != --* || $1 == *_* || " ${_specs[*]%%=*} " != *" $_name "* ]]; then
            test_usage "'$1' is none of its options" "$_usage"
        elif [ $# -lt 2 ]; then
            test_usage "$1 has no value" "$_usage"
        elif [ -n "${_given[$_name]:-}" ]; then
            test_usage "$1 is given twice" "$_usage"
        fi
        printf -v "$_name" '%s' "$2"
        _given[$_name]=1
        shift 2
    done
    for _spec in "${_specs[@]}"; do
        [[ $_spec == *=* ]] || [ -n "${_given[$_spec]:-}" ] ||
            test_usage "--${_spec//_/-} is missing" "$_usage"
    done
}

# Stops the script with status 2, saying what is wrong with how it was called, $1, and how to call
# it, $2.
test_usage() {
    echo "$(basename "$0"): $1"$'\n'"$2" >&2
    exit 2
}

# What the test has to undo when it ends, each a command, run in reverse order by session_stop.
session_stops=()

# Runs the command $@ when the test ends, before those registered earlier.
at_end() {
    session_stops+=("$(printf '%q ' "$@")")
}

# The process $1, started in the background, is stopped with the test.
stop_at_end() {
    at_end stop_process "$1"
}

stop_process() {
    { kill "$1" && wait "$1"; } 2>/dev/null || true
}

session_stop() {
    local i
    for ((i = ${#session_stops[@]} - 1; i >= 0; i--)); do
        eval "${session_stops[i]}"
    done
    session_stops=()
}

# Makes a new, empty folder outside the work folder and prints its name, for sockets: their paths
# may not be longer than 107 bytes, whereas a work folder may lie deep. Whoever makes one removes
# it with the test, as in: sockets=$(socket_folder) && at_end rm -rf "$sockets".
socket_folder() {
    mktemp -d "${TMPDIR:-/tmp}/channel-histograms-test.XXXXXX"
}

# Starts the test in the work folder $1, emptied of any earlier run's screenshots and logs, where a
# failure points; whatever it starts in the background is stopped when it ends, however it ends.
test_begin() {
    rm -rf "$1"
    mkdir -p "$1"
    failures_see "screenshots and logs: $1"
    trap session_stop EXIT
    trap 'exit 1' INT TERM
}

# Runs a command every tenth of a second until it succeeds, for at most $1 seconds.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Ends a test as skipped, with status 77, when any of the Debian packages $@ is not installed.
skip_without() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' || {
            echo "SKIPPED: $package is not installed (scripts/packages.sh lists it for the tests)"
            exit 77
        }
    done
}

# What a failure says after what failed, such as where its screenshots and logs are; set by
# failures_see.
failure_note=

failures_see() {
    failure_note=$1
}

# Ends a test as failed, saying what failed, $*, and the note failures_see set.
fail() {
    echo "FAILED: $*"
    [ -z "$failure_note" ] || echo "($failure_note)"
    exit 1
}
