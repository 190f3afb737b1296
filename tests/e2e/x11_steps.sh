# Sourced by the X11 end-to-end scripts: reporting, polling and finding windows. The script
# sets $name (its name in messages) and $work (where the program's stderr goes) first.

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
