# Sourced by the scripts beside it: installs the Debian packages a step needs when any is missing.

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

need_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}"
    # Another install may hold the package lock for a while; wait for it rather than fail.
    as_root apt-get -o DPkg::Lock::Timeout=600 update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
        --no-install-recommends "${missing[@]}"
}

# What building the program needs: Qt, and libdbus, through which it asks the session bus itself.
BUILD_PACKAGES=(cmake make g++ qt6-base-dev pkgconf libdbus-1-dev)
# What scripts/run needs beyond that where there is no display: the program on a virtual X server,
# pressed and photographed there.
NO_DISPLAY_PACKAGES=(xvfb xdotool imagemagick)
# What the test suite needs beyond that: widget tests on Qt's offscreen platform, and the program in
# a real window under a virtual X server with a window manager, clicked, typed into, pasted into
# from a clipboard xclip fills, and photographed, the same as a Wayland client under weston, the
# same read and pressed through the accessibility bus as a screen reader does, and the Debian
# package built, checked, also by Debian's lintian, and unpacked. The tests' window driver talks to
# the X server through xcb and its DAMAGE and XTEST extensions.
TEST_PACKAGES=(libgtest-dev qt6-qpa-plugins xvfb openbox xdotool wmctrl imagemagick xclip
    fonts-dejavu-core dpkg-dev file lintian desktop-file-utils appstream weston qt6-wayland
    dbus at-spi2-core python3-pyatspi pkgconf libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev)
# What fuzzing the readers needs: clang and its libFuzzer.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# What cross-building the Windows program, 32-bit and 64-bit, its icon and its installer needs, and
# what running both under Wine needs beyond that: 32-bit Wine is an i386 package, and its fonts hold
# the form's MS Sans Serif. The installer's picture is drawn with ImageMagick, and the uninstaller's
# version information is set with Perl and its zlib module, which perl-base lacks. The tests read
# the built program's resources with icoutils and xmllint, too.
WINDOWS_PACKAGES=(cmake make g++-mingw-w64-i686 g++-mingw-w64-x86-64 icoutils nsis imagemagick
    perl libxml2-utils)
WINE_PACKAGES=(wine wine32 wine64 fonts-wine)
# What building the program for web browsers needs, and what testing its page in a real browser
# needs beyond that: headless Chromium driven through its DevTools protocol from Python, headless
# Firefox through its own Marionette protocol, ImageMagick to cut and read their screenshots, numpy
# and PIL to judge them block by block.
WEB_PACKAGES=(cmake make emscripten)
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium firefox-esr imagemagick python3-numpy
    python3-pil)
# npm, which installs axe-core from the npm registry for the page's accessibility check; where
# another npm is on the path already, that one serves.
WEB_AXE_PACKAGES=(npm)

need_wine_packages() {
    dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
    need_packages "${WINE_PACKAGES[@]}"
}
