#!/usr/bin/env bash
# The Windows installer, built with the cross build and run under Wine as silent installs run it,
# and its setup program's manifest, icon and version information. Over an older version, made here
# from the same script, it upgrades in place: the program in Program Files, one shortcut in the
# Start menu and the uninstaller under Windows' Uninstall key, with the values and types Windows
# reads. An older installer refuses to replace the newer version unless asked to; a folder given
# with /D is kept by the next install; while the installed program runs, neither the installer nor
# the uninstaller changes anything, and the program ends with status 0 when its window is closed;
# /CurrentUser installs for the user alone, under their own folders and HKCU, and moves the program
# to a folder given later; and the uninstaller leaves no file, shortcut or key behind. In a 64-bit
# prefix it installs the 64-bit program, from BUILD64_DIR, into the 64-bit Program Files. Exits
# with 77, skipped, when Wine, NSIS or either cross build is missing.
#
# Usage: installer-test.sh SOURCE_DIR WINDOW_DRIVER BUILD_DIR BUILD64_DIR WORK_DIR VERSION TITLE
#                          VENDOR
set -euo pipefail
source_dir=$1 driver=$2 build=$3 build64=$4 work=$5 version=$6 title=$7 vendor=$8
source "$source_dir/tests/session/xvfb-session.sh"
source "$source_dir/tests/win32/windows-tools.sh"
start_wine_test wine nsis icoutils
[ -e "$build64/app/channel-histograms.exe" ] ||
    { echo "SKIPPED: the 64-bit Windows program was not built"; exit 77; }

run=$work/last-run
rm -rf "$run"
mkdir -p "$run"
fail_note="logs: $run"

installer=$build/channel-histograms-$version-setup.exe
[ -e "$installer" ] || fail "the build made no installer $(basename "$installer")"
# An older and a newer version, made from the build's own installer script.
older=0.0.1
newer=$((${version%%.*} + 1)).0.0
[ "$(printf '%s\n' "$version" "$older" | sort -V | head -n 1)" = "$older" ] &&
    [ "$older" != "$version" ] || fail "$older is not older than $version"
for other in older newer; do
    makensis -V2 -DVERSION="${!other}" -DOUTFILE="$run/$other-setup.exe" \
        "$build/app/channel-histograms-setup.nsi" >"$run/makensis-$other.log" 2>&1 ||
        fail "the $other installer could not be built: $(cat "$run/makensis-$other.log")"
done

# The setup program shows the product, asks for no more rights than its user has (so a user who is
# no administrator installs for themselves unasked), and is aware of the screen's dots per inch.
manifest=$(wrestool -x --raw --type=24 "$installer")
grep -qF 'level="highestAvailable"' <<<"$manifest" ||
    fail "the installer's manifest does not ask for the user's own highest rights: $manifest"
grep -qF '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true' \
    <<<"$manifest" || fail "the installer's manifest does not declare DPI awareness: $manifest"
wrestool -l --type=14 "$installer" | grep -q . || fail "the installer has no icon"
# The version information's texts, each name followed by its value.
version_strings=$(wrestool --extract --raw --type=16 "$installer" | strings --encoding=l)
for pair in "ProductName=$title" "ProductVersion=$version" "CompanyName=$vendor"; do
    found=$(awk -v name="${pair%%=*}" 'found { print; exit } $0 == name { found = 1 }' \
        <<<"$version_strings")
    [ "$found" = "${pair#*=}" ] ||
        fail "the installer's ${pair%%=*} is '$found', not '${pair#*=}'"
done

session_start "$run"
make_wine_prefix

# The installer is a 32-bit program in a 32-bit prefix, so nothing is redirected: the places are
# the plain ones, for all users, as an administrator installs, and the user's own.
user_profile="$WINEPREFIX/drive_c/users/$(id -un)"
all_users=("$WINEPREFIX/drive_c/Program Files/$title" "C:\\Program Files\\$title"
    "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk"
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$title")
current_user=("$user_profile/AppData/Local/Programs/$title"
    "C:\\users\\$(id -un)\\AppData\\Local\\Programs\\$title"
    "$user_profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$title.lnk"
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$title")
# Sets folder, windows_folder, shortcut and uninstall_key to those of a place above.
use_place() {
    folder=$1 windows_folder=$2 shortcut=$3 uninstall_key=$4
    program=$folder/bin/channel-histograms.exe
}

# The value $2 under the key $1, as `reg query` shows it; or its type, with $3 set to type.
registry_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" -v field="${3:-value}" '$1 == name {
            if (field == "type") { print $2; exit }
            sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }'
}

