#!/usr/bin/env bash
# Builds the fuzz targets with clang (their own build tree, fuzz-build/) and runs
# each for a bounded time: fuzz/run.sh [seconds per target, default 20].
# Targets run side by side, up to half the processors (at most four) at once,
# so the wall time grows with the number of targets only in steps.
# A crash, a sanitizer report (leaks included) or a time-out fails the run and
# prints the target's log.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-20}"
cxx="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$cxx" ]; then
  echo "fuzz: clang++ not found (scripts/setup.sh installs clang-14)" >&2
  exit 1
fi
cpus="$(nproc)"
cmake -S fuzz -B fuzz-build -G Ninja -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The build's output is shown only when it fails, so that CI says why.
if ! cmake --build fuzz-build -j"$(( cpus < 6 ? cpus : 6 ))" >"$work/build.log" 2>&1; then
  grep -E "error|FAILED|undefined" "$work/build.log" | head -40 >&2
  exit 1
fi
parallel=$(( cpus / 2 ))
if (( parallel < 1 )); then parallel=1; fi
if (( parallel > 4 )); then parallel=4; fi

# One target: its exit status in $work/<name>.rc, its output in $work/<name>.log.
fuzz_one() {
  local target="$1" name
  name="$(basename "$target")"
  mkdir -p "$work/$name"
  local rc=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$target" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/$name-" "$work/$name" >"$work/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$work/$name.rc"
}

targets=(fuzz-build/*_fuzz)
for target in "${targets[@]}"; do
  while (( $(jobs -rp | wc -l) >= parallel )); do wait -n || true; done
  fuzz_one "$target" &
done
wait

status=0
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  if [ "$(cat "$work/$name.rc")" = 0 ]; then
    echo "fuzz: $name $(grep -Eo 'Done [0-9]+ runs' "$work/$name.log" || echo done) in ${secs}s"
  else
    echo "fuzz: $name FAILED" >&2
    tail -n 60 "$work/$name.log" >&2
    status=1
  fi
done
exit $status
