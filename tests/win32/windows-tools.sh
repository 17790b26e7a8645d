# Sourced by the tests of the Windows program: what they need before they start, the Wine prefix
# they run the program in, and the window driver's view of the program's window. Sourced after
# tests/session/test-script.sh; brings tests/session/xvfb-session.sh with it, for the X server.
source "$(dirname "${BASH_SOURCE[0]}")/../session/xvfb-session.sh"

# The desktop's button face the tests give Wine, as RRGGBB: what the form's clBtnFace must show as.
# Unlike any colour Wine has of its own, it shows a form painted in another of them.
WINE_BUTTON_FACE=C9BEB4

# The cross build the test runs, with the small programs that look into the program's window; set
# by start_wine_test.
wine_build=

# Runs the window driver $1 with the options $2... on the Windows program under Wine: told the
# button face the prefix has, and where Wine draws the client area inside the X window, which the
# frame and caption fill as well.
wine_window_driver() {
    "$1" --button-face "$WINE_BUTTON_FACE" \
        --client-area "$(printf '%q ' wine "$wine_build/client-area.exe")" "${@:2}"
}

# Starts a test of the cross build $1 in the Wine prefix $2, after test_begin: skips it, exit
# status 77, when a Debian package in $3... or the built program is missing; and ends Wine's server
# with the test, which otherwise outlives the programs it ran by a few seconds.
start_wine_test() {
    wine_build=$1
    export WINEPREFIX=$2 WINEDEBUG=-all
    skip_without "${@:3}"
    [ -e "$wine_build/app/channel-histograms.exe" ] ||
        { echo "SKIPPED: the Windows program was not built"; exit 77; }
    mkdir -p "$(dirname "$WINEPREFIX")"
    trap 'session_stop; wineserver -k 2>/dev/null || true' EXIT
}

# Runs the small Windows program $1.exe of the cross build, one that looks into the program's
# window or starts programs as Windows does, with the arguments $2...
wine_probe() {
    wine "$wine_build/$1.exe" "${@:2}"
}

# win64 for the 64-bit program $1, whose file is a PE32+ one, win32 for a 32-bit one.
wine_architecture() {
    case $(file --brief "$1") in
        PE32+*) echo win64 ;;
        *) echo win32 ;;
    esac
}

# Makes the Wine prefix $WINEPREFIX, the test's own, for programs of the architecture of the
# program $1, unless an earlier run did: making one takes several seconds. Gives it the tests'
# button face. Needs the X server the test runs the program on.
make_wine_prefix() {
    [ -e "$WINEPREFIX.ready" ] || make_new_wine_prefix "$1"
    local face
    face=$(printf '%d %d %d' "0x${WINE_BUTTON_FACE:0:2}" "0x${WINE_BUTTON_FACE:2:2}" \
        "0x${WINE_BUTTON_FACE:4:2}")
    wine reg add 'HKCU\Control Panel\Colors' /v ButtonFace /d "$face" /f >/dev/null
    wineserver -w
}

make_new_wine_prefix() {
    echo "Making a Wine prefix"
    rm -rf "$WINEPREFIX"
    # No offer to download .NET or a browser engine, which the program does not use. The prefix
    # is of the program's architecture: with 64-bit Wine installed too, a new one would be 64-bit.
    WINEARCH=$(wine_architecture "$1") WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init
    # Wine draws the frame and caption itself, as Windows does, so the X window is the whole
    # outer window the form's size and place are for.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null
    # Debian's Wine does not look for the caption buttons' font where fonts-wine puts it.
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver -w
    touch "$WINEPREFIX.ready"
}
