#!/usr/bin/env bash
# The viewer read by assistive technology: an Xvfb display, a private
# session bus and the AT-SPI registry on it, the viewer with Qt's bridge,
# and read-tree.py reading and driving it. Everything it starts it stops by
# process id. Skips (77) when the tools are not installed.
#   a11y-test.sh VIEWER [DUMP_FILE]
set -uo pipefail
viewer=$1
dump=${2:-$(mktemp)}
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-daemon xdotool; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
[ -x "$launcher" ] || { echo "no at-spi-bus-launcher: skipped"; exit 77; }
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
  || { echo "no Atspi for Python: skipped"; exit 77; }

work=$(mktemp -d)
pids=()
# The launcher's own bus and the registry are its children: found by parent.
descendants() {
  local p
  for p in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    descendants "$p"
    echo "$p"
  done
}
stop() {
  local all=() p
  for p in "${pids[@]}"; do
    all+=($(descendants "$p") "$p")
  done
  for p in "${all[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${all[@]}"; do
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop EXIT

# Xvfb picks a free display and names it once it takes connections: other
# tests may hold displays of their own at the same time.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -1 "$work/display")

# A session bus of its own that starts no services: the launcher below is
# the one this test stops.
cat >"$work/session.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/session.conf" --nofork --nopidfile \
  --print-address=3 3>"$work/address" 2>"$work/dbus.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/address" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/address")
unset AT_SPI_BUS_ADDRESS

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
  sleep 0.1
done

# Qt 6.4 exposes its tree only when told a screen reader is on, or always
# with this variable; a bare session has no setting that says so.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work/cache \
  "$viewer" >"$work/viewer.log" 2>&1 &
pids+=($!)
viewer_pid=$!

/usr/bin/python3 "$here/read-tree.py" "$dump"
status=$?
if ! kill -0 "$viewer_pid" 2>/dev/null; then
  echo "the viewer ended early:"; cat "$work/viewer.log"; status=1
fi
exit $status
