#!/usr/bin/env bash
# End to end on a real X server: the viewer started with a person number
# circles that person's grave in the middle of the map; resting the pointer
# there and clicking offers the stone's people, Enter adds them; Ctrl+F and
# another person's name with Enter centres that grave; Ctrl+Q ends the
# program with status 0. The caption, the person and the name come from
# PICKS (tarnwick_e2e_picks, built from the same records as the viewer).
#   tests/e2e/e2e.sh VIEWER PICKS [SCREENSHOT.png]
set -euo pipefail
viewer=$1
picks=$2
shot=${3:-$(mktemp --suffix=.png)}
mapfile -t picked < <("$picks")
[ "${#picked[@]}" -eq 3 ] || { echo "e2e: $picks told ${#picked[@]} lines, not 3" >&2; exit 1; }
title=${picked[0]}
person=${picked[1]}
typed=${picked[2]}
# xdotool search takes a regular expression.
title_re=$(printf '%s' "$title" | sed 's/[][\\.*^$()+?{}|]/\\&/g')

# Xvfb picks a free display and names it once it takes connections: other
# tests may hold displays of their own at the same time.
named=$(mktemp)
# Settings of its own: a folder this user opened before would open at start.
config=$(mktemp -d)
export XDG_CONFIG_HOME=$config
export XDG_CACHE_HOME=$config/cache
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
xvfb=$!
viewer_pid=""
cleanup() {
  [ -n "$viewer_pid" ] && kill "$viewer_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -f "$named"
  rm -rf "$config"
}
trap cleanup EXIT
for _ in $(seq 300); do [ -s "$named" ] && break; sleep 0.1; done
[ -s "$named" ] || { echo "e2e: Xvfb did not start" >&2; exit 1; }
display=:$(head -1 "$named")
export DISPLAY=$display

fail() { echo "e2e: $*" >&2; exit 1; }

QT_QPA_PLATFORM=xcb "$viewer" "$person" &
viewer_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title_re\$" | head -1) ||
  fail "no window titled '$title' appeared"
[ "$(xdotool getwindowname "$window")" = "$title" ] || fail "the window's title is wrong"
sleep 1.5

# The grave: the yellow right of the left column (one person is listed, so
# one disc); its box's centre and its pixel count.
yellow_centre() {
  local region=1600x1080+320+0
  local box count
  box=$(convert "$1" -crop $region +repage -fill black +opaque "#FFFF00" -trim \
        -format "%w %h %X %Y" info:)
  count=$(convert "$1" -crop $region +repage -fill black +opaque "#FFFF00" \
          -fill white -opaque "#FFFF00" -format "%[fx:round(mean*w*h)]" info:)
  read -r w h x y <<<"$box"
  [ "$count" -gt 50 ] || return 1
  echo "$((320 + x + w / 2)) $((y + h / 2)) $count $w"
}
import -window root "$shot"
read -r gx gy count gw < <(yellow_centre "$shot") || fail "no highlighted grave on the map"
echo "e2e: grave circled at $gx,$gy ($count yellow pixels)"

# Rest on the grave, click, and add its people with Enter.
xdotool mousemove "$((gx - 3))" "$gy"; sleep 0.1; xdotool mousemove "$gx" "$gy"; sleep 0.8
xdotool click 1; sleep 0.8
dialog=$(timeout 5 xdotool search --sync --onlyvisible --name "^People Information\$" | head -1) ||
  fail "the stone dialog did not open"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Return; sleep 0.8
xdotool search --onlyvisible --name "^People Information\$" >/dev/null 2>&1 &&
  fail "the stone dialog stayed open"

xdotool mousemove 5 1075; sleep 0.5
import -window root "$shot"
read -r gx2 gy2 count2 _ < <(yellow_centre "$shot") || fail "the grave lost its highlight"
[ "$count2" -gt 50 ] || fail "the grave lost its highlight"
# The people list's first row is the selected person, in yellow: down the
# list's middle from below the menu bar, the first pixel of the list (white
# ground or a yellow row) is yellow.
row=$(convert "$shot" -crop 1x260+150+20 +repage txt:- | grep -o '#[0-9A-F]\{6\}' |
      grep -m1 -x -e '#FFFFFF' -e '#FFFF00' || true)
[ "$row" = "#FFFF00" ] || fail "the people list's first row is ${row:-not found}, not the selected yellow"
echo "e2e: after Add To List the grave and the list row are yellow; screenshot $shot"

# Find: Ctrl+F, two words, Enter. That person becomes the selection alone,
# the grave yellow where the first grave was centred (within a stone's size:
# the centring takes a stone's corner).
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key ctrl+f; sleep 0.3
xdotool type --delay 40 "$typed"; sleep 0.3
xdotool key Return; sleep 0.8
import -window root "$shot"
read -r fx fy fcount fw < <(yellow_centre "$shot") || fail "no grave yellow after the find"
# The centring takes a stone's corner, and a grave's circle is at least twice
# as far across as that corner lies from its centre: each circle's centre is
# within a quarter of its width of the middle (15 pixels at the least).
near=$(((gw + fw) / 4 + 2 > 15 ? (gw + fw) / 4 + 2 : 15))
dx=$((fx - gx)); dy=$((fy - gy))
[ "${dx#-}" -le "$near" ] && [ "${dy#-}" -le "$near" ] ||
  fail "the found grave is at $fx,$fy, not in the middle at $gx,$gy"
echo "e2e: Ctrl+F '$typed' Enter: the grave is yellow in the middle ($fcount yellow pixels)"

xdotool key ctrl+q
for _ in $(seq 100); do kill -0 "$viewer_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$viewer_pid" 2>/dev/null && fail "the viewer did not end after Ctrl+Q"
status=0; wait "$viewer_pid" || status=$?
viewer_pid=""
[ "$status" -eq 0 ] || fail "the viewer ended with status $status"
echo "e2e: the viewer ended with status 0"
echo "1 passed, 0 failed"
