#!/usr/bin/env bash
# Builds the Windows zip with CPack into a folder of its own and checks what a user unpacks:
# one folder holding tessary.exe, tessary-dump.exe, the README and the licence, and nothing
# else; the unpacked tessary-dump.exe runs (under Wine) and prints the build's --help.
#
#     windows_zip.sh BUILD_DIR VERSION WINDOWS_RUNNER...
set -euo pipefail

build=$1
version=$2
shift 2
runner=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
zip=$work/out/tessary-$version-win64.zip
if [ ! -f "$zip" ]; then
    echo "FAIL: no $(basename "$zip"); CPack wrote: $(cd "$work/out" && ls -- *.zip 2>/dev/null)"
    exit 1
fi
folder=tessary-$version-win64
expected="$folder/LICENSE.txt
$folder/README.md
$folder/tessary-dump.exe
$folder/tessary.exe"
listed=$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)
if [ "$listed" != "$expected" ]; then
    echo "FAIL: the zip holds other files than expected:"
    diff <(echo "$expected") <(echo "$listed") || true
    exit 1
fi
unzip -q "$zip" -d "$work/unpacked"
grep -q '^License: MIT' "$work/unpacked/$folder/LICENSE.txt" || {
    echo "FAIL: LICENSE.txt names no licence"
    exit 1
}
if ! cmp -s <("${runner[@]}" "$work/unpacked/$folder/tessary-dump.exe" --help) \
    <("${runner[@]}" "$build/bin/tessary-dump.exe" --help); then
    echo "FAIL: the unpacked tessary-dump.exe does not print the build's --help"
    exit 1
fi
echo "$(basename "$zip") holds: $(echo "$listed" | paste -sd ' ')"
