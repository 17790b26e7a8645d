#!/usr/bin/env bash
# The Windows installer, built with the cross build and run under Wine as silent installs and
# deployment tools run it, one round in a Wine prefix of its own:
#   files     the manifests, icon and version information of the setup program, its uninstaller
#             and the programs, read back from the built files
#   upgrades  over an older version it upgrades in place, into Program Files, one shortcut in the
#             Start menu and the uninstaller under Windows' Uninstall key, with the values and
#             types Windows reads; an older installer refuses to replace the newer version unless
#             asked to; while the program runs neither the installer nor the stored uninstall
#             command changes anything, and that command says so in its status; the user's files
#             in the folder stay through upgrade and uninstall
#   folders   a folder given with /D is kept by the next install and moves the program, only when
#             no copy runs from the old folder; unsafe folders and folders holding another
#             program's files of the same names are refused; an edited InstallLocation leads
#             neither the installer nor the uninstaller astray
#   user      /CurrentUser installs for the user alone, under their own folders and HKCU; a plain
#             rerun upgrades that install; a move to a folder of their own
#   pages     the pages an administrator meets, and what they offer after an install for the
#             user alone; the picture beside them at 96, 144 and 192 dots per inch
#   win64     in a 64-bit prefix the 64-bit program, from build64, in the 64-bit Program Files
#             and the registry's 64-bit view; an older 32-bit installation is found and replaced
# Exits with 77, skipped, when Wine, NSIS, xmllint or either cross build is missing.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
source "$(dirname "$0")/windows-tools.sh"
source "$(dirname "$0")/installer-tools.sh"
test_options "work round driver form build build64 prefix version title vendor" "$@"
test_begin "$work"
start_wine_test "$build" "$prefix" wine nsis icoutils libxml2-utils imagemagick
[ -e "$build64/app/channel-histograms.exe" ] ||
    { echo "SKIPPED: the 64-bit Windows program was not built"; exit 77; }
installer_tools_use "$title" "$vendor" "$work"

installer=$build/channel-histograms-$version-setup.exe
[ -e "$installer" ] || fail "the build made no installer $(basename "$installer")"
program32=$build/app/channel-histograms.exe
program64=$build64/app/channel-histograms.exe

# An older and a newer version, made from the build's own installer script; and an older one of
# those made before the installer carried the 64-bit program, which wrote only the 32-bit one.
older=0.0.1
newer=$((${version%%.*} + 1)).0.0
[ "$(printf '%s\n' "$version" "$older" | sort -V | head -n 1)" = "$older" ] &&
    [ "$older" != "$version" ] || fail "$older is not older than $version"
make_installer() {
    local name=$1 installer_version=$2 script=$3
    makensis -V2 -DVERSION="$installer_version" -DOUTFILE="$work/$name-setup.exe" "$script" \
        >"$work/makensis-$name.log" 2>&1 ||
        fail "the $name installer could not be built: $(cat "$work/makensis-$name.log")"
}

# The execution level and the awareness of the screen's dots per inch the manifest of the file $1
# declares, as an XML reader finds them.
manifest_entry() {
    wrestool -x --raw --type=24 "$1" | xmllint --xpath "string(//*[local-name()='$2']${3:-})" -
}

# The version information's value $2 of the file $1.
version_string() {
    wrestool --extract --raw --type=16 "$1" | strings --encoding=l |
        awk -v name="$2" 'found { print; exit } $0 == name { found = 1 }'
}

# The manifest, icon and version information of the built file $1, named $2 in messages, a
# setup program or uninstaller described as $3, known to Windows as the file $4 and inside as $5.
check_setup_file() {
    local file=$1 name=$2 description=$3 original=$4 internal=$5 pair found
    [ "$(manifest_entry "$file" requestedExecutionLevel /@level)" = highestAvailable ] ||
        fail "$name does not ask for the user's own highest rights:" \
            "$(wrestool -x --raw --type=24 "$file")"
    [ "$(manifest_entry "$file" dpiAwareness)" = "PerMonitorV2,System" ] ||
        fail "$name is not aware of each screen's dots per inch:" \
            "$(wrestool -x --raw --type=24 "$file")"
    wrestool -l --type=14 "$file" | grep -q . || fail "$name has no icon"
    for pair in "ProductName=$title" "ProductVersion=$version" "CompanyName=$vendor" \
        "FileDescription=$description" "OriginalFilename=$original" "InternalName=$internal"; do
        found=$(version_string "$file" "${pair%%=*}")
        [ "$found" = "${pair#*=}" ] || fail "$name's ${pair%%=*} is '$found', not '${pair#*=}'"
    done
}

