# Sourced by the tests of the source checks: runs a check script over a copy of
# the sources, once unchanged (it must pass) and once per planted case.
# run_planted_cases CHECK CASE...: a case is 'file|text added to it (\n: a line
# break)|what the check must say' and an empty last field means the check must
# pass. Returns non-zero when any case went wrong.
run_planted_cases() {
  local check="$1"; shift
  local src work status=0 out c file text want
  src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  work="$(mktemp -d)"
  copy() {
    rm -rf "$work/src" && mkdir "$work/src"
    cp -r "$src/CMakeLists.txt" "$src/platform" "$src/utility" "$src/controls" "$src/console" "$src/tools" "$work/src/"
  }
  copy
  if ! out="$(bash "$src/scripts/$check" "$work/src")"; then
    echo "FAIL: the unchanged sources fail the check:"; echo "$out"; status=1
  fi
  for c in "$@"; do
    IFS='|' read -r file text want <<<"$c"
    copy
    mkdir -p "$(dirname "$work/src/$file")"
    printf '%b\n' "$text" >>"$work/src/$file"
    if out="$(bash "$src/scripts/$check" "$work/src")"; then
      if [[ -n $want ]]; then echo "FAIL: the check passes with '$text' in $file"; status=1; else echo "ok: $file passes"; fi
    elif [[ -z $want ]]; then
      echo "FAIL: '$text' in $file fails the check:"; echo "$out"; status=1
    elif [[ $out != *"$want"* ]]; then
      echo "FAIL: '$text' in $file: the check does not say '$want' but:"; echo "$out"; status=1
    else
      echo "ok: $file: $want"
    fi
  done
  rm -rf "$work"
  return $status
}
