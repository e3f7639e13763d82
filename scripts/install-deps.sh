#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, when any is missing.
set -euo pipefail
# Names in any script draw (the suite also runs on records in several): the
# Noto fonts the Debian package recommends, fonts-noto-core for every script
# but Chinese, Japanese and Korean, which fonts-noto-cjk holds.
packages=(build-essential cmake ninja-build qt6-base-dev fontconfig fonts-dejavu-core
          fonts-noto-core fonts-noto-cjk
          libgtest-dev libgmock-dev libbenchmark-dev libicu-dev xvfb xauth poppler-utils
          xdotool imagemagick desktop-file-utils appstream python3
          cups printer-driver-cups-pdf lintian
          at-spi2-core dbus-daemon dbus-bin procps python3-gi gir1.2-atspi-2.0)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
