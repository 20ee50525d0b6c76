#!/bin/sh
# Runs a Windows program of the build under Wine, the way CTest and the test discovery start
# them: headless, without Wine's debug chatter, in a Wine prefix of the build's own.
#
#     run_in_wine.sh WINE PREFIX PROGRAM [ARGUMENT...]
#
# The program's exit status, standard output and standard error are passed through unchanged,
# the output as the program writes it, so that a test that hangs shows how far it came.
# A program that crashes fails there and then, with Wine's report of the exception
# ("wine: Unhandled page fault on write access to ...") on standard error.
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
# No debug channel carries Wine's report of a crash: it is printed whatever WINEDEBUG says, and
# -all only silences the fixmes and errors that every program's start brings.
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
    # On an unhandled exception Wine starts the debugger named under AeDebug, by default
    # winedbg --auto: it opens a crash dialog that nobody closes here, so the test hangs until it
    # is killed; and without the dialog (WineDbg's ShowCrashDialog 0) it prints its backtrace
    # on the program's standard output and then ends the program with status 0, as if it had
    # passed. Named "false", the debugger is looked for as false.exe, not found, and the
    # program ends with the exception's code as its status (0xC0000005 gives 5), which is
    # what is wanted. Wine keeps a Debugger already set when it updates the prefix.
    if [ ! -e "$prefix/.no-debugger" ]; then
        if ! "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
            /v Debugger /d false /f </dev/null >>"$prefix.log" 2>&1 9>&-; then
            echo "run_in_wine.sh: turning off the debugger on crashes failed; see $prefix.log" >&2
            exit 1
        fi
        touch "$prefix/.no-debugger"
    fi
    if [ "$server_started" = true ]; then
        "$wine" cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
    fi
) 9>"$prefix.lock"

# The program writes into files, never into a pipe: services that a new server starts with it
# (should the server have ended since the lines above) would hold a pipe open, and whoever
# reads it would wait for them. tail streams the files meanwhile and ends, having read them
# to the end, once the program has ended (GNU tail's --pid); what tail itself has to say (that
# it polls, when the user has no inotify instance left) goes to PREFIX.log, not into the
# program's standard error, which tests compare. The program keeps the caller's standard
# input (if it has one), which a command started with & would lose to /dev/null.
#
# A program is started again, at most twice, only when Wine says that it could not start it
# and the program has written nothing: the messages below are those Wine 8 prints, before
# the program runs, when it cannot connect to its server or map and load the program or
# kernel32.dll, which a second start can get past. Not when the program's file cannot be
# opened ("wine: failed to open"): it would be missing again. Nor after a crash: Wine reports
# every unhandled exception on standard error, so a crash is never restarted, even one that
# would not happen a second time. A failure without a single byte from the program or from
# Wine is started again too: under load, a few starts in a thousand end so, before the
# program has run (every program run here says why when it fails), and the Windows suite
# starts hundreds. Every restart is said on standard error and noted in PREFIX.retries.log,
# where restarts of tests that passed can be seen.
not_started='^wine: (failed to start |failed to load start\.exe|could not load kernel32\.dll|failed to create main module|failed to map the shared user data|a wine server seems to be running, but I cannot connect to it|for some mysterious reason, the wine server)'
output=$(mktemp -d "${TMPDIR:-/tmp}/run_in_wine.XXXXXX")
program=
# A runner that is stopped stops its program; the streams end with it.
stop() {
    if [ -n "$program" ]; then
        kill "$program" 2>/dev/null || true
    fi
    exit "$1"
}
trap 'rm -rf "$output"' EXIT
trap 'stop 129' HUP
trap 'stop 130' INT
trap 'stop 143' TERM
if (exec 3<&0) 2>/dev/null; then
    exec 3<&0
else
    exec 3</dev/null
fi
attempt=1
while :; do
    : >"$output/stdout"
    : >"$output/stderr"
    "$wine" "$@" <&3 3<&- >"$output/stdout" 2>"$output/stderr" &
    program=$!
    tail -s 0.1 -c +1 -f --pid="$program" "$output/stdout" 2>>"$prefix.log" 3<&- &
    tail -s 0.1 -c +1 -f --pid="$program" "$output/stderr" >&2 2>>"$prefix.log" 3<&- &
    status=0
    wait "$program" || status=$?
    program=
    wait
    silent=false
    if [ ! -s "$output/stdout" ] && [ ! -s "$output/stderr" ]; then
        silent=true
    fi
    if [ "$status" -eq 0 ] || [ -s "$output/stdout" ] || [ "$attempt" -ge 3 ] ||
        { [ "$silent" = false ] && ! grep -Eq "$not_started" "$output/stderr"; }; then
        break
    fi
    echo "run_in_wine.sh: Wine could not start the program (status $status); starting it again" >&2
    echo "$(date '+%F %T') status $status, Wine could not start it, attempt $attempt: $*" >>"$prefix.retries.log"
    attempt=$((attempt + 1))
done
exit "$status"
