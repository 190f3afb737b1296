#!/usr/bin/env bash
# Runs a program of the layer on the SDL backend inside a private Xvfb and checks that a
# window of it appears on the X server.
#
#   tests/backend/x11_smoke.sh [--name REGEX] [--wait SECONDS] [--tests BACKEND_TESTS]
#                              PROGRAM [ARGS...]
#
#   --name   the title to wait for, an xdotool regular expression (default: any title)
#   --wait   how long the window may take to appear, and the program to end (default 20)
#   --tests  first run the SdlX11 suite of this backend_tests program on the same server
#
# Once the window is there the program gets SIGTERM, which closes it as closing its main
# window does; it must end within the wait. Needs xvfb (xvfb-run), xdotool, and xclip for the
# clipboard test. Exit status 0 when everything held, 77 (skipped) when a tool is missing.
set -euo pipefail

name='.' wait=20 tests=""
while [ $# -gt 0 ]; do
    case $1 in
        --name) name=$2; shift 2 ;;
        --wait) wait=$2; shift 2 ;;
        --tests) tests=$2; shift 2 ;;
        --) shift; break ;;
        -*) echo "x11_smoke: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
usage="usage: x11_smoke.sh [--name REGEX] [--wait S] [--tests BIN] PROGRAM [ARGS...]"
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
for tool in xvfb-run xdotool; do
    if ! command -v "$tool" > /dev/null; then
        echo "x11_smoke: $tool is missing (apt-get install xvfb xdotool xclip); skipped" >&2
        exit 77
    fi
done

# Run again inside a fresh server: -a picks a free display, and the server goes with us.
if [ -z "${TANDRO_X11_SMOKE_INSIDE:-}" ]; then
    args=(--name "$name" --wait "$wait")
    [ -n "$tests" ] && args+=(--tests "$tests")
    exec env TANDRO_X11_SMOKE_INSIDE=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        "$0" "${args[@]}" -- "$@"
fi

export TANDRO_BACKEND=sdl
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
supp="$(cd "$(dirname "$0")" && pwd)/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$supp"

status=0
# The tests first, so that their windows and the program's never overlap.
if [ -n "$tests" ]; then
    TANDRO_BACKEND=headless "$tests" --gtest_filter='SdlX11*' || status=1
fi

"$@" &
program=$!
if timeout "$wait" xdotool search --sync --onlyvisible --name "$name" > /dev/null; then
    echo "x11_smoke: a window named /$name/ appeared"
else
    echo "x11_smoke: no window named /$name/ within ${wait}s" >&2
    status=1
fi

if kill -0 "$program" 2> /dev/null; then
    kill -TERM "$program"
    for _ in $(seq $((wait * 10))); do
        kill -0 "$program" 2> /dev/null || break
        sleep 0.1
    done
    if kill -0 "$program" 2> /dev/null; then
        echo "x11_smoke: the program did not end on SIGTERM within ${wait}s" >&2
        kill -KILL "$program"
        status=1
    fi
fi
wait "$program" || { code=$?; echo "x11_smoke: the program ended with status $code" >&2; status=1; }
exit $status
