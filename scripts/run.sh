#!/usr/bin/env bash
# Builds the console and starts it from its program folder build/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPULTORA_TESTS=OFF -DPULTORA_BENCH=OFF
cmake --build build -j"$(nproc)" 
exec build/bin/Pultora
