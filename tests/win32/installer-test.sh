#!/usr/bin/env bash
# The Windows installer, built from the cross build and run under Wine as a person's silent install
# runs it: with /S it puts the program into Program Files, a shortcut to it into the Start menu and
# the uninstaller under Windows' Uninstall key with the program's name, version, maker, icon and
# size; the installed program opens its window and ends with status 0 when it is closed; and the
# uninstaller, with /S, leaves no file, shortcut or key behind. Exits with 77, skipped, when Wine,
# NSIS or the cross build is missing.
#
# Usage: installer-test.sh SOURCE_DIR LAYOUT_TOOL BUILD_DIR WORK_DIR VERSION TITLE VENDOR
set -euo pipefail
source_dir=$1 layout_tool=$2 build=$3 work=$4 version=$5 title=$6 vendor=$7
source "$source_dir/tests/session/xvfb-session.sh"
source "$source_dir/tests/win32/windows-tools.sh"
start_wine_test wine makensis
# Where Start is, which shows when the installed program's window is painted.
session_read_layout "$layout_tool" "$source_dir/ui/Unit1.dfm"

run=$work/last-run
rm -rf "$run"
mkdir -p "$run"
fail_note="logs: $run"

cpack --config "$build/CPackConfig.cmake" -B "$run/package" >"$run/cpack.log" 2>&1 ||
    { cat "$run/cpack.log"; fail "the installer could not be built"; }
installer=$run/package/channel-histograms-$version-setup.exe
[ -e "$installer" ] || fail "no installer $(basename "$installer"); there is: $(ls "$run/package")"

session_start "$run"
make_wine_prefix

# The installer is a 32-bit program in a 32-bit prefix, so nothing is redirected: the places are
# the plain ones, for all users, as an administrator installs.
folder="$WINEPREFIX/drive_c/Program Files/$title"
program="$folder/bin/channel-histograms.exe"
windows_program="C:\\Program Files\\$title\\bin\\channel-histograms.exe"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title/$title.lnk"
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$title"
vendor_key="HKLM\\Software\\$vendor"

# The value $2 under the key $1, as `reg query` shows it.
registry_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }'
}

key_exists() {
    wine reg query "$1" >/dev/null 2>&1
}

# Leftovers of an earlier run that failed half-way would hide what this run does.
[ ! -e "$folder" ] && ! key_exists "$uninstall_key" ||
    { rm -rf "$WINEPREFIX" "$WINEPREFIX.ready"; make_wine_prefix; }

wine "$installer" /S || fail "the silent install ended with status $?"
wineserver -w

[ -f "$program" ] || fail "the program is not in Program Files: $(find "$folder" 2>&1)"
cmp -s "$program" "$build/app/channel-histograms.exe" ||
    fail "the installed program is not the one built"
[ -f "$shortcut" ] || fail "there is no Start menu shortcut $shortcut"
grep -qaF "$windows_program" "$shortcut" || fail "the Start menu shortcut does not lead to the program"

for pair in "DisplayName=$title" "DisplayVersion=$version" "Publisher=$vendor" \
    "DisplayIcon=$windows_program" "UninstallString=\"C:\\Program Files\\$title\\Uninstall.exe\""; do
    found=$(registry_value "$uninstall_key" "${pair%%=*}")
    [ "$found" = "${pair#*=}" ] ||
        fail "${pair%%=*} under the Uninstall key is '$found', not '${pair#*=}'"
done
# The size, in KiB, of what was installed.
size=$(registry_value "$uninstall_key" EstimatedSize)
installed=$(find "$folder" -type f -printf '%s\n' |
    awk '{ bytes += $1 } END { print int(bytes / 1024) }')
[ -n "$size" ] && [ "$((size))" -eq "$installed" ] ||
    fail "EstimatedSize under the Uninstall key is '$size', not $installed KiB"

session_launch wine "$program" || fail "the installed program did not open its window"
session_close 10 || fail "the installed program did not end cleanly when its window was closed"
wineserver -w

# The uninstaller copies itself away and runs from there, so it is done once Wine's server is.
wine "$folder/Uninstall.exe" /S || fail "the silent uninstall ended with status $?"
wineserver -w
[ ! -e "$folder" ] || fail "the uninstall left files behind: $(find "$folder")"
[ ! -e "$(dirname "$shortcut")" ] || fail "the uninstall left the Start menu folder behind"
! key_exists "$uninstall_key" || fail "the uninstall left the Uninstall key behind"
! key_exists "$vendor_key" || fail "the uninstall left the key $vendor_key behind"

echo "The installer put $title $version into Program Files, the Start menu and the Uninstall key," \
    "the installed program ran, and the uninstaller took it all away again."
