#!/usr/bin/env bash
# Plants one fault of each kind the layer check knows in a copy of the sources
# and expects the check to fail naming it; the unchanged copy must pass.
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
copy() {
  rm -rf "$work/src" && mkdir "$work/src"
  cp -r "$src/CMakeLists.txt" "$src/platform" "$src/utility" "$src/controls" "$src/console" "$src/tools" "$work/src/"
}
status=0
copy
if ! out="$(bash "$src/scripts/check-layers.sh" "$work/src")"; then
  echo "FAIL: the unchanged sources fail the check:"; echo "$out"; status=1
fi
# file | line added to it | what the check must say
cases=(
  'console/core/Planted.cpp|#include "../protocol/Codecs.h"|no "../" includes'
  'console/setup/Planted.cpp|#include "console/toolbar/frm_toolbar.h"|not in the allowed list'
  'console/ldap/Planted.cpp|#include "console/contacts/ContactBook.h"|not in the allowed list'
  'console/core/Planted.cpp|#include "console/window/frm_main.h"|which lies above it'
  'platform/ini/Planted.cpp|#include "platform/ui/KeyCodes.h"|which lies above it'
  'controls/kontaktor/Planted.cpp|#include "console/core/ConsoleCore.h"|controls/kontaktor may not include the console'
  'tools/justor/Planted.cpp|#include "console/core/ConsoleCore.h"|tools/justor may not include the console'
  'utility/Planted.cpp|#include "console/core/ConsoleCore.h"|utility may not include the console'
  'console/core/Planted.cpp|#include "tests/support/ScriptedPrompter.h"|may not include tests/'
  'platform/ini/CMakeLists.txt|target_link_libraries(platform_ini PUBLIC platform_ui)|a link edge up to platform/ui'
  'tools/justor/CMakeLists.txt|target_link_libraries(justor_form PUBLIC pultora_core)|tools/justor may not link the console'
  'console/planted/CMakeLists.txt|add_library(planted STATIC Planted.cpp)|console/planted is not in the list of layers'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file text want <<<"$c"
  copy
  mkdir -p "$(dirname "$work/src/$file")"
  printf '%s\n' "$text" >>"$work/src/$file"
  if out="$(bash "$src/scripts/check-layers.sh" "$work/src")"; then
    echo "FAIL: the check passes with '$text' in $file"; status=1
  elif [[ $out != *"$want"* ]]; then
    echo "FAIL: '$text' in $file: the check does not say '$want' but:"; echo "$out"; status=1
  else
    echo "ok: $file: $want"
  fi
done
exit $status
