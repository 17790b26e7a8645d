#!/usr/bin/env bash
# The Debian package as a person gets it: built from this tree, its dependencies read off the
# binary, Qt's Wayland plugin recommended, free of every error and warning Debian's lintian knows,
# its changelog of the package's version, its desktop entry and metainfo valid, named by the
# program's id and naming each other, the icon and the menu category the README promises, its
# licence named in Debian's copyright file, and the installed program, taken through its steps by
# the window driver, opening its window where and as large as the form says, showing the source
# picture and blank plots, and ending with status 0 when its window is closed. It is unpacked into
# a scratch root rather than installed on the machine.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
source "$(dirname "$0")/../session/xvfb-session.sh"
test_options "work driver form build app_id license" "$@"
skip_without dpkg-dev lintian desktop-file-utils appstream

test_begin "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    fail "cpack did not build the package:"$'\n'"$(cat "$work/cpack.log")"
package=$(echo "$work"/channel-histograms_*.deb)
[ -f "$package" ] || fail "cpack made no package in $work"

depends=$(dpkg-deb -f "$package" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "the package does not depend on Qt Widgets: $depends"
recommends=$(dpkg-deb -f "$package" Recommends)
[ "$recommends" = qt6-wayland ] ||
    fail "the package recommends '$recommends', not Qt's Wayland plugin qt6-wayland"

version=$(dpkg-deb -f "$package" Version)
lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 ||
    fail "lintian finds fault with the package:"$'\n'"$(cat "$work/lintian.log")"

root=$work/root
dpkg -x "$package" "$root"
zcat "$root/usr/share/doc/channel-histograms/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's latest version is $changelog_version, the package's $version"

desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$metainfo" || fail "the metainfo is not valid"
entry() {
    sed -n "s/^$1=//p" "$desktop"
}
named_icon=$(entry Icon)
compgen -G "$root/usr/share/icons/hicolor/*/apps/$named_icon.png" >/dev/null ||
    compgen -G "$root/usr/share/icons/hicolor/*/apps/$named_icon.svg" >/dev/null ||
    fail "the desktop entry's icon $named_icon is not among the package's icons"
launchable=$(/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as tree
print(tree.parse(sys.argv[1]).findtext("launchable[@type=\"desktop-id\"]") or "")' "$metainfo")
[ -f "$root/usr/share/applications/$launchable" ] ||
    fail "the metainfo launches '$launchable', which the package does not hold"
# The README says the program appears in the desktop's menu under Graphics.
[[ ";$(entry Categories);" == *";Graphics;"* ]] ||
    fail "the desktop entry's categories $(entry Categories) leave out Graphics"
# Software centres read the installed tree as a whole: the metainfo with what it refers to.
appstreamcli validate-tree --no-net --strict "$root" ||
    fail "the metainfo is not valid in the installed tree"
for icon in scalable/apps/$app_id.svg 48x48/apps/$app_id.png 256x256/apps/$app_id.png; do
    [ -s "$root/usr/share/icons/hicolor/$icon" ] || fail "the package has no icon $icon"
done
copyright=$root/usr/share/doc/channel-histograms/copyright
grep -qx "License: $license" "$copyright" || fail "$copyright does not name the licence $license"
[ -x "$root/usr/bin/$(entry Exec)" ] || fail "the desktop entry starts $(entry Exec)," \
    "which the package does not hold in /usr/bin"

session_start "$work"
"$driver" --work "$work" "$form" open place shows before before close -- \
    "$root/usr/bin/channel-histograms" || fail "the installed program's window"
echo "The package is valid and the installed program opens its window."
