# Sourced by the X11 end-to-end scripts: their start, reporting, polling, finding windows and
# waiting for the program to end. The script sets $name (its name in messages) first.

# The start of every script, called as `x11_prelude TOOLS... -- "$@"`: checks the arguments
# (PROGRAM WORK_DIRECTORY) and the tools (exit 77, skipped, when one is missing), runs the script
# again inside a private Xvfb, then sets $program and $work (where the program's stderr goes).
x11_prelude() {
    local tools=(xvfb-run Xvfb xdotool)
    while [ "$1" != -- ]; do tools+=("$1"); shift; done
    shift
    [ $# -eq 2 ] || { echo "usage: $name.sh PROGRAM WORK_DIRECTORY" >&2; exit 2; }
    for tool in "${tools[@]}"; do
        command -v "$tool" > /dev/null || { echo "$name: $tool is missing; skipped" >&2; exit 77; }
    done
    # Run again inside a fresh server: -a picks a free display, and the server goes with us.
    if [ -z "${TANDRO_E2E_INSIDE:-}" ]; then
        exec env TANDRO_E2E_INSIDE=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
    fi
    program=$1 work=$2
    mkdir -p "$work"
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/../backend/lsan.supp"
}

fail() {
    echo "$name: $*" >&2
    echo "--- the program's stderr:" >&2
    cat "$work/stderr" >&2
    exit 1
}
step() { echo "$name: $*"; }
# Polls a command for up to 10 s.
eventually() {
    for _ in $(seq 100); do
        "$@" > /dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
find_window() { timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
gone() { ! xdotool search --onlyvisible --name "$1"; }
clipboard_has() { xclip -o -selection clipboard | grep -qF "$1"; }
running() { kill -0 "$pid" 2> /dev/null; }
# Waits up to $1 tenths of a second for the program ($pid) to end and sets $status; fails if it
# runs on.
await_end() {
    for _ in $(seq "$1"); do running || break; sleep 0.1; done
    running && return 1
    status=0
    wait "$pid" || status=$?
    pid=
}
