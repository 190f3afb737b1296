#!/usr/bin/env bash
# tandro_demo on the SDL backend inside a private Xvfb, driven by real X input: the main
# dialog's window appears with its title, a click on a caption opens its pane, a click on
# "Say Hello!" shows the worker's box titled with the worker's thread id, which Ctrl+C copies
# and Return closes; Escape inside a page does nothing; Alt+Space and a right click on the
# title bar open the system menu, whose A opens the About box, its OK closes it and the focus
# comes back; Escape on a caption ends the program with status 0. A second run ends by SIGTERM
# while a worker waits, with status 0 in time.
#
#   tests/e2e/demo_x11.sh PROGRAM WORK_DIRECTORY
#
# Exit status 0 when everything held, 77 (skipped) when Xvfb, xdotool or xclip is missing.
set -euo pipefail

name=demo_x11
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11_steps.sh"
x11_prelude xclip -- "$@"
export TANDRO_BACKEND=sdl SDL_AUDIODRIVER=dummy TANDRO_SCALE=1

pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2> /dev/null || true' EXIT

start() {
    "$program" 2> "$work/stderr" &
    pid=$!
    dialog=$(find_window '^tandro_demo$') || fail "the main dialog's window did not appear"
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
}
# A point of the dialog, given in its frame's coordinates (the layer draws the frame, so the
# X window's origin is the frame's): the layout the headless screen shows, as the tests see it.
click_at() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click "${3:-1}"; }
# The same in another window of the program: the About box's OK is at (307, 44).
click_in() {
    eval "$(xdotool getwindowgeometry --shell "$1" | sed 's/^/in_/')"
    xdotool mousemove --sync $((in_X + $2)) $((in_Y + $3)) click 1
}
focus_on() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
# The system menu: the program's visible window without a title.
menu_open() { xdotool search --all --onlyvisible --pid "$pid" --name '^$'; }

start
step "the main dialog's window 'tandro_demo' appeared (X window $dialog)"

# The first caption, then "Say Hello!" at the top of its page.
click_at 228 48
click_at 60 109
box=$(find_window '^Thread ID: [0-9a-f]+$') || fail "Say Hello! showed no box titled 'Thread ID: ...'"
title=$(xdotool getwindowname "$box")
[ "$title" != "$(printf 'Thread ID: %x' "$pid")" ] || fail "the box is the main thread's, not a worker's"
step "Say Hello! showed the worker's box '$title'"
xdotool windowfocus --sync "$box" key ctrl+c
eventually clipboard_has "Hello!" || fail "Ctrl+C put no box text on the X clipboard"
xdotool windowfocus --sync "$box" key Return
eventually gone '^Thread ID: ' || fail "Return did not close the box"
step "Ctrl+C copied the box, Return closed it"

# The focus is on "Say Hello!", inside the page: Escape ends nothing.
xdotool windowfocus --sync "$dialog" key Escape
sleep 1
running || fail "Escape inside a page ended the program"
step "Escape inside the page did nothing"

# The main dialog has a modal frame, so no caption icon: Alt+Space is the keyboard's way to
# its system menu, and a right click on the title bar the mouse's.
for way in "Alt+Space" "a right click on the title bar"; do
    case $way in
        Alt*) xdotool windowfocus --sync "$dialog" key alt+space ;;
        *) click_at 200 10 3 ;;
    esac
    eventually menu_open || fail "$way opened no system menu"
    xdotool key a
    about=$(find_window '^About tandro_demo$') || fail "A in the system menu opened no About box"
    click_in "$about" 307 44
    eventually gone '^About tandro_demo$' || fail "OK did not close the About box"
    eventually focus_on "$dialog" || fail "the focus did not come back to the main dialog"
    step "$way opened the system menu, A the About box, and its OK closed it"
done

click_at 228 48
xdotool windowfocus --sync "$dialog" key Escape
await_end 100 || fail "Escape on a caption did not end the program"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
step "Escape on the caption ended the program with status 0"

start
# The fifth pane is open at first: "Wait  for 10000 milliseconds".
click_at 60 229
sleep 0.5
kill -TERM "$pid"
# The shutdown's 5 s of grace plus a second; a sanitizer build's exit takes longer.
limit=${DEMO_X11_SIGTERM_SECONDS:-6}
await_end $((limit * 10)) || fail "SIGTERM did not end the program within $limit s"
[ "$status" -eq 0 ] || fail "after SIGTERM the program ended with status $status"
step "SIGTERM while a worker waited ended the program with status 0 within $limit s"
