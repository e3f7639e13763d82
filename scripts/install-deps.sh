#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, when any is missing.
set -euo pipefail
# fonts-droid-fallback draws Chinese and Japanese names and fonts-nanum Korean
# ones (the suite also runs on records in those scripts); DejaVu has Greek,
# Cyrillic, Hebrew, Arabic.
packages=(build-essential cmake ninja-build qt6-base-dev fontconfig fonts-dejavu-core
          fonts-droid-fallback fonts-nanum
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
