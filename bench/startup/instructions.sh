#!/usr/bin/env bash
# Instructions to the main window's first paint, counted by callgrind, for the
# bare Qt window and the console with a 2,001-port table, in the same run;
# with --pages, the console shows both BLF pages of 300 keys at start (as
# startup_blf_bench sets them up).
# instructions.sh [--pages] [build dir, default: build]   (needs valgrind)
# KEEP=dir keeps the callgrind files for callgrind_annotate; PULTORA_BENCH_QPA=xcb
# counts on the X server of DISPLAY instead of offscreen.
set -euo pipefail
pages=
if [ "${1:-}" = --pages ]; then pages=1; shift; fi
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
keep=${KEEP:-}
trap '[ -n "$keep" ] && cp "$work"/*.out "$keep"/; rm -rf "$work"' EXIT
mkdir -p "$work/app/Language" "$work/settings" "$work/run"
chmod 700 "$work/run"
cp "$build"/bin/*.so "$build"/bin/kuvcrypt.ini "$work/app/"
cp "$build"/bin/Language/* "$work/app/Language/"
{
  echo -n $'[Portlist]\r\n'
  for i in $(seq 0 2000); do printf '%d=%d\x7FExtension %d\r\n' "$i" $((1000 + i)) "$i"; done
} > "$work/app/PULTOVPL.cfg"
if [ -n "$pages" ]; then
  {
    for page in 0 1; do
      printf '[BLF%d]\r\n' $((page + 1))
      for i in $(seq 0 299); do
        port=$((page * 300 + i))
        printf '%d=%d\x7FExtension %d\r\n' "$i" $((1000 + port)) "$port"
      done
    done
  } > "$work/app/$(id -un).cfg"
  printf '[Blf1]\r\nBLF_Show=1\r\nTotalcount=300\r\nCaption=Page 1\r\n[Blf2]\r\nBLF_Show=1\r\nTotalcount=300\r\nCaption=Page 2\r\n' \
    > "$work/settings/Pultora 2.0.ini"
fi
count() {
  env QT_QPA_PLATFORM="${PULTORA_BENCH_QPA:-offscreen}" XDG_RUNTIME_DIR="$work/run" PULTORA_BENCH_APP="$work/app" \
    PULTORA_BENCH_SETTINGS="$work/settings" PULTORA_BENCH_START_NS=0 \
    valgrind --tool=callgrind --callgrind-out-file="$work/$1.out" "$build/bench/$1" >/dev/null 2>"$work/$1.log"
  sed -nE 's/.*Collected : ([0-9]+).*/\1/p' "$work/$1.log"
}
bare=$(count startup_bare)
console=$(count startup_console)
awk -v b="$bare" -v c="$console" -v p="${pages:+ with pages}" \
  'BEGIN { printf "bare %.1f M, console%s %.1f M, ratio %.2f\n", b / 1e6, p, c / 1e6, c / b }'
