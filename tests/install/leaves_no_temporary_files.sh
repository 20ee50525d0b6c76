#!/usr/bin/env bash
# Runs an installation test with a temporary folder of its own and fails when the test, or a tool
# it runs (cpack, dpkg, lintian and its cache), leaves anything in it; the test's own status,
# a skip (77) included, is kept otherwise.
#
#     leaves_no_temporary_files.sh TEST ARGUMENTS...
set -uo pipefail

outer=$(mktemp -d)
trap 'rm -rf "$outer"' EXIT
TMPDIR=$outer "$@"
status=$?
left=$(cd "$outer" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | LC_ALL=C sort)
if [ -n "$left" ]; then
    echo "FAIL: $(basename "$1") left in its temporary folder:" $left
    exit 1
fi
exit "$status"
