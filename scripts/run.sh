#!/usr/bin/env bash
# Builds tandro_demo and runs it: on the desktop when there is one; without one, a scripted
# tour clicks through it on the headless screen and leaves screenshots behind.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$top/build" -DTANDRO_BUILD_TESTS=OFF -DTANDRO_BUILD_BENCH=OFF -- tandro_demo tandro_demo_tour

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "run: opening tandro_demo on the desktop"
    exec "$top/build/demo/tandro_demo" "$@"
fi
shots="$top/build/tour"
rm -rf "$shots"
echo "run: no display (DISPLAY and WAYLAND_DISPLAY are unset), so tandro_demo runs on the headless"
echo "run: screen, driven by a script, with the clock ten times faster; screenshots go to $shots/"
exec "$top/build/demo/tandro_demo_tour" "$shots"