# A file of the user's, kept in the program's folder: it has to stay through every change.
user_file=notes.txt
put_user_file() {
    mkdir -p "$1"
    # Large, so that a size counting it stands out.
    truncate -s 50M "$1/$user_file"
}

round_files() {
    check_setup_file "$installer" "the installer" "Installs or upgrades $title" \
        "channel-histograms-$version-setup.exe" channel-histograms-setup
    local built
    for built in "$program32" "$program64"; do
        [ "$(manifest_entry "$built" requestedExecutionLevel /@level)" = asInvoker ] ||
            fail "$built asks for other rights than its user's"
    done
    silently "$installer" || fail "the silent install ended with status $?"
    use_place "${all_users[@]}"
    check_setup_file "$folder/Uninstall.exe" "the uninstaller" "Uninstalls $title" \
        Uninstall.exe Uninstall
    uninstall
}

round_upgrades() {
    make_installer older "$older" "$build/app/channel-histograms-setup.nsi"
    make_installer newer "$newer" "$build/app/channel-histograms-setup.nsi"
    use_place "${all_users[@]}"

    # An upgrade from an older version, in place, under the one Uninstall key, keeping the user's
    # file beside the program.
    silently "$work/older-setup.exe" ||
        fail "the older version's silent install ended with status $?"
    [ "$(registry_value "$uninstall_key" DisplayVersion)" = "$older" ] ||
        fail "the older version was not installed"
    put_user_file "$folder"
    record "installed-$older"
    silently "$installer" || fail "the silent upgrade ended with status $?"
    check_installed "$version" "$program32"
    [ "$(wine reg query "${uninstall_key%\\*}" | tr -d '\r' | grep -cF "\\$title")" -eq 1 ] ||
        fail "the upgrade left more than one Uninstall key of $title"
    [ "$(stat -c %s "$folder/$user_file")" -eq $((50 << 20)) ] ||
        fail "the upgrade changed the user's file"

    # A downgrade is refused unless asked for, and leaves everything as it was.
    local before status
    before=$(snapshot)
    status=0
    silently "$work/older-setup.exe" || status=$?
    [ "$status" -eq 2 ] || fail "the older installer over the newer version ended with $status, not 2"
    [ "$(snapshot)" = "$before" ] || fail "the refused downgrade changed the installation:" \
        "$(diff <(echo "$before") <(snapshot))"
    silently "$work/older-setup.exe" /AllowDowngrade || fail "the downgrade asked for failed"
    [ "$(registry_value "$uninstall_key" DisplayVersion)" = "$older" ] ||
        fail "the downgrade asked for did not install the older version"
    silently "$installer" || fail "the upgrade after the downgrade ended with status $?"

    # While the program runs, the installer, silently, and the stored quiet uninstall command end
    # with status 2; what they leave is compared once the window is closed.
    before=$(snapshot)
    wine_window_driver "$driver" --dpi 96 --work "$work" "$form" \
        open run "$(printf '%q ' wine "$work/newer-setup.exe" /S); echo \$? >$(printf %q "$work/setup-status")" \
        run "$(printf '%q ' wine "$build/run-command.exe" HKLM "${uninstall_key#*\\}" \
            QuietUninstallString 32); echo \$? >$(printf %q "$work/uninstall-status")" \
        close -- wine "$program" || fail "the installed program, run while installing and uninstalling"
    wineserver -w
    [ "$(cat "$work/setup-status")" = 2 ] ||
        fail "the installer ended with status $(cat "$work/setup-status"), not 2, while the program ran"
    [ "$(cat "$work/uninstall-status")" = 2 ] ||
        fail "the QuietUninstallString ended with status $(cat "$work/uninstall-status"), not 2," \
            "while the program ran"
    [ "$(snapshot)" = "$before" ] || fail "the installer or the uninstaller changed the installation" \
        "while the program ran: $(diff <(echo "$before") <(snapshot))"

    # The stored command removes everything but the user's file.
    uninstall "$user_file"

    # Uninstall.exe started by hand, which NSIS runs from a copy elsewhere, does as much.
    silently "$installer" || fail "the reinstall ended with status $?"
    silently "$windows_folder\Uninstall.exe" || fail "Uninstall.exe /S ended with status $?"
    check_uninstalled "$user_file"
}