key_exists() {
    wine reg query "$1" >/dev/null 2>&1
}

# Runs the installer or uninstaller $1 silently with the options $2..., a /D= last as NSIS wants
# it, and waits until it is done.
silently() {
    local status=0
    wine "$1" /S "${@:2}" || status=$?
    wineserver -w
    return "$status"
}

# What the installer and the uninstaller may change: the files with their sizes and times, the
# shortcut and the Uninstall key.
snapshot() {
    find "$folder" "$shortcut" -printf '%p %s %T@\n' 2>&1 | sort
    wine reg query "$uninstall_key" 2>&1 | tr -d '\r'
}

# The program, the shortcut and the Uninstall key are there for version $1 in the place in use,
# each with the value and type Windows reads.
check_installed() {
    [ -f "$program" ] || fail "the program is not in $folder: $(find "$folder" 2>&1)"
    cmp -s "$program" "$build/app/channel-histograms.exe" ||
        fail "the installed program is not the one built"
    [ -f "$shortcut" ] || fail "there is no Start menu shortcut $shortcut"
    grep -qaF "$windows_folder\\bin\\channel-histograms.exe" "$shortcut" ||
        fail "the Start menu shortcut does not lead to the program"
    # Only the shortcut to the program, no other, and no folder of shortcuts.
    [ "$(find "$(dirname "$shortcut")" -maxdepth 1 -iname "*$title*")" = "$shortcut" ] ||
        fail "the Start menu holds more of $title than its shortcut:" \
            "$(find "$(dirname "$shortcut")" -iname "*$title*")"
    local entry name type expected found
    for entry in "DisplayName REG_SZ $title" "DisplayVersion REG_SZ $1" "Publisher REG_SZ $vendor" \
        "DisplayIcon REG_SZ $windows_folder\\bin\\channel-histograms.exe" \
        "InstallLocation REG_SZ $windows_folder" \
        "UninstallString REG_SZ \"$windows_folder\\Uninstall.exe\"" \
        "QuietUninstallString REG_SZ \"$windows_folder\\Uninstall.exe\" /S" \
        "NoModify REG_DWORD 0x1" "NoRepair REG_DWORD 0x1"; do
        read -r name type expected <<<"$entry"
        found=$(registry_value "$uninstall_key" "$name" type)
        [ "$found" = "$type" ] || fail "$name under the Uninstall key is a '$found', not a $type"
        found=$(registry_value "$uninstall_key" "$name")
        [ "$found" = "$expected" ] ||
            fail "$name under the Uninstall key is '$found', not '$expected'"
    done
    # The project's domain is one reserved for examples, so there is no page to link to.
    [ -z "$(registry_value "$uninstall_key" URLInfoAbout)" ] ||
        fail "the Uninstall key links to the example domain's page"
    # The size, in KiB, of what was installed.
    local size installed
    [ "$(registry_value "$uninstall_key" EstimatedSize type)" = REG_DWORD ] ||
        fail "EstimatedSize under the Uninstall key is no REG_DWORD"
    size=$(registry_value "$uninstall_key" EstimatedSize)
    installed=$(find "$folder" -type f -printf '%s\n' |
        awk '{ bytes += $1 } END { print int(bytes / 1024) }')
    [ -n "$size" ] && [ "$((size))" -eq "$installed" ] ||
        fail "EstimatedSize under the Uninstall key is '$size', not $installed KiB"
}

# Uninstalls as Windows' quiet uninstall does, and checks that nothing is left.
uninstall() {
    # The uninstaller copies itself away and runs from there, so it is done once Wine's server is.
    silently "$folder/Uninstall.exe" || fail "the silent uninstall ended with status $?"
    [ ! -e "$folder" ] || fail "the uninstall left files behind: $(find "$folder")"
    [ ! -e "$shortcut" ] || fail "the uninstall left the Start menu shortcut behind"
    ! key_exists "$uninstall_key" || fail "the uninstall left the Uninstall key behind"
}

# Leftovers of an earlier run that failed half-way would hide what this run does.
use_place "${all_users[@]}"
[ ! -e "$folder" ] && ! key_exists "$uninstall_key" ||
    { rm -rf "$WINEPREFIX" "$WINEPREFIX.ready"; make_wine_prefix; }

