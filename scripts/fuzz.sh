#!/usr/bin/env bash
# Builds the fuzzers with clang and runs one:  fuzz.sh NAME [SECONDS] [libFuzzer options...]
#   NAME is fuzz/fuzz_NAME.cpp; its seeds are fuzz/corpus/NAME/ (kept in git), what it finds
#   goes to build-fuzz/corpus/NAME/ and crashes to build-fuzz/crashes/NAME/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?usage: fuzz.sh NAME [SECONDS] [options...]}; shift
seconds=${1:-60}; [ $# -gt 0 ] && shift

"$top/scripts/deps.sh"
command -v clang++ >/dev/null || { echo "fuzz: needs clang (apt-get install clang)" >&2; exit 1; }
dir="${TANDRO_FUZZ_BUILD:-$top/build-fuzz}"  # one per person fuzzing at the same time
CC=clang CXX=clang++ "$top/scripts/build.sh" "$dir" -DTANDRO_BUILD_FUZZ=ON -DTANDRO_BUILD_TESTS=OFF \
    -DTANDRO_BUILD_BENCH=OFF -DTANDRO_BUILD_EXAMPLES=OFF -- "fuzz_$name"

mkdir -p "$dir/corpus/$name" "$dir/crashes/$name" "$top/fuzz/corpus/$name"
export TANDRO_BACKEND=headless ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
"$dir/fuzz/fuzz_$name" -max_total_time="$seconds" -artifact_prefix="$dir/crashes/$name/" \
    "$@" "$dir/corpus/$name" "$top/fuzz/corpus/$name"