round_folders() {
    local before status target
    # Unsafe folders, and ones holding another program's files of the installer's names, are
    # refused with status 3, and nothing is written.
    local other="$WINEPREFIX/drive_c/Other"
    mkdir -p "$other/bin"
    echo "another program's uninstaller" >"$other/Uninstall.exe"
    echo "another program" >"$other/bin/channel-histograms.exe"
    other_files() {
        find "$other" -printf '%p %s %T@\n' | sort
    }
    root_entries() {
        find "$WINEPREFIX/drive_c" -maxdepth 1 -printf '%p %T@\n' | sort
    }
    local other_before root_before
    other_before=$(other_files)
    root_before=$(root_entries)
    use_place "${all_users[@]}"
    for target in 'C:\' 'C:' 'C:\windows' 'C:\windows\CH' 'C:\Program Files' \
        "C:\\users\\$(id -un)" 'C:\Other'; do
        status=0
        silently "$installer" "/D=$target" || status=$?
        [ "$status" -eq 3 ] || fail "the install into $target ended with status $status, not 3"
        ! key_exists "$uninstall_key" && [ ! -e "$shortcut" ] ||
            fail "the refused install into $target wrote the key or the shortcut"
        [ ! -e "$WINEPREFIX/drive_c/windows/CH" ] && [ ! -e "$folder" ] ||
            fail "the refused install into $target made a folder"
    done
    [ "$(root_entries)" = "$root_before" ] && [ "$(other_files)" = "$other_before" ] ||
        fail "a refused install changed the drive's root or the other program's files"

    # A folder given with /D is where the next install, without /D, goes again; the user's file
    # there stays through the reinstall.
    local apps=("$WINEPREFIX/drive_c/Apps/CH" "C:\\Apps\\CH" "${all_users[@]:2}")
    silently "$installer" "/D=${apps[1]}" || fail "the install into ${apps[1]} failed"
    use_place "${apps[@]}"
    put_user_file "$folder"
    silently "$installer" || fail "the reinstall ended with status $?"
    check_installed "$version" "$program32"
    [ ! -e "${all_users[0]}" ] || fail "the reinstall without /D made a second copy in Program Files"

    # A move to another folder while a copy runs from the old one is refused, status 2, and
    # changes nothing; once it is closed, the program moves and the user's file stays behind.
    local moved=("$WINEPREFIX/drive_c/Apps/Moved" "C:\\Apps\\Moved" "${all_users[@]:2}")
    before=$(snapshot)
    wine_window_driver "$driver" --dpi 96 --work "$work" "$form" \
        open run "$(printf '%q ' wine "$installer" /S "/D=${moved[1]}"); echo \$? >$(printf %q "$work/move-status")" \
        close -- wine "$program" || fail "the installed program, run while moving it"
    wineserver -w
    [ "$(cat "$work/move-status")" = 2 ] ||
        fail "the move ended with status $(cat "$work/move-status"), not 2, while the program ran"
    [ "$(snapshot)" = "$before" ] && [ ! -e "${moved[0]}" ] ||
        fail "the move changed the installation while the program ran:" \
            "$(diff <(echo "$before") <(snapshot))"
    silently "$installer" "/D=${moved[1]}" || fail "the move to ${moved[1]} ended with status $?"
    check_left "$user_file"
    use_place "${moved[@]}"
    check_installed "$version" "$program32"

    # With InstallLocation edited to lead to another program's folder, neither a move nor the
    # uninstall touches that folder, and the uninstall still takes its key and shortcut away.
    wine reg add "$uninstall_key" /v InstallLocation /d 'C:\Other' /f >/dev/null
    local elsewhere=("$WINEPREFIX/drive_c/Apps/Elsewhere" "C:\\Apps\\Elsewhere" "${all_users[@]:2}")
    silently "$installer" "/D=${elsewhere[1]}" || fail "the move to ${elsewhere[1]} failed"
    check_left
    use_place "${elsewhere[@]}"
    check_installed "$version" "$program32"
    wine reg add "$uninstall_key" /v InstallLocation /d 'C:\Other' /f >/dev/null
    uninstall
    [ "$(other_files)" = "$other_before" ] ||
        fail "the install or the uninstall changed the other program's files"

    # The uninstall removes the folders the install made, and leaves one that was there before.
    rm -rf "$WINEPREFIX/drive_c/Apps"
    silently "$installer" '/D=C:\Apps\Made\CH' || fail "the install into a new folder failed"
    use_place "$WINEPREFIX/drive_c/Apps/Made/CH" 'C:\Apps\Made\CH' "${all_users[@]:2}"
    uninstall
    [ ! -e "$WINEPREFIX/drive_c/Apps" ] ||
        fail "the uninstall left folders the install made: $(find "$WINEPREFIX/drive_c/Apps")"
    mkdir -p "$WINEPREFIX/drive_c/Apps/Mine"
    silently "$installer" '/D=C:\Apps\Mine' || fail "the install into a folder of the user's failed"
    use_place "$WINEPREFIX/drive_c/Apps/Mine" 'C:\Apps\Mine' "${all_users[@]:2}"
    run_stored QuietUninstallString || fail "the QuietUninstallString ended with status $?"
    [ -d "$folder" ] && [ -z "$(ls -A "$folder")" ] ||
        fail "the uninstall did not leave the user's own folder empty where it was"
}

