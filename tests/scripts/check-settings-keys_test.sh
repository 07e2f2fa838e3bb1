#!/usr/bin/env bash
# Plants each kind of settings access the key check knows into a copy of the
# sources and expects the check to fail naming the file and line; the
# unchanged copy must pass, and so must a section read from the table.
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
copy() {
  rm -rf "$work/src" && mkdir "$work/src"
  cp -r "$src/platform" "$src/utility" "$src/controls" "$src/console" "$src/tools" "$work/src/"
}
status=0
copy
if ! out="$(bash "$src/scripts/check-settings-keys.sh" "$work/src")"; then
  echo "FAIL: the unchanged sources fail the check:"; echo "$out"; status=1
fi
# file | text added to it (\n: a line break) | what the check must say ("" : it must pass)
cases=(
  'console/blf/Planted.cpp|x = core.GetSetting("Blf1", "Left", "10");|console/blf/Planted.cpp:1: a settings call names its section'
  'console/links/Planted.cpp|int a;\nservices.SaveSetting(\n    "Setup", "ZOVR", v);|console/links/Planted.cpp:2: a settings call names its section'
  'tools/justor/Planted.cpp|m_store.save("Sonstiges", "Show", "1");|tools/justor/Planted.cpp:1: a settings call names its section'
  'console/core/Planted.cpp|m_settings->removeKey("Setup", "Used-PSW");|console/core/Planted.cpp:1: a settings call names its section'
  'console/window/Planted.cpp|setWindowTitle("Pultora 2.0");|console/window/Planted.cpp:1: the application name is spelled here'
  'console/blf/Planted.cpp|x = core.GetSetting(setting::Blf::Left.in(section));|'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file text want <<<"$c"
  copy
  mkdir -p "$(dirname "$work/src/$file")"
  printf '%b\n' "$text" >>"$work/src/$file"
  if out="$(bash "$src/scripts/check-settings-keys.sh" "$work/src")"; then
    if [[ -n $want ]]; then echo "FAIL: the check passes with '$text' in $file"; status=1; else echo "ok: $file passes"; fi
  elif [[ -z $want ]]; then
    echo "FAIL: '$text' in $file fails the check:"; echo "$out"; status=1
  elif [[ $out != *"$want"* ]]; then
    echo "FAIL: '$text' in $file: the check does not say '$want' but:"; echo "$out"; status=1
  else
    echo "ok: $want"
  fi
done
exit $status