# An upgrade from an older version, in place, under the one Uninstall key.
silently "$run/older-setup.exe" || fail "the older version's silent install ended with status $?"
[ "$(registry_value "$uninstall_key" DisplayVersion)" = "$older" ] ||
    fail "the older version was not installed"
silently "$installer" || fail "the silent upgrade ended with status $?"
check_installed "$version"
[ "$(wine reg query "${uninstall_key%\\*}" | tr -d '\r' | grep -cF "\\$title")" -eq 1 ] ||
    fail "the upgrade left more than one Uninstall key of $title"

# A downgrade is refused unless asked for, and leaves everything as it was.
before=$(snapshot)
status=0
silently "$run/older-setup.exe" || status=$?
[ "$status" -ne 0 ] || fail "the older installer replaced the newer version, status 0"
[ "$(snapshot)" = "$before" ] || fail "the refused downgrade changed the installation:" \
    "$(diff <(echo "$before") <(snapshot))"
silently "$run/older-setup.exe" /AllowDowngrade || fail "the downgrade asked for failed"
[ "$(registry_value "$uninstall_key" DisplayVersion)" = "$older" ] ||
    fail "the downgrade asked for did not install the older version"
uninstall

# A folder given with /D is where the next install, without /D, goes again.
apps_folder=("$WINEPREFIX/drive_c/Apps/CH" "C:\\Apps\\CH" "${all_users[@]:2}")
silently "$installer" "/D=${apps_folder[1]}" || fail "the install into ${apps_folder[1]} failed"
silently "$installer" || fail "the reinstall ended with status $?"
use_place "${apps_folder[@]}"
check_installed "$version"
[ ! -e "${all_users[0]}" ] || fail "the reinstall without /D made a second copy in Program Files"

# While the program runs, the installer and the uninstaller, silently, end with an error; what
# they leave is compared once the window is closed. The uninstaller is run in place, where no space
# in the folder's name needs quotes, to wait for its status.
before=$(snapshot)
wine_window_driver --dpi 96 --work "$run" "$source_dir/ui/Unit1.dfm" \
    open run "! $(printf '%q ' wine "$run/newer-setup.exe" /S)" \
    run "! $(printf '%q ' wine "$folder/Uninstall.exe" /S "_?=$windows_folder")" \
    close -- wine "$program" || fail "the installed program, run while installing and uninstalling"
wineserver -w
[ "$(snapshot)" = "$before" ] || fail "the installer or the uninstaller changed the installation" \
    "while the program ran: $(diff <(echo "$before") <(snapshot))"
uninstall

# For the current user alone, nothing is written for all users; and given another folder, the
# program moves there.
silently "$installer" /CurrentUser || fail "the install for the current user failed"
use_place "${current_user[@]}"
check_installed "$version"
[ ! -e "${all_users[0]}" ] && ! key_exists "${all_users[3]}" ||
    fail "the install for the current user wrote for all users"
own_folder=("$WINEPREFIX/drive_c/Apps/Mine" "C:\\Apps\\Mine" "${current_user[@]:2}")
silently "$installer" /CurrentUser "/D=${own_folder[1]}" ||
    fail "the install for the current user into ${own_folder[1]} failed"
[ ! -e "$folder" ] || fail "the install into ${own_folder[1]} left a copy behind: $(find "$folder")"
use_place "${own_folder[@]}"
check_installed "$version"
uninstall

# On 64-bit Windows the 64-bit program, where 64-bit programs go; the uninstaller finds it there.
export WINEPREFIX=$work/prefix64
build=$build64 make_wine_prefix
silently "$installer" || fail "the silent install on 64-bit Windows ended with status $?"
use_place "$WINEPREFIX/drive_c/Program Files/$title" "C:\\Program Files\\$title" \
    "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk" \
    "HKLM\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$title"
cmp -s "$program" "$build64/app/channel-histograms.exe" ||
    fail "the program installed on 64-bit Windows is not the 64-bit one built"
[ ! -e "$WINEPREFIX/drive_c/Program Files (x86)/$title" ] ||
    fail "the install on 64-bit Windows went into Program Files (x86)"
[ "$(registry_value "$uninstall_key" InstallLocation)" = "$windows_folder" ] ||
    fail "the Uninstall key on 64-bit Windows does not lead to $windows_folder"
uninstall

echo "The installer upgraded $title from $older to $version in place, refused a downgrade, kept" \
    "a chosen folder, installed for one user and moved, left the running program alone, and the" \
    "uninstaller took it all away again; on 64-bit Windows it installed the 64-bit program."