round_user() {
    # For the current user alone, nothing is written for all users; a plain rerun, by an
    # administrator too, upgrades that install where it is; and given another folder, the
    # program moves there.
    silently "$installer" /CurrentUser || fail "the install for the current user failed"
    use_place "${current_user[@]}"
    check_installed "$version" "$program32"
    [ ! -e "${all_users[0]}" ] && ! key_exists "${all_users[3]}" ||
        fail "the install for the current user wrote for all users"
    put_user_file "$folder"
    silently "$installer" || fail "the plain rerun after the install for the user failed"
    check_installed "$version" "$program32"
    [ ! -e "${all_users[0]}" ] && ! key_exists "${all_users[3]}" ||
        fail "the plain rerun after the install for the user installed for all users"
    local own=("$WINEPREFIX/drive_c/Apps/Mine" "C:\\Apps\\Mine" "${current_user[@]:2}")
    silently "$installer" /CurrentUser "/D=${own[1]}" ||
        fail "the install for the current user into ${own[1]} failed"
    check_left "$user_file"
    use_place "${own[@]}"
    check_installed "$version" "$program32"
    uninstall
}

round_win64() {
    # The installer as it was before it carried the 64-bit program: in a 64-bit prefix it puts
    # the 32-bit program into Program Files (x86) and its key into the 32-bit view.
    sed 's/^!define PROGRAM_64 .*/!define PROGRAM_64 ""/' "$build/app/channel-histograms-setup.nsi" \
        >"$work/setup-32-bit.nsi"
    make_installer older32 "$older" "$work/setup-32-bit.nsi"
    registry_view_use 32
    use_place "$WINEPREFIX/drive_c/Program Files (x86)/$title" "C:\\Program Files (x86)\\$title" \
        "${all_users[@]:2}"
    silently "$work/older32-setup.exe" || fail "the older 32-bit install ended with status $?"
    [ "$(registry_value "$uninstall_key" DisplayVersion)" = "$older" ] ||
        fail "the older 32-bit version was not installed in the 32-bit view"
    record "installed-$older-32-bit"

    # Found there and replaced in place by the 64-bit program, listed in the 64-bit view alone.
    silently "$installer" || fail "the upgrade on 64-bit Windows ended with status $?"
    ! key_exists "$uninstall_key" 32 ||
        fail "the upgrade left the older installation's key in the 32-bit view"
    registry_view_use 64
    check_installed "$version" "$program64"
    uninstall

    # Installed anew, the 64-bit program goes where 64-bit programs go, and the uninstaller finds
    # it there.
    silently "$installer" || fail "the silent install on 64-bit Windows ended with status $?"
    use_place "${all_users[@]}"
    check_installed "$version" "$program64"
    ! key_exists "$uninstall_key" 32 || fail "the install wrote its key into the 32-bit view"
    [ ! -e "$WINEPREFIX/drive_c/Program Files (x86)/$title" ] ||
        fail "the install on 64-bit Windows went into Program Files (x86)"
    uninstall
}

