#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and `make run` need;
# with the argument `package`, those that build and check the Debian package
# (`make deb`, tests/package/) as well.
# A quick no-op when everything is already there.
set -euo pipefail

packages=(
  qt6-base-dev qt6-qpa-plugins libhidapi-dev libudev-dev libxtst-dev libx11-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev cmake ninja-build pkg-config g++ clang clang-format
  fonts-arphic-uming fonts-wqy-microhei xvfb xauth xdotool x11-utils x11-apps
  xinput imagemagick trayer dbus hyperfine python3 at-spi2-core python3-pyatspi python3-gi
  libwayland-dev libwayland-bin libxkbcommon-dev qt6-wayland dbus-daemon util-linux openbox sway foot grim jq
  locales
)
if [ "${1-}" = package ]; then
  # dpkg-shlibdeps, dpkg-gencontrol, dpkg-deb; lintian; setpriv for the
  # package check's unprivileged user (util-linux) and man for its pages.
  packages+=(dpkg-dev lintian util-linux man-db)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
