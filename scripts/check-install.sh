#!/usr/bin/env bash
# Installs the project into a scratch prefix and builds a tiny outside project against it.
#   check-install.sh [build-dir]   installs from an existing build (default: a fresh one)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build=${1:-}
if [ -z "$build" ]; then
    build="$work/build"
    "$top/scripts/build.sh" "$build" -DTANDRO_BUILD_TESTS=OFF -DTANDRO_BUILD_BENCH=OFF \
        -DTANDRO_BUILD_EXAMPLES=OFF
fi
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$top/tests/consumer" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
"$work/consumer/consumer" | grep -q "worker returned 42"
echo "check-install: an outside project builds and runs against the installed library"
