#!/usr/bin/env bash
# Builds the .deb with CPack into a folder of its own and checks it as Debian would: its name
# and version are the project's, the changelog's newest entry is that version, the dependencies
# were computed from the programs, lintian finds no error, and the programs unpacked from it run
# from its own usr/bin, printing what the build's programs print for a real map.
#
#     deb_package.sh BUILD_DIR VERSION MAPS_FOLDER
#
# Exits 77 (a skip) when lintian or dpkg-shlibdeps is missing, or when MAPS_FOLDER is absent
# (after every other check has passed).
set -euo pipefail

build=$1
version=$2
maps=$3
for tool in lintian dpkg-shlibdeps dpkg-deb; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/dev installs it)"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tools run here keep their own temporary files (lintian its cache) in the work folder.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
deb=$work/out/tessary_${version}_amd64.deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); CPack wrote: $(cd "$work/out" && ls -- *.deb 2>/dev/null)"
    exit 1
fi

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6widgets6 qt6-qpa-plugins; do
    grep -qE "(^|, )${library//+/\\+}( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$work/root"
newest=$(zcat "$work/root/usr/share/doc/tessary/changelog.gz" | head -n 1)
[[ $newest == "tessary ($version) "* ]] || fail "the changelog's newest entry is not $version: $newest"

# Errors fail the test; warnings are listed in the README, each with why it is kept.
lintian --fail-on error "$deb" >"$work/lintian" 2>&1 ||
    fail "lintian: $(cat "$work/lintian")"
grep -E '^[EW]: ' "$work/lintian" || true

# The unpacked programs run from the package's own usr/bin, the same as the build's.
unpacked=$work/root/usr/bin
cmp -s <("$unpacked/tessary-dump" --help) <("$build/bin/tessary-dump" --help) ||
    fail "the packaged tessary-dump --help differs from the build's"
[ -x "$unpacked/tessary" ] || fail "no tessary in the package"
if [ "$failures" -gt 0 ]; then
    exit 1
fi
if [ ! -d "$maps" ]; then
    echo "SKIP: no real maps in $maps for --check and --fields"
    exit 77
fi
mapfile -t all_maps < <(find "$maps" -maxdepth 1 -name '*.map' | LC_ALL=C sort)
if [ "${#all_maps[@]}" -eq 0 ]; then
    echo "SKIP: no real maps in $maps for --check and --fields"
    exit 77
fi
# Runs the packaged and the built tessary-dump with the same arguments: the same output and
# status, something printed, and no refusal.
same_as_built() {
    local packaged=0 built=0
    "$unpacked/tessary-dump" "$@" >"$work/packaged" 2>&1 || packaged=$?
    "$build/bin/tessary-dump" "$@" >"$work/built" 2>&1 || built=$?
    [ -s "$work/packaged" ] || fail "tessary-dump $1 printed nothing"
    cmp -s "$work/packaged" "$work/built" && [ "$packaged" = "$built" ] ||
        fail "tessary-dump $1 from the package differs from the build's"
    [ "$packaged" -le 1 ] || fail "tessary-dump $1 exited $packaged"
}
# --check on every map, as a clean map prints nothing; --fields on the first.
same_as_built --check "${all_maps[@]}"
same_as_built --fields "${all_maps[0]}"
[ "$failures" -eq 0 ] && echo "$(basename "$deb") checked on ${#all_maps[@]} maps"
