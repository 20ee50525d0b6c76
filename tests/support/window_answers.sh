#!/usr/bin/env bash
# The window program answers --help and --version on standard output and exits 0 without a
# window: the usage with the options, or "tessary VERSION". It needs no display to answer, so it
# runs with none (the Qt program) or headless under Wine (the Win32 one, whose CRs are dropped).
#
#     window_answers.sh VERSION PROGRAM...
set -euo pipefail

version=$1
shift
program=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work

failures=0
answers() {
    local expected=$1 status=0
    shift
    timeout 60 "${program[@]}" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    tr -d '\r' <"$work/out" >"$work/lines"
    if [ "$status" -ne 0 ] || ! grep -qxF -- "$expected" "$work/lines"; then
        echo "FAIL: tessary $* exited $status, wrote '$(cat "$work/lines")' and" \
            "'$(cat "$work/err")'; expected a line '$expected'"
        failures=$((failures + 1))
    fi
}
answers 'usage: tessary [A.map [B.map]]' --help
answers '  --version   the program'"'"'s version' --help
answers '  --help, -h  this text' -h
answers "tessary $version" --version
answers "tessary $version" a.map --version
[ "$(head -n 1 "$work/lines")" = "tessary $version" ] || {
    echo "FAIL: --version wrote more than its line: $(cat "$work/lines")"
    failures=$((failures + 1))
}
[ "$failures" -eq 0 ]
