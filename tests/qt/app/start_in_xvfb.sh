#!/usr/bin/env bash
# Starts the built program in a real X server, as a user would, and checks that its window
# comes up titled "Tessary" with the designed client area at the designed place.
set -euo pipefail
program=$1

workdir=$(mktemp -d)
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
x_pid=$!
for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$workdir/display")"
# Without a session's runtime folder Qt would make a shared one in /tmp and leave it there.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$workdir}

QT_QPA_PLATFORM=xcb "$program" >"$workdir/app.log" 2>&1 &
app_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessary$' | head -n 1)
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
grep -q 'Geometry: 704x495' <<<"$geometry" || { echo "client area is not 704x495"; exit 1; }
grep -q 'Position: 70,35' <<<"$geometry" || { echo "window is not at 70,35"; exit 1; }
kill -0 "$app_pid" || { echo "the program ended"; cat "$workdir/app.log"; exit 1; }
