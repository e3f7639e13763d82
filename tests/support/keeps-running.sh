# Sourced by the install and package checks.
# keeps_running VIEWER WHAT: the viewer starts offscreen and is still running
# two seconds later; otherwise says "the WHAT viewer did not keep running"
# and fails. Stops it by process id.
keeps_running() {
  QT_QPA_PLATFORM=offscreen "$1" &
  local pid=$!
  sleep 2
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || true
    echo "the $2 viewer did not keep running"
    return 1
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
