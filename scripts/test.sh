#!/usr/bin/env bash
# Builds and runs the tests.
#   test.sh                         every test, normal build (build/)
#   test.sh --sanitize address,undefined [--only kernel,tandro]
#                                   a sanitizer build (build-<sanitizers>/), optionally only some areas
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sanitize="" only=""
while [ $# -gt 0 ]; do
    case $1 in
        --sanitize) sanitize=$2; shift 2 ;;
        --only) only=$2; shift 2 ;;
        *) echo "test.sh: unknown option $1" >&2; exit 2 ;;
    esac
done

"$top/scripts/deps.sh"
dir="$top/build"
options=(-DTANDRO_WERROR=ON -DTANDRO_BUILD_TESTS=ON)
if [ -n "$sanitize" ]; then
    dir="$top/build-${sanitize//,/-}"
    options+=(-DTANDRO_SANITIZE="$sanitize" -DTANDRO_BUILD_BENCH=OFF -DTANDRO_BUILD_EXAMPLES=OFF)
else
    options+=(-DTANDRO_BUILD_BENCH=ON)
fi
targets=()
label_regex=""
if [ -n "$only" ]; then
    IFS=, read -ra areas <<<"$only"
    for a in "${areas[@]}"; do targets+=("${a}_tests"); done
    label_regex="^($(IFS='|'; echo "${areas[*]}"))\$"
fi
"$top/scripts/build.sh" "$dir" "${options[@]}" -- "${targets[@]:-all}"

export TANDRO_BACKEND=headless SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
ctest_args=(--test-dir "$dir" --no-tests=error --output-on-failure -j "$(nproc)" --timeout 300)
[ -n "$label_regex" ] && ctest_args+=(-L "$label_regex")
ctest "${ctest_args[@]}"
