#!/usr/bin/env bash
# Builds the program and runs it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$top/build" -DTANDRO_BUILD_TESTS=OFF -DTANDRO_BUILD_BENCH=OFF
if [ -x "$top/build/demo/tandro_demo" ]; then
    exec "$top/build/demo/tandro_demo" "$@"
fi
exec "$top/build/examples/tandro_example" "$@"
