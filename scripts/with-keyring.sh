#!/usr/bin/env bash
# Runs a command with an unlocked gnome-keyring (Secret Service) of its own.
# Meant to run inside a private D-Bus session:
#   dbus-run-session -- scripts/with-keyring.sh ctest ...
# HOME and XDG_RUNTIME_DIR are throwaway folders, so no real keyring is touched.
set -euo pipefail

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
  exec "$@"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home"
export XDG_RUNTIME_DIR="$scratch/runtime"
# The keyring is unlocked with a throwaway password; an empty one would make
# the daemon ask through a prompt window.
eval "$(printf '%s' "throwaway-$$-$RANDOM" | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
"$@"
