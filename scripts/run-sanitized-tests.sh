#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# the whole test suite and a longer run of the random exerciser under them.
#   scripts/run-sanitized-tests.sh [EXERCISER_EVENTS]
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-20000}
bash scripts/install-deps.sh
# The test program runs again under them on one other record folder only,
# the one whose outermost stones stand on turned rows (where the map's
# bounds are easiest to overrun): the others would triple the time.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON -DTW_BUILD_BENCHMARKS=OFF \
  -DTW_TEST_RECORD_RUNS=turned-edges
cmake --build build/asan -j2
# intercept_strndup=0: libxkbcommon-x11 (the X keyboard map, loaded by Qt's
# X platform in the end-to-end test) hands strndup a length past a buffer it
# does not NUL-terminate; the copy stops in bounds, but the interceptor checks
# the whole length. Nothing of ours calls strndup.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_strndup=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --test-dir build/asan --output-on-failure -j2
QT_QPA_PLATFORM=offscreen build/asan/tests/exerciser/tarnwick_exerciser --seed 1827 --events "$events"
