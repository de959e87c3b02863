#!/usr/bin/env bash
# Screenshots of the main window and the print preview, each active and
# inactive, taken under a private X server with openbox from a copy of the
# program's folder (default build/app). Needs Xvfb, openbox, xdotool,
# x11-utils (xwininfo) and imagemagick (import).
#   docs/screenshots/take.sh [APP_DIR]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
APP=$(cd "${1:-$HERE/../../build/app}" && pwd)
DISPLAY_NUM=:$((70 + RANDOM % 20))
WORK=$(mktemp -d)
RUNTIME=$(mktemp -d)
chmod 700 "$RUNTIME"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK" "$RUNTIME"
}
trap cleanup EXIT

setsid Xvfb "$DISPLAY_NUM" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
export DISPLAY=$DISPLAY_NUM XDG_RUNTIME_DIR=$RUNTIME
setsid openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
cp -r "$APP/." "$WORK/"
(cd "$WORK" && exec setsid ./savorin >/dev/null 2>&1) &
pids+=($!)

find_window() {
  for _ in $(seq 300); do
    local w
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [ -n "$w" ]; then echo "$w"; return; fi
    sleep 0.02
  done
  echo "no window $1" >&2
  exit 1
}
shoot() {  # WINDOW FILE
  local info x y w h
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/{print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/{print $4}' <<<"$info")
  w=$(awk '/Width:/{print $2}' <<<"$info")
  h=$(awk '/Height:/{print $2}' <<<"$info")
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
}
park() { xdotool mousemove 1270 790; sleep 0.3; }

main_window=$(find_window '^Savorin v0.10$')
xdotool windowmove "$main_window" 10 10
sleep 0.3
# The first recipe of the first category, chosen in the tree by keyboard.
xdotool mousemove --window "$main_window" 90 420 click 1
sleep 0.2
xdotool key Home Right Down Right Down
sleep 0.4
park
shoot "$main_window" "$HERE/main-active.png"

# Print: the preview opens and takes the activation.
xdotool mousemove --window "$main_window" $(((2800 + 2520 + 855 / 2) / 15)) \
  $(((436 + 60 + 375 / 2) / 15)) click 1
preview=$(find_window '^Print \[')
xdotool windowmove "$preview" 690 60
sleep 0.4
park
shoot "$main_window" "$HERE/main-inactive.png"
shoot "$preview" "$HERE/preview-active.png"

# A click on the main window's title gives the activation back.
xdotool mousemove --window "$main_window" 300 14 click 1
sleep 0.5
park
shoot "$preview" "$HERE/preview-inactive.png"
echo "screenshots in $HERE"
