#!/usr/bin/env bash
# Installs the build into a folder of its own and checks what a desktop finds there: every file
# in its place and nothing else, the desktop entry, the AppStream metainfo and the manual pages
# valid to their own tools, the MIME type known by its signature, and the entry, the MIME type
# and the icon naming each other.
#
#     installed_tree.sh BUILD_DIR
#
# Exits 77 (a skip) when a validator is missing; the README's test command installs them.
set -euo pipefail

build=$1
for tool in desktop-file-validate appstreamcli man update-mime-database; do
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
prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

expected='bin/tessary
bin/tessary-dump
share/applications/org.tessary.Tessary.desktop
share/bash-completion/completions/tessary-dump
share/doc/tessary/README.md
share/doc/tessary/changelog.gz
share/doc/tessary/copyright
share/icons/hicolor/scalable/apps/tessary.svg
share/man/man1/tessary-dump.1.gz
share/man/man1/tessary.1.gz
share/metainfo/org.tessary.Tessary.metainfo.xml
share/mime/packages/tessary.xml'
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
    fail "the installed files differ from the expected ones:"
    diff <(echo "$expected") <(echo "$installed") || true
fi

desktop=$prefix/share/applications/org.tessary.Tessary.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tessary.Tessary.metainfo.xml" ||
    fail "appstreamcli refuses the metainfo"

# man prints groff's warnings (a bad request, a line it cannot fit) on standard error.
for page in "$prefix"/share/man/man1/*.1.gz; do
    rendered=$work/$(basename "$page").txt
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >"$rendered")
    [ -z "$warnings" ] || fail "man warns on $(basename "$page"): $warnings"
    grep -q '^NAME' "$rendered" || fail "$(basename "$page") renders no NAME section"
done

# The desktop entry opens maps of the type the MIME package defines, and names the icon there.
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$prefix/share/mime/packages/tessary.xml")
[ "$mime_type" = application/x-blood-map ] || fail "the MIME package defines '$mime_type'"
grep -qx "MimeType=$mime_type;" "$desktop" || fail "the desktop entry does not open $mime_type"
grep -qx 'Exec=tessary %F' "$desktop" || fail "the desktop entry does not pass the files to tessary"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon $icon.svg for the entry"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" \
    "$prefix/share/metainfo/org.tessary.Tessary.metainfo.xml" ||
    fail "the metainfo does not launch $(basename "$desktop")"

# The database a desktop builds from the package knows the type, by the .map glob and by the
# signature every Blood map starts with.
mime_db=$work/mime
cp -r "$prefix/share/mime" "$mime_db"
update-mime-database "$mime_db" >/dev/null 2>&1
[ -f "$mime_db/application/x-blood-map.xml" ] || fail "update-mime-database made no x-blood-map"
grep -q '^[0-9]*:application/x-blood-map:\*\.map$' "$mime_db/globs2" || fail "no *.map glob"
grep -aq 'BLM' "$mime_db/magic" || fail "no signature in the MIME magic"

# The installed program runs from its folder and knows its own version of --help.
"$prefix/bin/tessary-dump" --help | head -n 1 | grep -q '^usage: tessary-dump' ||
    fail "the installed tessary-dump does not print its usage"

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "installed tree checked: $(echo "$installed" | wc -l) files"
