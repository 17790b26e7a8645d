#!/usr/bin/env bash
# What Windows reads from the built .exe beside the program itself: the icon, which must be the
# stored artwork at every size from 16 to 256 pixels; the version information, which must carry
# the project's version, name, maker, description and licence; and the manifest, which must ask for the
# themed common controls and declare the program DPI-aware. Exits with 77, skipped, when icoutils,
# xmllint or the cross build is missing.
#
# Usage: resources-test.sh PROGRAM WORK_DIR ICON_DIR VERSION TITLE VENDOR DESCRIPTION LICENSE
set -euo pipefail
program=$1 work=$2 icons=$3 version=$4 title=$5 vendor=$6 description=$7 license=$8
source "$(dirname "$0")/windows-tools.sh"
need_tools wrestool icotool compare xmllint
[ -e "$program" ] || { echo "SKIPPED: the Windows program was not built"; exit 77; }

rm -rf "$work"
mkdir -p "$work/icons"
failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

# The icon, taken out of the program as an .ico file and unpacked.
wrestool --extract --type=14 --name=MAINICON "$program" >"$work/program.ico"
icotool --extract --output="$work/icons" "$work/program.ico"
for size in 16 20 24 32 40 48 64 128 256; do
    shown=("$work"/icons/*_"${size}x${size}x32.png")
    if [ ! -e "${shown[0]}" ]; then
        fail "the icon has no $size x $size image; it has: $(icotool --list "$work/program.ico")"
        continue
    fi
    # Every pixel alike, transparency included.
    differ=$(compare -metric AE "${shown[0]}" "$icons-$size.png" null: 2>&1) || true
    [ "$differ" = 0 ] || fail "the $size x $size icon differs from the artwork in $differ pixels"
done

# The version information's texts, each name followed by its value.
wrestool --extract --raw --type=16 "$program" | strings --encoding=l >"$work/version.txt"
value_of() {
    awk -v name="$1" 'found { print; exit } $0 == name { found = 1 }' "$work/version.txt"
}
for pair in "ProductName=$title" "FileDescription=$title" "ProductVersion=$version" \
    "FileVersion=$version" "CompanyName=$vendor" "Comments=$description" \
    "OriginalFilename=$(basename "$program")"; do
    found=$(value_of "${pair%%=*}")
    [ "$found" = "${pair#*=}" ] || fail "${pair%%=*} is '$found', not '${pair#*=}'"
done
copyright=$(value_of LegalCopyright)
[[ $copyright == "Copyright "*". Licensed under $license." ]] ||
    fail "LegalCopyright is '$copyright', which does not name the licence $license"

# The numeric version Windows compares, in the fixed part: after its signature 0xFEEF04BD and the
# structure's version, the file version as major << 16 | minor, then patch << 16 | 0.
IFS=. read -r major minor patch <<<"$version"
want=$(printf '%04x%04x%04x%04x' "$major" "$minor" "$patch" 0)
fixed=$(wrestool --extract --raw --type=16 "$program" | od -An -v -tx2 -w2 | tr -d ' ' |
    awk 'previous == "04bd" && $0 == "feef" { found = 1; skip = 2 }
         found && skip-- < 0 && n < 4 { printf "%s", $0; n++ } { previous = $0 }')
# Each 32-bit half comes as its low word first.
fixed=${fixed:4:4}${fixed:0:4}${fixed:12:4}${fixed:8:4}
[ "$fixed" = "$want" ] || fail "the fixed file version is $fixed, not $want ($version)"

# The manifest Windows reads as it starts the program.
wrestool --extract --raw --type=24 --name=1 "$program" >"$work/manifest.xml"
if xmllint --noout "$work/manifest.xml"; then
    in_manifest() {
        xmllint --xpath "string($1)" "$work/manifest.xml"
    }
    controls="//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity']"
    for pair in "$controls/@name=Microsoft.Windows.Common-Controls" "$controls/@version=6.0.0.0" \
        "//*[local-name()='dpiAware']=true" "/*/*[local-name()='assemblyIdentity']/@version=$version.0"; do
        found=$(in_manifest "${pair%=*}")
        [ "$found" = "${pair##*=}" ] || fail "the manifest has ${pair%=*} '$found', not '${pair##*=}'"
    done
else
    fail "the manifest is not well-formed XML"
fi

[ "$failed" -eq 0 ] || exit 1
echo "The program carries its icon at every size, version $version of $title by $vendor, and a" \
    "manifest for themed controls and DPI awareness."
