#!/usr/bin/env bash
# The checks that keep the readers safe: the core and CLI tests built with the address and
# undefined-behaviour sanitizers (the asan preset, without the GUI), then every fuzz target
# for a few seconds on a copy of its seed corpus. Needs clang and libclang-rt-14-dev.
#   bash scripts/sanitizer-and-fuzz.sh [seconds per fuzz target, default 5]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-5}
jobs=$(nproc 2>/dev/null || echo 2)

cd "$here"
cmake --preset asan -DQUENTA_BUILD_GUI=OFF -G Ninja
cmake --build build-asan -j "$jobs" --target core_tests tavixcli
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan -L core -j "$jobs" --output-on-failure

CC=clang CXX=clang++ cmake -S tests/fuzz -B build-fuzz -G Ninja
cmake --build build-fuzz -j "$jobs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for corpus in tests/fuzz/corpus/*/; do
    target=$(basename "$corpus")
    cp -r "$corpus" "$work/$target"
    (cd "$work" && "$here/build-fuzz/$target" -max_total_time="$seconds" -timeout=300 -seed=1 \
        -print_final_stats=0 "$work/$target")
done
echo "sanitizer tests and fuzz targets: all clean"
