#!/usr/bin/env bash
# Checks cmake/run_in_wine.sh, which runs every Windows program of the tests under Wine:
#
#     wine_runner.sh crash PROBE RUNNER...
#         a program that writes through a null pointer fails, with what it printed and Wine's
#         report of the access violation, and is not started again
#     wine_runner.sh crash-once PROBE RUNNER...
#         a program that crashes on its first start and would pass on a second one fails
#     wine_runner.sh streams PROBE RUNNER...
#         what a program prints arrives while it runs: the probe waits for a file that is made
#         only once its first line has been read, so a runner that held the output would hang
#         (until the test's time-out)
#     wine_runner.sh restart RUN_IN_WINE
#         with a stand-in for Wine: only Wine's own messages that it could not start a program
#         start it again, at most twice, each restart said on standard error
#
# PROBE is tests/windows/runner_probe.cpp built for Windows; RUNNER is run_in_wine.sh with its
# Wine and prefix, as CMake passes the build's emulator. The probe's lines end in CR LF, as a
# Windows program's text does; the CRs are dropped before they are compared.
set -euo pipefail

mode=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    if [ -s "$work/output" ]; then
        echo "The runner wrote:"
        cat "$work/output"
    fi
    exit 1
}

case "$mode" in
    crash)
        probe=$1
        shift
        status=0
        "$@" "$probe" write-null 2>&1 | tr -d '\r' >"$work/output" || status=$?
        [ "$status" -ne 0 ] || fail "the crash passed"
        grep -qx 'writing through a null pointer' "$work/output" ||
            fail "what the program printed before it crashed is missing"
        grep -Eq '^wine: Unhandled page fault on write access to 0+ ' "$work/output" ||
            fail "Wine's report of the access violation is missing"
        [ "$(grep -c 'writing through a null pointer' "$work/output")" -eq 1 ] ||
            fail "the program was started more than once"
        echo "status $status, with Wine's report: $(grep '^wine: Unhandled' "$work/output")"
        ;;
    crash-once)
        probe=$1
        shift
        status=0
        "$@" "$probe" crash-once "$work/started" 2>&1 | tr -d '\r' >"$work/output" || status=$?
        [ -e "$work/started" ] || fail "the probe did not run"
        [ "$status" -ne 0 ] || fail "a crash passed because a second start did not crash"
        if grep -q 'started again' "$work/output"; then
            fail "the crashed program was started again"
        fi
        echo "status $status: the crash fails, though a second start would pass"
        ;;
    streams)
        probe=$1
        shift
        mkfifo "$work/pipe"
        "$@" "$probe" print-then-wait "$work/go" >"$work/pipe" 2>&1 &
        runner=$!
        exec 3<"$work/pipe"
        first=
        IFS= read -r first <&3 || true
        first=${first%$'\r'}
        [ "$first" = "waiting for $work/go" ] || fail "the first line read is '$first'"
        touch "$work/go"
        tr -d '\r' <&3 >"$work/output"
        exec 3<&-
        status=0
        wait "$runner" || status=$?
        [ "$status" -eq 0 ] || fail "the probe failed with status $status"
        grep -qx 'it is there' "$work/output" || fail "the probe did not see the file made"
        echo "the first line arrived while the program ran"
        ;;
    restart)
        runner=$1
        mkdir "$work/wine"
        # The stand-in answers the runner's set-up of the prefix, and plays the program named
        # by its first argument, counting its starts in a file.
        cat >"$work/wine/wine" <<'WINE'
#!/bin/sh
case "$1" in
    wineboot | reg | cmd) exit 0 ;;
esac
starts="$(dirname "$0")/starts"
count=$(($(cat "$starts" 2>/dev/null || echo 0) + 1))
echo "$count" >"$starts"
case "$1" in
    fails-to-start-once)
        if [ "$count" -eq 1 ]; then
            echo 'wine: could not load kernel32.dll, status c0000018' >&2
            exit 24
        fi
        echo "ran at start $count"
        ;;
    never-starts)
        echo 'wine: failed to create main module for L"probe.exe", status c0000018' >&2
        exit 24
        ;;
    missing)
        echo 'wine: failed to open "missing.exe": c0000135' >&2
        exit 53
        ;;
    crashes)
        echo 'wine: Unhandled page fault on write access to 0000000000000000 at address 0000000140001560 (thread 0130), starting debugger...' >&2
        exit 5
        ;;
    silent)
        exit 1
        ;;
esac
WINE
        printf '#!/bin/sh\nexit 0\n' >"$work/wine/wineserver"
        chmod +x "$work/wine/wine" "$work/wine/wineserver"

        # Runs the stand-in's program $1 and checks the runner's status and the starts.
        check() {
            local program=$1 want_status=$2 want_starts=$3
            rm -f "$work/wine/starts" "$work/prefix.retries.log"
            local status=0
            "$runner" "$work/wine/wine" "$work/prefix" "$program" >"$work/output" 2>&1 || status=$?
            local starts restarts
            starts=$(cat "$work/wine/starts")
            restarts=$(grep -c 'starting it again' "$work/output" || true)
            [ "$status" -eq "$want_status" ] ||
                fail "$program: status $status, not $want_status"
            [ "$starts" -eq "$want_starts" ] ||
                fail "$program: started $starts times, not $want_starts"
            [ "$restarts" -eq $((want_starts - 1)) ] ||
                fail "$program: $restarts restarts said for $starts starts"
            local logged=0
            if [ -e "$work/prefix.retries.log" ]; then
                logged=$(wc -l <"$work/prefix.retries.log")
            fi
            [ "$logged" -eq $((want_starts - 1)) ] ||
                fail "$program: $logged restarts logged for $starts starts"
            echo "$program: status $status after $starts starts"
        }
        check fails-to-start-once 0 2
        grep -qx 'ran at start 2' "$work/output" || fail "the second start's output is missing"
        check never-starts 24 3
        check missing 53 1
        check crashes 5 1
        check silent 1 3
        ;;
    *)
        echo "usage: wine_runner.sh crash|crash-once|streams PROBE RUNNER... | restart RUN_IN_WINE" >&2
        exit 2
        ;;
esac
