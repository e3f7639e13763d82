#!/usr/bin/env bash
# Builds the Debian package from a release tree and checks it: lintian finds
# no error, the files land where Debian and the desktop look for them, and
# the dependencies found by dpkg-shlibdeps name Qt 6.
#   check-package.sh RELEASE_BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../support/keeps-running.sh"
build=$(cd "$1" && pwd)
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ "$type" != Release ]; then
  echo "$build is a $type tree; the package is built from a release tree"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" -j2 --target tarnwick-map >/dev/null
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
debs=("$work"/out/tarnwick-map_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one .deb, got: ${debs[*]}"; exit 1; }
deb=${debs[0]}
echo "built $(basename "$deb")"

# Errors fail; warnings are printed for the reader (the kept ones are listed
# in the README's Install section).
lintian --tag-display-limit 0 "$deb" | tee "$work/lintian.txt"
if grep -q '^E:' "$work/lintian.txt"; then
  echo "lintian reports errors"
  exit 1
fi

info=$(dpkg-deb -I "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
echo "Depends: $depends"
for field in "Package: tarnwick-map" "Section: education" "Maintainer: " "Description: "; do
  grep -q "^ $field" <<<"$info" || { echo "control has no '$field'"; exit 1; }
done
# Fonts for every script the records may hold come with it.
recommends=$(sed -n 's/^ Recommends: //p' <<<"$info")
for fonts in fonts-noto-core fonts-noto-cjk; do
  grep -Eq "(^|, )$fonts( |,|$)" <<<"$recommends" || { echo "Recommends lacks $fonts"; exit 1; }
done
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libc6; do
  grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || { echo "Depends lacks $lib"; exit 1; }
done

root="$work/root"
dpkg -x "$deb" "$root"
id=org.tarnwick.TarnwickMap
expected=(
  usr/bin/tarnwick-map
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/doc/tarnwick-map/copyright
  usr/share/doc/tarnwick-map/changelog.Debian.gz
  usr/share/man/man1/tarnwick-map.1.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
got=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$got" != "$want" ]; then
  echo "packaged files differ from the expected ones:"
  diff <(echo "$want") <(echo "$got") || true
  exit 1
fi
# The launcher starts the packaged program by name, from /usr/bin.
grep -qx "Exec=tarnwick-map" "$root/usr/share/applications/$id.desktop"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
# The binary is stripped and the changelog's latest entry is this version.
if readelf -S "$root/usr/bin/tarnwick-map" | grep -q '\.symtab'; then echo "binary not stripped"; exit 1; fi
version=$(sed -n 's/^ Version: //p' <<<"$info")
zcat "$root/usr/share/doc/tarnwick-map/changelog.Debian.gz" | head -1 | grep -q "^tarnwick-map ($version) " \
  || { echo "changelog does not start with version $version"; exit 1; }

# The unpacked viewer starts and keeps running.
keeps_running "$root/usr/bin/tarnwick-map" packaged || exit 1
echo "package: ${#expected[@]} files, lintian without errors, Depends on Qt 6"
