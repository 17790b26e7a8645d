# Sourced by the tests of the Windows program: skips the test, exit status 77, when a tool it needs
# is not installed.
need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIPPED: $tool is not installed (see WINDOWS_PACKAGES and WINE_PACKAGES in" \
                "scripts/packages.sh)"
            exit 77
        fi
    done
}
