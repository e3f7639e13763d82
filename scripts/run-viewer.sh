#!/usr/bin/env bash
# Installs what is missing, builds an optimised viewer and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF
cmake --build build/release -j2 --target tarnwick-map
exec build/release/app/tarnwick-map "$@"
