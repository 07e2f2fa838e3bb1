#!/usr/bin/env bash
# Configures, builds and runs every test. Run scripts/setup.sh first on a new machine.
set -euo pipefail
cd "$(dirname "$0")/.."
# Started as root, the tests try what depends on the user as the ordinary
# accounts that scripts/setup.sh makes: without them those tests cannot run.
if [ "$(id -u)" -eq 0 ]; then
  for user in pultora-op pultora-op2; do
    if ! id -u "$user" >/dev/null 2>&1; then
      echo "test.sh: the account $user is missing; run scripts/setup.sh as root first" >&2
      exit 1
    fi
  done
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
# The credential-store tests want a private session bus with an unlocked keyring.
if command -v dbus-run-session >/dev/null 2>&1 && [ -x scripts/with-keyring.sh ]; then
  dbus-run-session -- scripts/with-keyring.sh ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)"
else
  ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)"
fi
