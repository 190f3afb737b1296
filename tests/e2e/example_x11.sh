#!/usr/bin/env bash
# The example program on the SDL backend inside a private Xvfb, driven by real X input:
# its "Hello" button is clicked, the box that appears is copied with Ctrl+C and read back
# through the X clipboard, the worker's box is found by its title, and OK ends the program,
# which leaves a screenshot of its dialog whose pixels are checked.
#
#   tests/e2e/example_x11.sh PROGRAM WORK_DIRECTORY
#
# Exit status 0 when everything held, 77 (skipped) when Xvfb, xdotool or xclip is missing.
set -euo pipefail

name=example_x11
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11_steps.sh"
x11_prelude xclip python3 -- "$@"
rm -f "$work/example.png" "$work/stderr"
export TANDRO_BACKEND=sdl SDL_AUDIODRIVER=dummy TANDRO_EXAMPLE_LAYOUT=1
export TANDRO_EXAMPLE_SCREENSHOT="$work/example.png"

"$program" 2> "$work/stderr" &
pid=$!
trap '[ -n "$pid" ] && kill -KILL "$pid" 2> /dev/null || true' EXIT

dialog=$(find_window '^tandro layer example$') || fail "the dialog's window did not appear"
step "the dialog's window appeared (X window $dialog)"
eventually grep -q '^layout cancel ' "$work/stderr" || fail "the program printed no layout"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The centre of a control, in screen coordinates, from the layout the program printed.
centre_of() {
    awk -v name="$1" -v x="$X" -v y="$Y" \
        '$1 == "layout" && $2 == name { print x + int(($3 + $5) / 2), y + int(($4 + $6) / 2) }' "$work/stderr"
}

read -r hx hy <<< "$(centre_of hello)"
xdotool mousemove --sync "$hx" "$hy" click 1
box=$(find_window '^Hello$') || fail "clicking Hello at $hx,$hy showed no box titled Hello"
step "clicking Hello at $hx,$hy showed the box 'Hello'"

xdotool windowfocus --sync "$box" key ctrl+c
eventually clipboard_has "Hello from the main thread" || fail "Ctrl+C put no box text on the X clipboard"
step "Ctrl+C put the box's text on the X clipboard"
xdotool windowfocus --sync "$box" key Return
eventually gone '^Hello$' || fail "Enter did not close the box"
step "Enter closed the box"

read -r wx wy <<< "$(centre_of worker)"
xdotool mousemove --sync "$wx" "$wy" click 1
worker=$(find_window '^Thread ID: [0-9a-f]+$') || fail "Worker box showed no box titled 'Thread ID: ...'"
step "Worker box showed '$(xdotool getwindowname "$worker")'"
xdotool windowfocus --sync "$worker" key Return
eventually gone '^Thread ID: ' || fail "Enter did not close the worker's box"

read -r ox oy <<< "$(centre_of ok)"
xdotool mousemove --sync "$ox" "$oy" click 1
await_end 200 || fail "the program did not end after OK"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
step "OK ended the program with status 0"

[ -f "$work/example.png" ] || fail "the program wrote no screenshot"
# Inside the owner-drawn button, just below its raised edge, is its own colour when up.
read -r dx dy <<< "$(awk '$1 == "layout" && $2 == "owner_drawn" { print int(($3 + $5) / 2), $4 + 3 }' "$work/stderr")"
colour=$(python3 "$here/png_pixel.py" "$work/example.png" "$dx" "$dy")
[ "$colour" = AAC8FF ] || fail "the owner-drawn button's pixel at $dx,$dy is $colour, not AAC8FF"
step "the screenshot $work/example.png shows the owner-drawn button in its colour"
