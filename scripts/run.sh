#!/usr/bin/env bash
# Builds the program and runs it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$top/build" -DTANDRO_BUILD_TESTS=OFF -DTANDRO_BUILD_BENCH=OFF
if [ -x "$top/build/demo/tandro_demo" ]; then
    exec "$top/build/demo/tandro_demo" "$@"
fi

# On a desktop the example program opens there; without one, a scripted tour clicks through
# it on the headless screen and leaves screenshots behind.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "run: opening tandro_layer_example on the desktop"
    exec "$top/build/examples/tandro_layer_example" "$@"
fi
shots="$top/build/tour"
rm -rf "$shots"
echo "run: no display (DISPLAY and WAYLAND_DISPLAY are unset), so the example program runs on the"
echo "run: headless screen, driven by a script; screenshots go to $shots/"
exec "$top/build/examples/tandro_layer_tour" "$shots"
