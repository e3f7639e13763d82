#!/usr/bin/env bash
# Builds the debug configuration on another record folder (by default the
# small multi-script set of tests/records/multiscript) and runs what the
# program built on them shows: the viewer end to end, the renderer, the
# exerciser, the record compiler, the install. The in-process test program
# runs on that folder (and on the others of tests/records) in the main build
# already, without a rebuild (Multiscript.* and so on), so it is left out here.
#   scripts/run-tests-other-records.sh [RECORD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
records=$(realpath "${1:-tests/records/multiscript}")
bash scripts/install-deps.sh
# The benchmarks are not run by ctest; the sample's build compiles them.
cmake -S . -B build/other-records -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTW_BUILD_BENCHMARKS=OFF \
  -DTW_DATA_DIR="$records" -DTW_TEST_RECORD_RUNS=
cmake --build build/other-records -j2
QT_QPA_PLATFORM=offscreen ctest --test-dir build/other-records --output-on-failure -j2 \
  -LE '^records-'
