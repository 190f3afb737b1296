#!/usr/bin/env bash
# Installs the project into a scratch prefix and builds a tiny outside project against it, then
# makes the Debian package and checks its file list.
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

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(echo "$work"/package/*.deb)
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(
    'usr/lib/(.+/)?libtandro\.a' 'usr/lib/(.+/)?libtandro_platform\.a' 'usr/bin/tandro_rc'
    'usr/include/tandro/tandro\.hpp' 'usr/include/platform/win32\.h' 'usr/include/platform/afx\.h'
    'usr/lib/(.+/)?cmake/tandro/tandroConfig\.cmake' 'usr/lib/(.+/)?cmake/tandro/tandroTargets\.cmake'
)
demo=""
if grep -q "tandro_demo" "$build/cmake_install.cmake"; then
    demo=" and the demo"
    expected+=('usr/bin/tandro_demo' 'usr/share/applications/tandro_demo\.desktop'
               'usr/share/icons/hicolor/[0-9]+x[0-9]+/apps/tandro_demo\.png')
fi
for pattern in "${expected[@]}"; do
    grep -qE "^\./$pattern\$" <<<"$listing" || { echo "check-install: $(basename "$deb") lacks $pattern" >&2; exit 1; }
done
echo "check-install: $(basename "$deb") holds the library, its headers and CMake files$demo"
