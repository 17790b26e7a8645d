#!/usr/bin/env bash
# Installs axe-core from the npm registry into its work folder for the page's accessibility check,
# at the version the page was last checked with, so that a newer axe's new rules change no verdict
# unseen; an earlier run's install of that version is kept. Exits with 77, skipped, when npm is not
# installed or the registry cannot be reached.
set -uo pipefail
source "$(dirname "$0")/../session/test-script.sh"
test_options "work" "$@"
dir=$work
version=4.14.1
if ! command -v npm >/dev/null; then
    echo "SKIPPED: npm is not installed (see WEB_AXE_PACKAGES in scripts/packages.sh)"
    exit 77
fi
if grep -qs "\"version\": \"$version\"" "$dir/node_modules/axe-core/package.json"; then
    exit 0
fi
if ! npm install --prefix "$dir" --no-save --no-audit --no-fund --loglevel=error \
        "axe-core@$version"; then
    echo "SKIPPED: npm could not install axe-core from the npm registry"
    exit 77
fi
