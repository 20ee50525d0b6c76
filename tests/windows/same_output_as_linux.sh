#!/usr/bin/env bash
# Runs tessary-dump built for Linux and the one built for Windows (under Wine) on the same
# files and compares what they write, byte for byte, and their exit statuses.
#
#     same_output_as_linux.sh maps LINUX_DUMP MAPS_FOLDER WINDOWS_COMMAND...
#         every map in MAPS_FOLDER: the text, --log, and --diff with the next map, the JSON of
#         --fields and of that --diff, and the SVG pictures of the map and of that change
#     same_output_as_linux.sh refusals LINUX_DUMP WINDOWS_COMMAND...
#         a missing file, a folder and wrong command lines: standard error and exit status
#     same_output_as_linux.sh merges LINUX_DUMP REVISIONS_FOLDER WINDOWS_COMMAND...
#         every revision pair NAME-a.map, NAME-b.map merged with --merge, either side edited and
#         both sides (the next pair's edit as theirs): the conflict lines and the merged map
#
# WINDOWS_COMMAND is the Windows tessary-dump with whatever runs it (Wine). Exits 77 (a skip)
# when MAPS_FOLDER or REVISIONS_FOLDER is absent.
set -euo pipefail

mode=$1
linux=$2
shift 2
if [ "$mode" = maps ] || [ "$mode" = merges ]; then
    maps=$1
    shift
fi
windows=("$@")

if [ ! -x "$linux" ]; then
    echo "no Linux tessary-dump at $linux: build the default preset first" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

compared=0
failed=0
# The file the programs are told to write, when they write one: each program's is kept and
# compared too.
written=""

# Where two files of the work folder first differ: the byte and line, and both bytes in octal.
first_difference() {
    (
        cd "$work"
        cmp "$1" "$2" 2>&1 | head -n 1 || true
        cmp -l "$1" "$2" 2>/dev/null | head -n 1 | awk '{ print "byte", $1, "is", $2, "and", $3, "(octal)" }' || true
    )
}

# Moves the file the program just wrote, if any, to the work folder as PROGRAM.written; an
# empty file stands for none.
keep_written() {
    if [ -z "$written" ]; then
        return
    fi
    if [ -f "$written" ]; then
        mv "$written" "$work/$1.written"
    else
        : >"$work/$1.written"
    fi
}

# Runs both programs with the arguments and compares standard output, standard error, the exit
# status and the file they write.
compare() {
    local linux_status=0 windows_status=0
    "$linux" "$@" >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
    keep_written linux
    "${windows[@]}" "$@" >"$work/windows.out" 2>"$work/windows.err" || windows_status=$?
    keep_written windows
    # A start Wine could not make is retried by the runner, which says so on standard error:
    # that line is the runner's, not the program's, and is not compared.
    sed -i '/^run_in_wine\.sh: /d' "$work/windows.err"
    compared=$((compared + 1))
    local problem=""
    if [ "$linux_status" != "$windows_status" ]; then
        problem="exit status $linux_status on Linux, $windows_status on Windows"
    elif ! cmp -s "$work/linux.out" "$work/windows.out"; then
        problem="standard output differs: $(first_difference linux.out windows.out)"
    elif ! cmp -s "$work/linux.err" "$work/windows.err"; then
        problem="standard error differs: '$(cat "$work/linux.err")' on Linux, '$(cat "$work/windows.err")' on Windows"
    elif [ -n "$written" ] && [ ! -s "$work/linux.written" ]; then
        problem="no $written written (exit status $linux_status): $(cat "$work/linux.err")"
    elif [ -n "$written" ] && ! cmp -s "$work/linux.written" "$work/windows.written"; then
        problem="$written differs: $(first_difference linux.written windows.written)"
    fi
    if [ -n "$problem" ]; then
        echo "tessary-dump $*: $problem" >&2
        failed=$((failed + 1))
    fi
}

case "$mode" in
    maps)
        if [ ! -d "$maps" ]; then
            echo "no sample maps at $maps"
            exit 77
        fi
        # Relative names, so that both programs are given the very same arguments.
        cd "$maps"
        shopt -s nullglob
        files=(*.map)
        if [ "${#files[@]}" -eq 0 ]; then
            echo "no .map files in $maps"
            exit 77
        fi
        for i in "${!files[@]}"; do
            map=${files[$i]}
            next=${files[$(((i + 1) % ${#files[@]}))]}
            compare "$map"
            compare --log "$map"
            compare --diff "$map" "$next"
            compare --fields --json "$map"
            compare --diff --json "$map" "$next"
            compare --svg "$map"
            compare --svg "$map" "$next"
        done
        echo "${#files[@]} maps"
        ;;
    merges)
        if [ ! -d "$maps" ]; then
            echo "no revisions at $maps"
            exit 77
        fi
        # Copies under relative names, so that both programs are given the very same arguments,
        # in a folder the merged map can be written to.
        mkdir "$work/merges"
        cd "$work/merges"
        shopt -s nullglob
        names=()
        for first in "$maps"/*-a.map; do
            name=$(basename "$first" -a.map)
            if [ -f "$maps/$name-b.map" ]; then
                cp "$first" "$maps/$name-b.map" .
                names+=("$name")
            fi
        done
        if [ "${#names[@]}" -eq 0 ]; then
            echo "no revision pairs in $maps"
            exit 77
        fi
        written=merged.map
        for i in "${!names[@]}"; do
            name=${names[$i]}
            next=${names[$(((i + 1) % ${#names[@]}))]}
            compare --merge "$name-a.map" "$name-b.map" "$name-a.map" -o merged.map
            compare --merge "$name-a.map" "$name-a.map" "$name-b.map" -o merged.map
            compare --merge "$name-a.map" "$name-b.map" "$next-b.map" -o merged.map
            compare --merge --json "$name-b.map" "$name-a.map" "$next-a.map" -o merged.map
        done
        echo "${#names[@]} revision pairs"
        ;;
    refusals)
        cd "$work"
        mkdir folder
        compare missing.map
        compare --log missing.map
        compare --textconv missing.map
        compare --diff missing.map also-missing.map
        compare folder
        compare --textconv folder
        compare
        compare --bogus missing.map
        compare --json missing.map
        compare --fields --json missing.map
        compare --diff missing.map
        compare --svg missing.map also-missing.map
        compare --svg --json missing.map
        compare --help
        ;;
    *)
        echo "usage: same_output_as_linux.sh maps|merges|refusals LINUX_DUMP [FOLDER] WINDOWS_COMMAND..." >&2
        exit 2
        ;;
esac

echo "$compared runs compared, $failed differ"
[ "$failed" -eq 0 ]