# The installer's pages as a person meets them, read through Windows' own view of their controls by
# the probe installer-page.exe, each also photographed into the run's folder as PAGE.png.
caption="$title Setup"

# Waits up to 20 s for the page to show the control line $2 (as installer-page.exe prints it), and
# keeps what it shows as $1.txt and $1.png.
wait_page() {
    local name=$1 line=$2 deadline=$((SECONDS + 20))
    until wine_probe installer-page "$caption" show 2>/dev/null | tr -d '\r' \
        >"$work/$name.txt" && grep -qxF "$line" "$work/$name.txt"; do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "the installer's $name page does not show '$line': $(cat "$work/$name.txt")"
        sleep 0.5
    done
    import -window root "$work/$name.png"
}

press() {
    wine_probe installer-page "$caption" click "$1" || fail "the button $1 could not be pressed"
}

# The picture on the page kept as $1 stands in a place of $2 pixels and shows the icon, the area
# $3 of the picture drawn for the screen's $4 dots per inch, pixel for pixel: unstretched, sharp.
check_side_picture() {
    local name=$1 size=$2 icon=$3 dpi=$4 place
    place=$(awk -F'|' '$1 == "picture" { print $3 }' "$work/$name.txt")
    [ "${place%%+*}" = "$size" ] ||
        fail "the side picture at $dpi dots per inch stands in '${place%%+*}', not $size"
    convert "$work/$name.png" -crop "$place" +repage -crop "$icon" +repage "$work/$name-icon.png"
    convert "$build/app/setup-side-$dpi.bmp" -crop "$icon" +repage "$work/$name-icon-drawn.png"
    local differ
    differ=$(compare -metric AE "$work/$name-icon.png" "$work/$name-icon-drawn.png" null: 2>&1 || true)
    [ "$differ" = 0 ] ||
        fail "the side picture at $dpi dots per inch differs from the one drawn for it in" \
            "$differ pixels of the icon"
}

# Cancels the installer, process $1, on its page: it ends with status 1, having installed nothing.
cancel() {
    local status=0
    press 2
    wait "$1" || status=$?
    wineserver -w
    [ "$status" -eq 1 ] || fail "the cancelled installer ended with status $status, not 1"
}

