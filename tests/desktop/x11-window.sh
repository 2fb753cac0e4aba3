#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's window on a real window manager: openbox on Xvfb frames it with a title bar and
# borders, as a player's desktop does. Four starts and quits keep the frame in one place wholly
# on the screen, two fullscreen round trips return to it, a saved place off the screen comes back
# wholly on it, and on a 1280 x 1024 screen at twice the scale the frame stays on the screen.
# Usage: x11-window.sh <build folder>; exits 77 (skipped) where Xvfb or openbox is missing.
set -euo pipefail
build=$(cd "$1" && pwd)
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/install-deps.sh --test)"; exit 77; }
done
fail() {
  echo "FAIL: $*" >&2
  # Whether the desktop itself went away under the test, and what the server said.
  [ -z "${server:-}" ] || kill -0 "$server" 2>/dev/null || echo "Xvfb had ended: $(tail -n 5 "$work/xvfb.log")" >&2
  [ -z "${wm:-}" ] || kill -0 "$wm" 2>/dev/null || echo "openbox had ended: $(tail -n 5 "$work/openbox.log")" >&2
  exit 1
}
work=$(mktemp -d /tmp/quarrendell-x11-XXXXXX)
server=
wm=
trap 'stop_desktop; rm -rf "$work"' EXIT

. "$(dirname "$0")/x11-desktop.sh"

game=
window=
# start_game FOLDER [ENV...]: starts the game there and waits until openbox has framed its window;
# the window manager and the game may still be moving it.
start_game() {
  local folder=$1
  shift
  (cd "$folder" && exec env QT_QPA_PLATFORM=xcb "$@" SDL_AUDIODRIVER=dummy "$build/quarrendell" >>"$folder/out.txt" 2>&1) &
  game=$!
  window=
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid "$game" --name '^Quarrendell$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '=' && break
    kill -0 "$game" 2>/dev/null || fail "the game ended before its window was up: $(cat "$folder/out.txt")"
    sleep 0.05
  done
  [ -n "$window" ] || fail "no window appeared"
}
quit_game() {
  kill -TERM "$game"
  wait "$game" || fail "the game ended with status $?"
}

# frame: the frame's left, top, width and height in screen pixels, title bar and borders included.
frame() {
  local info ext
  info=$(xwininfo -id "$window")
  ext=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r l r t b <<<"$ext"
  awk -v l="$l" -v r="$r" -v t="$t" -v b="$b" '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 }
    END { print x - l, y - t, w + l + r, h + t + b }' <<<"$info"
}
# on_screen WIDTH HEIGHT LEFT TOP FRAMEWIDTH FRAMEHEIGHT
on_screen() { [ "$3" -ge 0 ] && [ "$4" -ge 0 ] && [ $(($3 + $5)) -le "$1" ] && [ $(($4 + $6)) -le "$2" ]; }
# until WHAT COMMAND...: runs COMMAND until it succeeds, for at most 20 s, then fails saying WHAT
# and where the frame was last seen ($now, which the conditions below set).
until_true() {
  local end=$((${EPOCHREALTIME/./} + 20000000)) what=$1
  shift
  now=
  until "$@"; do
    [ "${EPOCHREALTIME/./}" -lt "$end" ] || fail "$what (the frame at $now)"
    kill -0 "$game" 2>/dev/null || fail "the game ended: $what"
    sleep 0.05
  done
}
# The frame is where it was a moment before: the window manager and the game are done with it.
frame_still() {
  local before
  before=$(frame)
  sleep 0.2
  now=$(frame)
  [ "$now" = "$before" ]
}
frame_at() { now=$(frame); [ "$now" = "$1" ]; }
frame_on_screen() { now=$(frame); on_screen "$1" "$2" $now; }
frame_on_screen_still() { frame_still && on_screen "$1" "$2" $now; }
frame_fullscreen() { now=$(frame); read -r _ _ width _ <<<"$now"; [ "$width" -ge 1920 ]; }
# The top and left edges kept in delvex.dat, as "left top".
saved_place() { echo "$(sed -n 5p "$1/delvex.dat") $(sed -n 4p "$1/delvex.dat")"; }
new_folder() {
  local folder
  folder=$(mktemp -d "$work/player-XXXXXX")
  cp "$build"/data/* "$folder/"
  echo "$folder"
}

start_desktop 1920 1080

# Four starts and quits in one folder: the frame stays where the first start put it.
folder=$(new_folder)
first=
for start in 1 2 3 4; do
  start_game "$folder"
  if [ -z "$first" ]; then
    until_true "start 1: the frame did not come to rest" frame_still
  else
    until_true "start $start: the frame did not come back to $first" frame_at "$first"
  fi
  read -r left top width height <<<"$now"
  on_screen 1920 1080 $now || fail "start $start: the frame $now is not wholly on the screen"
  [ -z "$first" ] || [ "$now" = "$first" ] || fail "start $start: the frame moved from $first to $now"
  first=${first:-$now}
  quit_game
  [ "$(saved_place "$folder")" = "$left $top" ] || fail "start $start: delvex.dat keeps $(saved_place "$folder"), the frame was at $left $top"
done
echo "four starts: the frame stays at $first"

# Two fullscreen round trips return the frame to its place.
start_game "$folder"
until_true "the frame did not come to rest" frame_still
before=$now
for trip in 1 2; do
  xdotool key --window "$window" F11
  until_true "trip $trip: F11 did not make the window fullscreen" frame_fullscreen
  xdotool key --window "$window" F11
  back=${EPOCHREALTIME/./}
  until_true "trip $trip: the frame did not come back to $before" frame_at "$before"
  # The game looks at the frame a few times after fullscreen ends: it stays.
  while [ "${EPOCHREALTIME/./}" -lt $((back + 800000)) ]; do
    frame_at "$before" || fail "trip $trip: the frame came back to $before, then went to $now"
    sleep 0.05
  done
done
quit_game
[ "$(saved_place "$folder")" = "$(cut -d' ' -f1,2 <<<"$before")" ] || fail "after fullscreen delvex.dat keeps $(saved_place "$folder")"
echo "two fullscreen round trips: the frame is back at $before"

# A place off every screen, or half off it, comes back wholly on it.
for place in "5000 4000" "-3000 200" "1800 1000" "100 -15"; do
  read -r left top <<<"$place"
  sed -i "4s/.*/$top/; 5s/.*/$left/" "$folder/delvex.dat"
  start_game "$folder"
  until_true "saved at $place: the frame is not wholly on the screen" frame_on_screen 1920 1080
  read -r left top _ <<<"$now"
  quit_game
  # Where it was measured is where it stayed.
  [ "$(saved_place "$folder")" = "$left $top" ] || fail "saved at $place: delvex.dat keeps $(saved_place "$folder"), the frame was at $left $top"
done
echo "places off the screen: the frame comes back on it"
stop_desktop

# Twice the scale on 1280 x 1024: 640 x 512 of Qt's pixels, where the default place with its
# borders would end past the right edge.
start_desktop 1280 1024
folder=$(new_folder)
for start in 1 2; do
  start_game "$folder" QT_SCALE_FACTOR=2
  # delvex.dat keeps Qt's pixels here, half the screen's: the frame is watched at rest instead.
  until_true "at twice the scale the frame is not wholly on the 1280 x 1024 screen" frame_on_screen_still 1280 1024
  quit_game
done
echo "twice the scale: the frame $now is on the screen"
for f in "$work"/player-*/out.txt; do
  [ ! -s "$f" ] || fail "the game printed: $(cat "$f")"
done
