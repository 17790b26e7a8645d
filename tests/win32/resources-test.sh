#!/usr/bin/env bash
# What Windows reads from the built .exe beside the program itself: the icon, which must be the
# stored artwork at every size Windows asks for from 16 to 256 pixels; the version information,
# which must carry the project's version, name, maker, description and licence; the manifest, which
# must ask for the themed common controls, declare the program aware of each screen's dots per inch
# and written for Windows 7 to 11, and name the program's processor; and the flags in the file's
# headers that say it may use all the memory its architecture addresses, is aware of the terminal
# server, and may be loaded at random addresses with its data not executable. Exits with 77,
# skipped, when icoutils, xmllint or the cross build is missing.
set -euo pipefail
source "$(dirname "$0")/../session/test-script.sh"
test_options "work program artwork version title vendor description license" "$@"
skip_without icoutils imagemagick libxml2-utils
[ -e "$program" ] || { echo "SKIPPED: the Windows program was not built"; exit 77; }

test_begin "$work"
mkdir "$work/icons"
# Every difference is told, not only the first.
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
    differ=$(compare -metric AE "${shown[0]}" "$artwork-$size.png" null: 2>&1) || true
    [ "$differ" = 0 ] || fail "the $size x $size icon differs from the artwork in $differ pixels"
done

# The version information's texts, each name followed by its value.
wrestool --extract --raw --type=16 "$program" | strings --encoding=l >"$work/version.txt"
value_of() {
    local line named=
    while IFS= read -r line; do
        [ -z "$named" ] || { echo "$line"; return; }
        [ "$line" != "$1" ] || named=1
    done <"$work/version.txt"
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
# structure's version, the file version as major << 16 | minor, then patch << 16 | 0, each 32-bit
# number with its lowest byte first.
IFS=. read -r major minor patch <<<"$version"
want="$major.$minor.$patch.0"
bytes=" $(wrestool --extract --raw --type=16 "$program" | od -An -v -tx1 | tr -s ' \n' '  ')"
[[ $bytes == *" bd 04 ef fe "* ]] || fail "the version information has no fixed part"
read -ra fixed <<<"${bytes#*" bd 04 ef fe "}"
found="$((16#${fixed[7]}${fixed[6]})).$((16#${fixed[5]}${fixed[4]}))"
found+=".$((16#${fixed[11]}${fixed[10]})).$((16#${fixed[9]}${fixed[8]}))"
[ "$found" = "$want" ] || fail "the fixed file version is $found, not $want"

# The file's headers, read as Windows reads them: the PE header where the number at 0x3C says, the
# file header after its 4-byte signature, then the optional header, PE32 or PE32+ (64-bit).
number_at() {
    od --endian=little -An -tu"$2" -j "$1" -N "$2" "$program" | tr -d ' '
}
pe=$(number_at 60 4)
machine=$(number_at $((pe + 4)) 2)
characteristics=$(number_at $((pe + 22)) 2)
dll_characteristics=$(number_at $((pe + 24 + 70)) 2)
case $(number_at $((pe + 24)) 2) in
    $((0x10b))) want_machine=$((0x14c)) architecture=x86 flags=() ;;
    $((0x20b))) want_machine=$((0x8664)) architecture=amd64 flags=("dll 0x0020 high-entropy ASLR") ;;
    *) fail "the file is neither a PE32 nor a PE32+ one" ;;
esac
[ "$machine" = "${want_machine:-}" ] || fail "the file is for the machine $machine, not $want_machine"
flags+=("file 0x0020 large-address aware" "dll 0x0040 ASLR" "dll 0x0100 DEP"
    "dll 0x8000 terminal-server aware")
for flag in "${flags[@]}"; do
    read -r header bit name <<<"$flag"
    value=$characteristics
    [ "$header" = file ] || value=$dll_characteristics
    (((value & bit) != 0)) || fail "the file is not marked $name"
done

# The manifest Windows reads as it starts the program.
wrestool --extract --raw --type=24 --name=1 "$program" >"$work/manifest.xml"
if xmllint --noout "$work/manifest.xml"; then
    in_manifest() {
        xmllint --xpath "string($1)" "$work/manifest.xml"
    }
    controls="//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity']"
    program_identity="/*/*[local-name()='assemblyIdentity']"
    for pair in "$controls/@name=Microsoft.Windows.Common-Controls" "$controls/@version=6.0.0.0" \
        "//*[local-name()='dpiAware']=true/pm" \
        "//*[local-name()='dpiAwareness']=PerMonitorV2, PerMonitor" \
        "$program_identity/@version=$version.0" \
        "$program_identity/@processorArchitecture=${architecture:-}"; do
        found=$(in_manifest "${pair%=*}")
        [ "$found" = "${pair##*=}" ] || fail "the manifest has ${pair%=*} '$found', not '${pair##*=}'"
    done
    # Windows 7, 8, 8.1, and 10 and 11, by the ids Windows gives them.
    for os in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
        1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
        found=$(in_manifest "count(//*[local-name()='supportedOS'][@Id='{$os}'])")
        [ "$found" = 1 ] || fail "the manifest does not name the Windows {$os} as supported"
    done
else
    fail "the manifest is not well-formed XML"
fi

[ "$failed" -eq 0 ] || exit 1
echo "The program carries its icon at every size, version $version of $title by $vendor, a" \
    "manifest for themed controls, per-monitor DPI awareness and Windows 7 to 11, and the" \
    "headers' memory and security flags."
