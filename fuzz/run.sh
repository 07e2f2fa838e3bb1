#!/usr/bin/env bash
# Builds the fuzz targets with clang (their own build tree, fuzz-build/) and runs
# each for a bounded time: fuzz/run.sh [seconds per target, default 20].
# A crash, a sanitizer report or a time-out fails the run and prints the target's log.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-20}"
cxx="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$cxx" ]; then
  echo "fuzz: clang++ not found (scripts/setup.sh installs clang-14)" >&2
  exit 1
fi
cmake -S fuzz -B fuzz-build -G Ninja -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build fuzz-build -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for target in fuzz-build/*_fuzz; do
  name="$(basename "$target")"
  mkdir -p "$work/$name"
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     "$target" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
     -artifact_prefix="$work/" "$work/$name" >"$work/$name.log" 2>&1; then
    echo "fuzz: $name $(grep -Eo 'Done [0-9]+ runs' "$work/$name.log" || echo done) in ${secs}s"
  else
    echo "fuzz: $name FAILED" >&2
    tail -n 60 "$work/$name.log" >&2
    status=1
  fi
done
exit $status
