# Sourced by the installer's tests after tests/win32/windows-tools.sh: where the installer puts the
# program in a Wine prefix, how the tests run the installer and the uninstaller as Windows and
# deployment tools run them, and what they check of an installation; told what the installation
# is called and where to keep its records by installer_tools_use.

# The title and publisher an installation shows, and the folder its records are kept in; set by
# installer_tools_use.
installed_title=
installed_vendor=
records_folder=

installer_tools_use() {
    installed_title=$1 installed_vendor=$2 records_folder=$3
}

# The places of an installation, in the Wine prefix in use: for all users, as an administrator
# installs, and the user's own. In a 64-bit prefix the 64-bit program goes where 64-bit programs
# go, its Uninstall key in the registry's 64-bit view.
all_users_place() {
    local title=$installed_title
    all_users=("$WINEPREFIX/drive_c/Program Files/$title" "C:\\Program Files\\$title"
        "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$title.lnk"
        "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$title")
    local user_profile
    user_profile="$WINEPREFIX/drive_c/users/$(id -un)"
    current_user=("$user_profile/AppData/Local/Programs/$title"
        "C:\\users\\$(id -un)\\AppData\\Local\\Programs\\$title"
        "$user_profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$title.lnk"
        "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$title")
}

# Sets folder, windows_folder, shortcut and uninstall_key to those of a place above.
use_place() {
    folder=$1 windows_folder=$2 shortcut=$3 uninstall_key=$4
    program=$folder/bin/channel-histograms.exe
}

# The view of the registry a 64-bit tool reads: 64 in a 64-bit prefix, 32 in a 32-bit one; set by
# registry_view_use.
registry_view=32

registry_view_use() {
    registry_view=$1
}

# The value $2 under the key $1, as `reg query` in the view in use shows it; or its type, with $3
# set to type.
registry_value() {
    wine reg query "$1" /v "$2" "/reg:$registry_view" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" -v field="${3:-value}" '$1 == name {
            if (field == "type") { print $2; exit }
            sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }'
}

# The key $1 is there in the view $2, else in the view in use.
key_exists() {
    wine reg query "$1" "/reg:${2:-$registry_view}" >/dev/null 2>&1
}

# Runs the installer or uninstaller $1, a Windows path or one of this machine's, which Wine shows
# on drive Z:, silently with the options $2..., a /D= last as NSIS wants it, on a command line made
# as a person types it at a prompt, unquoted, and waits until it and whatever it started are done.
silently() {
    local file=$1 status=0
    [[ $file != /* ]] || file="Z:${file//\//\\}"
    wine_probe run-command "\"$file\" /S ${*:2}" || status=$?
    wineserver -w
    return "$status"
}

# Runs the command Windows keeps as the value $1 under the Uninstall key in use, as a deployment
# tool runs it: read as stored and started whole, its exit code read; then waits until whatever it
# started is done, as Windows' session would outlive it.
run_stored() {
    local root=${uninstall_key%%\\*} status=0
    wine_probe run-command "$root" "${uninstall_key#*\\}" "$1" "$registry_view" ||
        status=$?
    wineserver -w
    return "$status"
}

# What the installer and the uninstaller may change: the files with their sizes and times, the
# shortcut and the Uninstall key.
snapshot() {
    find "$folder" "$shortcut" -printf '%p %s %T@\n' 2>&1 | sort
    wine reg query "$uninstall_key" "/reg:$registry_view" 2>&1 | tr -d '\r'
}

# Keeps what the place in use holds, files, shortcut and key, as the next numbered record in the
# records folder, named $1: what each round trip left, to read afterwards.
records=0
record() {
    records=$((records + 1))
    snapshot >"$records_folder/$(printf %02d "$records")-$1.txt" || true
}

# The program, the shortcut and the Uninstall key are there for version $1 in the place in use,
# the program being $2, each with the value and type Windows reads.
check_installed() {
    local built=$2 title=$installed_title vendor=$installed_vendor
    [ -f "$program" ] || fail "the program is not in $folder: $(find "$folder" 2>&1)"
    cmp -s "$program" "$built" || fail "the installed program is not $built"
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
        "UninstallString REG_SZ \"$windows_folder\\Uninstall.exe\" _?=$windows_folder" \
        "QuietUninstallString REG_SZ \"$windows_folder\\Uninstall.exe\" /S _?=$windows_folder" \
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
    # The size, in KiB, of the two files installed, whatever else the folder holds.
    local size installed
    [ "$(registry_value "$uninstall_key" EstimatedSize type)" = REG_DWORD ] ||
        fail "EstimatedSize under the Uninstall key is no REG_DWORD"
    size=$(registry_value "$uninstall_key" EstimatedSize)
    installed=$(stat -c %s "$program" "$folder/Uninstall.exe" |
        awk '{ bytes += $1 } END { print int(bytes / 1024) }')
    [ -n "$size" ] && [ "$((size))" -eq "$installed" ] ||
        fail "EstimatedSize under the Uninstall key is '$size', not $installed KiB"
    record "installed-$1"
}

# The folder in use holds exactly the files $@, the user's, relative to it, or is gone when there
# are none: what an uninstall or a move leaves behind.
check_left() {
    local left kept
    left=""
    [ ! -e "$folder" ] || left=$(cd "$folder" && find . -mindepth 1 | sed 's|^\./||' | sort)
    kept=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
    [ "$left" = "$kept" ] || fail "$folder holds '$left', not '$kept'"
    [ $# -gt 0 ] || [ ! -e "$folder" ] || fail "the empty folder $folder was left behind"
    record left
}

# The uninstall of the place in use took away its files, shortcut and key, and kept in the folder
# exactly the user's files $@.
check_uninstalled() {
    check_left "$@"
    [ ! -e "$shortcut" ] || fail "the uninstall left the Start menu shortcut behind"
    ! key_exists "$uninstall_key" || fail "the uninstall left the Uninstall key behind"
}

# Uninstalls through the QuietUninstallString, which must end with status 0 and take everything
# away but the user's files $@.
uninstall() {
    local status=0
    run_stored QuietUninstallString || status=$?
    [ "$status" -eq 0 ] || fail "the QuietUninstallString ended with status $status"
    check_uninstalled "$@"
}
