#!/usr/bin/env bash
# Both BLF pages of 300 keys at start against the bare window, on a real X
# server: three runs of startup_blf_bench on an Xvfb without a window manager,
# then three with openbox on it. Prints each run's wall-time ratio, CPU ratio,
# both programs' wall times and peak resident memory, and the median ratio of
# the three runs of each display.
# on-displays.sh [build dir, default: build]   (needs Xvfb and openbox)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
bench="$build/bench/startup_blf_bench"
out=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out" 2>/dev/null &
xvfb=$!
manager=
cleanup() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -f "$out"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$out" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$out")" PULTORA_BENCH_QPA=xcb

# One run: "ratio cpu_ratio bare_ms console_ms bare_rss_mb console_rss_mb".
run() {
  "$bench" --benchmark_filter='^StartupWithBothBlfPagesOf300Keys' 2>/dev/null | awk '
    /^StartupWithBothBlfPagesOf300Keys/ {
      for (i = 1; i <= NF; i++) if (split($i, kv, "=") == 2) v[kv[1]] = kv[2]
      printf "%s %s %s %s %s %s\n", v["ratio"], v["cpu_ratio"], v["bare_ms"], v["console_ms"], v["bare_rss_mb"], v["console_rss_mb"]
    }'
}

measure() {
  local label=$1 ratios=()
  for n in 1 2 3; do
    read -r ratio cpu bare console bareRss consoleRss < <(run)
    printf '%-22s run %d: ratio %s (CPU %s), bare %s ms, console %s ms, RSS %s / %s MB\n' \
      "$label" "$n" "$ratio" "$cpu" "$bare" "$console" "$bareRss" "$consoleRss"
    ratios+=("$ratio")
  done
  printf '%s\n' "${ratios[@]}" | sort -g | sed -n 2p | xargs printf '%-22s median ratio %s (goal 2.0 at most)\n' "$label"
}

measure "no window manager"
openbox >/dev/null 2>&1 &
manager=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
measure "openbox"
