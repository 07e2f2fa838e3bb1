#!/usr/bin/env bash
# Runs a command with an unlocked gnome-keyring (Secret Service) of its own.
# Meant to run inside a private D-Bus session:
#   dbus-run-session -- scripts/with-keyring.sh ctest ...
# HOME and every XDG folder are throwaway folders: the daemon keeps its keyrings
# in XDG_DATA_HOME, so a caller's own folder there would be its real login keyring.
set -euo pipefail

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
  exec "$@"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/cache" "$scratch/state" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home"
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export XDG_STATE_HOME="$scratch/state" XDG_RUNTIME_DIR="$scratch/runtime"
# The keyring is unlocked with a throwaway password; an empty one would make
# the daemon ask through a prompt window.
eval "$(printf '%s' "throwaway-$$-$RANDOM" | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
"$@"
