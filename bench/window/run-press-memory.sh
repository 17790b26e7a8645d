#!/usr/bin/env bash
# Builds the program in Release and watches its memory over many presses on Start, with the text
# boxes full: on a virtual X server of its own with no window manager, it pastes MEGABYTES of text,
# a third into each box, then clicks Start PRESSES times, and prints the process's resident memory
# (VmRSS), its peak (VmHWM) and its processor time before the first press and after every tenth of
# the presses, each once the program has gone idle.
# Usage: bench/window/run-press-memory.sh [BUILD-DIRECTORY [PRESSES [MEGABYTES]]]
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
need_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev pkgconf libxcb1-dev libxcb-damage0-dev \
    libxcb-xtest0-dev xvfb xdotool xclip

build=${1:-build-bench}
presses=${2:-2000}
megabytes=${3:-5}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target channel-histograms form-layout >/dev/null

source bench/window/bench-session.sh
work=$(mktemp -d)
trap 'session_stop; rm -rf "$work"' EXIT
bench_session_start "$work"

# Where the window shows Start and the boxes, as the form file puts them.
declare -A shown
while read -r name x y; do
    shown[$name]="$x $y"
done < <("$build/tests/support/form-layout" ui/Unit1.dfm --client 1008x742 | python3 -c '
import json, sys
for name, place in json.load(sys.stdin)["shown"].items():
    print(name, place["left"] + place["width"] // 2, place["top"] + place["height"] // 2)')

"$build/app/channel-histograms" &
program=$!
stop_at_end "$program"
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program" --name '^Form1$' | head -1)
[ -n "$window" ] || { echo "the program showed no window within 30 seconds" >&2; exit 1; }

# The resident memory and its peak, and the processor time the program has taken, which shows that
# the clicks were handled.
memory() {
    local ticks
    ticks=$(awk '{ print $14 + $15 }' "/proc/$program/stat")
    awk -v ticks="$ticks" -v perSecond="$(getconf CLK_TCK)" \
        '/^VmRSS|^VmHWM/ { printf "%s %s kB  ", $1, $2 }
         END { printf "processor %.2f s\n", ticks / perSecond }' "/proc/$program/status"
}

# Waits until the program has taken no processor time for a second: it is done with what it was
# given. Its memory is no sign of that: in a sanitizer's build it grows while the program idles,
# as the text cursor blinks.
settle() {
    local before=-1 now
    while true; do
        now=$(awk '{ print $14 + $15 }' "/proc/$program/stat")
        [ "$now" = "$before" ] && return
        before=$now
        sleep 1
    done
}

# Lines of 79 characters and a line end, different in every line, as notes would be.
lines=$((megabytes * 1000000 / 3 / 80))
seq -f "note %010g: the quick brown fox jumps over the lazy dog, again and again and again" \
    "$lines" | cut -c1-79 >"$work/notes.txt"
# In the foreground, so that it is the process that serves the clipboard until it is ended.
xclip -quiet -selection clipboard -i "$work/notes.txt" >/dev/null 2>&1 &
stop_at_end $!
sleep 0.5

settle
echo "started:          $(memory)"
for box in Memo1 Memo2 Memo3; do
    read -r x y <<<"${shown[$box]}"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    xdotool key --window "$window" ctrl+v
    settle
done
echo "$(wc -c <"$work/notes.txt") bytes pasted into each of the three boxes"
echo "before the presses: $(memory)"

read -r x y <<<"${shown[Button1]}"
xdotool mousemove --window "$window" "$x" "$y"
step=$(((presses + 9) / 10))
done=0
while [ "$done" -lt "$presses" ]; do
    batch=$((presses - done < step ? presses - done : step))
    # Qt's button takes the second click of a double click as a press too, so every click counts.
    xdotool click --repeat "$batch" --delay 30 1
    done=$((done + batch))
    settle
    printf "%5d presses:     %s\n" "$done" "$(memory)"
done
