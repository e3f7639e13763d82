#!/usr/bin/env bash
# Builds the Debian package tarnwick-map_VERSION_ARCH.deb from a release
# build in build/release and copies it into the current folder.
set -euo pipefail
out=$(pwd)
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_BENCHMARKS=OFF
cmake --build build/release -j2 --target tarnwick-map
rm -f build/release/deb/tarnwick-map_*.deb
(cd build/release && cpack -G DEB -B "$PWD/deb")
cp build/release/deb/tarnwick-map_*.deb "$out"/
ls "$out"/tarnwick-map_*.deb
