#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there:
# exactly the expected files, a launcher and a software-centre description
# that validate, and a viewer that starts from the installed place.
#   check-install.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../support/keeps-running.sh"
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.tarnwick.TarnwickMap
expected=(
  bin/tarnwick-map
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/doc/tarnwick-map/copyright
  share/doc/tarnwick-map/changelog.Debian.gz
  share/man/man1/tarnwick-map.1.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
got=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$got" != "$want" ]; then
  echo "installed files differ from the expected ones:"
  diff <(echo "$want") <(echo "$got") || true
  exit 1
fi

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

# Each PNG is the size its folder says.
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || { echo "$png is $dims"; exit 1; }
done

# The installed viewer starts and keeps running until it is closed.
keeps_running "$prefix/bin/tarnwick-map" installed || exit 1
echo "install into a temporary prefix: ${#expected[@]} files, all valid"