round_pages() {
    # An administrator, which every user under Wine is (so a user without administrator rights
    # cannot be tried here), is welcomed, shown the licence with nothing to agree to, offered
    # the install for all users into Program Files, told the space the one program takes, and
    # installs nothing when cancelled.
    local pid
    use_place "${all_users[@]}"
    # The prefix is kept from run to run, and the last one left it at another scale.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
    wineserver -w
    wine "$installer" &
    pid=$!
    wait_page welcome "Static|-|Welcome to $title Setup"
    check_side_picture welcome 164x314 128x128+18+48 96
    press 1
    wait_page licence "Static|-|$title is free software under this licence. Choose Next to continue."
    # Next, and no button or box to agree with.
    grep -qxF 'Button|-|&Next >' "$work/licence.txt" && ! grep -qi '^Button|.*agree' "$work/licence.txt" ||
        fail "the licence page asks to agree: $(cat "$work/licence.txt")"
    grep -q '^RichEdit20W|-|MIT License .*Permission is hereby granted' "$work/licence.txt" ||
        fail "the licence page does not show the licence: $(cat "$work/licence.txt")"
    press 1
    wait_page users 'Button|1|For &all users of this computer'
    grep -qxF 'Button|0|Only for &me' "$work/users.txt" || fail "both or neither mode is chosen"
    press 1
    wait_page folder "Edit|-|${all_users[1]}"
    local required
    required=$(sed -n 's/^Static|-|Space required: \([0-9.]*\) MB$/\1/p' "$work/folder.txt")
    awk -v shown="$required" -v one="$(stat -c %s "$program32")" \
        'BEGIN { exit !(shown != "" && (shown * 1048576 - one) ^ 2 < 104858 ^ 2) }' ||
        fail "the space required is '$required' MB, not that of the program, $(stat -c %s \
            "$program32") bytes"
    # A drive's root cannot be chosen at all; the Windows folder is refused with a message, and
    # the page stays.
    wine_probe installer-page "$caption" type 'C:\' || fail "the folder could not be typed"
    sleep 1
    ! wine_probe installer-page "$caption" click 1 2>/dev/null ||
        fail "the installer took a drive's root"
    wine_probe installer-page "$caption" type 'C:\windows' ||
        fail "the folder could not be typed"
    press 1
    wait_page refused "Static|-|C:\windows is in the Windows folder.  Choose another folder for $title."
    press 1
    wait_page folder-kept 'Edit|-|C:\windows'
    cancel "$pid"
    [ ! -e "$folder" ] && ! key_exists "$uninstall_key" || fail "the cancelled installer installed"

    # After an install for the user alone, the pages offer that install again.
    silently "$installer" /CurrentUser || fail "the install for the current user failed"
    wine "$installer" &
    pid=$!
    wait_page welcome-again "Static|-|Welcome to $title Setup"
    press 1
    wait_page licence-again "Static|-|$title is free software under this licence. Choose Next to continue."
    press 1
    wait_page users-again 'Button|1|Only for &me'
    press 1
    wait_page folder-again "Edit|-|${current_user[1]}"
    cancel "$pid"

    # The UninstallString, run as stored, shows the uninstaller's pages and ends, once they are
    # closed, with the uninstall's status.
    use_place "${current_user[@]}"
    run_stored UninstallString >"$work/uninstall-status" 2>&1 &
    pid=$!
    caption="$title Uninstall"
    wait_page uninstall '#32770|-|'
    grep -qxF 'Button|-|&Uninstall' "$work/uninstall.txt" ||
        fail "the uninstaller's first page offers no Uninstall: $(cat "$work/uninstall.txt")"
    press 1
    wait_page uninstalled 'Button|-|&Close'
    press 1
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the UninstallString ended with status $status"
    check_uninstalled
    caption="$title Setup"

    # On screens of 144 and 192 dots per inch the picture beside the pages is the one drawn for
    # them, shown as it is.
    local entry dpi size icon
    for entry in "144 246x471 192x192+27+72" "192 328x628 256x256+36+96"; do
        read -r dpi size icon <<<"$entry"
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
        wineserver -w
        wine "$installer" &
        pid=$!
        wait_page "welcome-$dpi" "Static|-|Welcome to $title Setup"
        check_side_picture "welcome-$dpi" "$size" "$icon" "$dpi"
        cancel "$pid"
    done
}

session_start "$work"
# The prefix of the architecture of the program the round installs.
prefix_program=$program32
[ "$round" != win64 ] || prefix_program=$program64
make_wine_prefix "$prefix_program"
all_users_place
# Leftovers of an earlier run that failed half-way would hide what this run does.
if [ -e "${all_users[0]}" ] || [ -e "${current_user[0]}" ] || [ -e "$WINEPREFIX/drive_c/Apps" ] ||
    [ -e "$WINEPREFIX/drive_c/Other" ] || key_exists "${all_users[3]}" 32 ||
    key_exists "${all_users[3]}" 64 || key_exists "${current_user[3]}"; then
    rm -rf "$WINEPREFIX" "$WINEPREFIX.ready"
    make_wine_prefix "$prefix_program"
fi
"round_$round"
echo "The installer's $round round passed."
