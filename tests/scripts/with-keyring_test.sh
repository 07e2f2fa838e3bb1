#!/usr/bin/env bash
# The keyring wrapper keeps its keyring in folders of its own: run with the
# caller's XDG folders set, it writes nothing into any of them, while the
# keyring it unlocks is written where the wrapped command finds it.
set -euo pipefail
script="$(cd "$(dirname "$0")/../../scripts" && pwd)/with-keyring.sh"

for tool in dbus-run-session gnome-keyring-daemon; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    # scripts/setup.sh installs them: in CI their absence is a fault.
    [ -n "${CI:-}" ] && { echo "FAIL: $tool missing"; exit 1; }
    echo "skipped: $tool missing"; exit 77
  fi
done

caller="$(mktemp -d)"
trap 'rm -rf "$caller"' EXIT
folders=(XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR)
set_folders=()
for v in "${folders[@]}"; do
  mkdir -m 700 "$caller/$v"
  set_folders+=("$v=$caller/$v")
done

# Set inside the private bus session, whose own daemon would write into the
# runtime folder; the wrapped command tells where the keyring went.
status=0
if ! out="$(env -u DBUS_SESSION_BUS_ADDRESS dbus-run-session -- env "${set_folders[@]}" bash "$script" \
              bash -c 'ls "$XDG_DATA_HOME/keyrings"' 2>&1)"; then
  echo "FAIL: the wrapped command failed:"; echo "$out"; status=1
elif [[ $out != *login.keyring* ]]; then
  echo "FAIL: no login keyring in the wrapper's own data folder:"; echo "$out"; status=1
fi
for v in "${folders[@]}"; do
  if [ -n "$(ls -A "$caller/$v")" ]; then
    echo "FAIL: written into the caller's $v:"; ls -AR "$caller/$v"; status=1
  fi
done
exit "$status"
