#!/bin/sh
# Runs a Windows program of the build under Wine, the way CTest and the test discovery start
# them: headless, without Wine's debug chatter, in a Wine prefix of the build's own.
#
#     run_in_wine.sh WINE PREFIX PROGRAM [ARGUMENT...]
#
# The program's exit status, standard output and standard error are passed through unchanged
# (the output once the program has ended).
# Its working folder stays the caller's, which Wine shows as a path on drive Z:, so absolute
# Linux paths among the arguments (build and source folders) resolve on Z: as well.
set -eu

if [ "$#" -lt 3 ]; then
    echo "usage: run_in_wine.sh WINE PREFIX PROGRAM [ARGUMENT...]" >&2
    exit 2
fi
wine=$1
prefix=$2
shift 2

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko installers when the prefix is created; nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Wine reads the arguments and the names of Linux files in the locale's character set: UTF-8,
# as the tests write them. The Windows side keeps its ANSI code page 1252, so a program that
# used the narrow file API would still fail on a name like карта.map, as it would on Windows.
export LC_ALL=C.UTF-8

wineserver="$(dirname "$wine")/wineserver"
if [ ! -x "$wineserver" ]; then
    wineserver=$(command -v wineserver || echo wineserver)
fi

# One server serves the whole test run: started before any program, it stays 30 seconds after
# the last one, so that a program starts in a fraction of a second. The first program creates
# the prefix (wineboot takes ten seconds or more); programs started meanwhile wait for it.
# A new server starts Wine's services with the next program, and they live as long as the
# server, holding that program's standard output and error open: they are started here with
# the boot's log or with /dev/null, so that CTest never waits on them for the end of a test's
# output. The server and the services outlive this script, so they must not inherit the lock.
mkdir -p "$prefix"
(
    flock 9
    server_started=false
    if "$wineserver" -p30 >/dev/null 2>&1 9>&-; then
        server_started=true
    fi
    if [ ! -e "$prefix/.booted" ]; then
        if ! "$wine" wineboot --init </dev/null >"$prefix.log" 2>&1 9>&-; then
            echo "run_in_wine.sh: creating the Wine prefix $prefix failed; see $prefix.log" >&2
            exit 1
        fi
        touch "$prefix/.booted"
        server_started=false
    fi
    # Windows are drawn by Wine's null graphics driver, which needs no X server: the window
    # tests create and drive real windows that nobody sees. The desktop a server started before
    # has no driver, so the server starts again.
    if [ ! -e "$prefix/.null-graphics" ]; then
        if ! "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f \
            </dev/null >>"$prefix.log" 2>&1 9>&-; then
            echo "run_in_wine.sh: choosing the null graphics driver failed; see $prefix.log" >&2
            exit 1
        fi
        touch "$prefix/.null-graphics"
        "$wineserver" -k >/dev/null 2>&1 9>&- || true
        "$wineserver" -w >/dev/null 2>&1 9>&- || true
        "$wineserver" -p30 >/dev/null 2>&1 9>&- || true
        server_started=true
    fi
    if [ "$server_started" = true ]; then
        "$wine" cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
    fi
) 9>"$prefix.lock"

# Now and then (a few times in thousands of starts, under load) Wine ends a program before it
# has run, with a failure status and not a byte of output. Every program run here says why when
# it fails (a test names its failures, tessary-dump prints its error), so a failure without
# output is Wine's, and the program is started again, at most twice. The output is held until
# the program ends so that a start that failed leaves none behind; each retry is noted in
# PREFIX.retries.log.
output=$(mktemp -d "${TMPDIR:-/tmp}/run_in_wine.XXXXXX")
trap 'rm -rf "$output"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
attempt=1
while :; do
    status=0
    "$wine" "$@" >"$output/stdout" 2>"$output/stderr" || status=$?
    if [ "$status" -eq 0 ] || [ -s "$output/stdout" ] || [ -s "$output/stderr" ] ||
        [ "$attempt" -ge 3 ]; then
        break
    fi
    echo "$(date '+%F %T') status $status without output, attempt $attempt: $*" >>"$prefix.retries.log"
    attempt=$((attempt + 1))
done
cat "$output/stdout"
cat "$output/stderr" >&2
exit "$status"
