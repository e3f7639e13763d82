#!/usr/bin/env bash
# Starts the viewer on its own Xvfb display, runs an optional xdotool script
# against it, takes a screenshot and stops both by process id.
#   tools/screenshot.sh OUT.png [--size 1920x1080] [--wait S] [--xdo "cmds"] [-- viewer args]
set -euo pipefail
out=$1; shift
size=1920x1080; wait=3; xdo=""
viewer=${TW_VIEWER:-build/release/app/tarnwick-map}
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2;;
    --wait) wait=$2; shift 2;;
    --xdo) xdo=$2; shift 2;;
    --) shift; break;;
    *) echo "unknown option $1" >&2; exit 2;;
  esac
done
# Xvfb picks a free display and names it once it takes connections.
named=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$named" >/dev/null 2>&1 &
xvfb=$!
viewer_pid=""
trap 'kill $viewer_pid 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -f "$named"' EXIT
for _ in $(seq 300); do [ -s "$named" ] && break; sleep 0.1; done
[ -s "$named" ] || { echo "Xvfb did not start" >&2; exit 1; }
display=:$(head -1 "$named")
DISPLAY=$display QT_QPA_PLATFORM=xcb "$viewer" "$@" &
viewer_pid=$!
sleep "$wait"
if [ -n "$xdo" ]; then
  DISPLAY=$display bash -c "$xdo"
fi
DISPLAY=$display import -window root "$out"
echo "wrote $out"
