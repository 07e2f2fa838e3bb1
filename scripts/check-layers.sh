#!/usr/bin/env bash
# Checks that includes point down the layers only: platform/ and utility/ include
# nothing of console/ or controls/, and each console folder includes only itself
# and the folders below it (the order of the root CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(core protocol links intake server calls directory window blf toolbar service setup app)
bad=0
hits=$(grep -rn --include='*.h' --include='*.cpp' -E '#include "(console|controls)/' platform utility || true)
if [ -n "$hits" ]; then echo "platform/utility include upwards:"; echo "$hits"; bad=1; fi
for i in "${!layers[@]}"; do
  dir=console/${layers[$i]}
  [ -d "$dir" ] || continue
  allowed="${layers[*]:0:$((i + 1))}"
  while IFS= read -r line; do
    target=$(sed -E 's|.*#include "console/([a-z]+)/.*|\1|' <<<"$line")
    if [[ " $allowed " != *" $target "* ]]; then
      echo "$line  (console/${layers[$i]} may not include console/$target)"
      bad=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' -E '#include "console/[a-z]+/' "$dir" || true)
done
for d in console/*/; do
  n=$(basename "$d")
  [[ " ${layers[*]} " == *" $n "* ]] || { echo "console/$n is not in the list of layers"; bad=1; }
done
exit $bad
