#!/usr/bin/env bash
# Builds the debug configuration on another record folder (by default the
# small multi-script set of tests/records/multiscript) and runs the whole
# suite there, so that no test leans on the sample's counts, names or script.
#   scripts/run-tests-other-records.sh [RECORD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
records=$(realpath "${1:-tests/records/multiscript}")
bash scripts/install-deps.sh
# The benchmarks are not run by ctest; the sample's build compiles them.
cmake -S . -B build/other-records -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTW_BUILD_BENCHMARKS=OFF \
  -DTW_DATA_DIR="$records"
cmake --build build/other-records -j2
QT_QPA_PLATFORM=offscreen ctest --test-dir build/other-records --output-on-failure -j2
