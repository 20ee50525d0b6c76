#!/usr/bin/env bash
# tessary-dump's --help, its installed manual page and its installed bash completion name the
# same options, and the program knows every one of them.
#
#     options_agree.sh BUILD_DIR
set -euo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tools run here keep their own temporary files (lintian its cache) in the work folder.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
cmake --install "$build" --prefix "$work/usr" >/dev/null
dump=$work/usr/bin/tessary-dump

# --help: the options at the start of the list's entries ("  --kind KIND", "  --help, -h").
"$dump" --help | grep -E '^  -' | sed -E 's/^  //; s/ {2,}.*//; s/, /\n/g' |
    sed -E 's/[[ ].*//' | LC_ALL=C sort >"$work/help"
# The manual page: the bold words of the terms of its list, as man renders them.
zcat "$work/usr/share/man/man1/tessary-dump.1.gz" | awk '/^\.TP$/ { getline; print }' |
    grep -oE '\\fB[^\\]*(\\-[^\\]*)*\\fR' | sed -E 's/\\fB//; s/\\fR//; s/\\-/-/g' |
    LC_ALL=C sort >"$work/man"
# The completion: what it offers for a lone "-".
bash --norc --noprofile -c '
    source "$1"
    COMP_WORDS=(tessary-dump -) COMP_CWORD=1
    _tessary_dump tessary-dump - tessary-dump
    printf "%s\n" "${COMPREPLY[@]}"' _ "$work/usr/share/bash-completion/completions/tessary-dump" |
    LC_ALL=C sort >"$work/completion"

failures=0
if [ "$(wc -l <"$work/help")" -lt 15 ]; then
    echo "FAIL: --help lists only $(wc -l <"$work/help") options:"
    cat "$work/help"
    failures=$((failures + 1))
fi
for other in man completion; do
    if ! diff -u "$work/help" "$work/$other" >"$work/$other.diff"; then
        echo "FAIL: --help and the $other list different options:"
        cat "$work/$other.diff"
        failures=$((failures + 1))
    fi
done
# Each option is one the program takes: none is refused as unknown.
while read -r option; do
    if "$dump" "$option" 2>&1 | grep -q 'unknown option'; then
        echo "FAIL: tessary-dump refuses $option, which --help lists"
        failures=$((failures + 1))
    fi
done <"$work/help"
[ "$failures" -eq 0 ] && echo "$(wc -l <"$work/help") options agree: $(paste -sd ' ' "$work/help")"
