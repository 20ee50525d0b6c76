#!/usr/bin/env bash
# The program refuses a command line that is not "tessary [A.map [B.map]]" before it opens a
# window: exit status 2, the reason and the usage on standard error.
#
#     command_line_refused.sh TESSARY
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work

failures=0
refused() {
    local expected=$1 status=0
    shift
    timeout 20 "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
    if [ "$status" -ne 2 ] || [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ]; then
        echo "FAIL: tessary $* exited $status, wrote '$(cat "$work/out")' and '$(cat "$work/err")'"
        failures=$((failures + 1))
    fi
}
usage='usage: tessary [A.map [B.map]]'
refused "tessary: one map for each panel, at most two (got 3)
$usage" a.map b.map c.map
refused "tessary: unknown option '--full-screen'
$usage" --full-screen
refused "tessary: unknown option '-x'
$usage" a.map -x
[ "$failures" -eq 0 ]
