#!/usr/bin/env bash
# Builds the console, its companion programs and the simulated telephone
# systems that README's try-outs start (telsim, telsim-serial and the test
# softphone), then starts the console from its program folder build/bin.
# The tests stay configured, so scripts/test.sh builds them in the same tree,
# but only what the console and the try-outs need is built here.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPULTORA_TESTS=ON
# Every folder the top-level CMakeLists.txt adds unconditionally is part of the
# program; tests and benchmarks are added inside if() blocks, indented.
mapfile -t folders < <(sed -n 's/^add_subdirectory(\([^) ]*\)).*/\1/p' CMakeLists.txt)
targets=()
for f in "${folders[@]}"; do targets+=("$f/all"); done
targets+=(telsim telsim-serial FakeQuorvel)
cmake --build build -j"$(nproc)" --target "${targets[@]}"
exec build/bin/Pultora
