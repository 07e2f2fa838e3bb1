#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Pultora needs.
# Idempotent and non-interactive: when everything is present it only checks.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-serialport-dev libqt6sql6-sqlite libqt6svg6
  fonts-dejavu-core fonts-liberation
  libxcb1-dev libxcb-xkb-dev
  qtkeychain-qt6-dev libsecret-1-0 libsecret-tools gnome-keyring dbus-daemon dbus-x11
  libldap-dev slapd ldap-utils
  libasound2-dev
  libsqlite3-dev sqlite3
  xvfb xauth x11-utils openbox xdotool imagemagick socat xdg-utils
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
SUDO=
[ "$(id -u)" -ne 0 ] && SUDO=sudo

# Tests started as root try what depends on the user as these ordinary
# accounts: an operator never is root. A test run as an ordinary user needs
# none of them.
if [ "$(id -u)" -eq 0 ]; then
  for user in pultora-op pultora-op2; do
    id -u "$user" >/dev/null 2>&1 \
      || useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
  done
fi

[ ${#missing[@]} -eq 0 ] && exit 0
export DEBIAN_FRONTEND=noninteractive
# slapd must not create a database or start a system server of its own.
echo "slapd slapd/no_configuration boolean true" | $SUDO debconf-set-selections
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
# A system slapd is never wanted: tests start their own.
if command -v service >/dev/null 2>&1; then $SUDO service slapd stop >/dev/null 2>&1 || true; fi
