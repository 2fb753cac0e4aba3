#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A game played with keys of the player's through the real window on openbox and Xvfb: with
# D for "Run right", Z for "Dig" and P for "Pause" in quarrendell.cfg, the old keys do nothing
# and the new ones play. What the window shows is compared before and after each key: a level
# waiting and a paused game show the same picture until a key of theirs goes on.
# Usage: x11-remapped-keys.sh <build folder>; exits 77 (skipped) where a tool is missing.
set -euo pipefail
build=$(cd "$1" && pwd)
for tool in Xvfb openbox xdotool xprop import compare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/install-deps.sh --test)"; exit 77; }
done
fail() {
  echo "FAIL: $*" >&2
  [ -z "${QUARRENDELL_KEYS_SHOTS:-}" ] || cp "$work"/*.png "$QUARRENDELL_KEYS_SHOTS"/ 2>/dev/null || true
  exit 1
}
work=$(mktemp -d /tmp/quarrendell-keys-XXXXXX)
server= wm= game=
cleanup() {
  [ -z "$game" ] || { kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; }
  [ -z "$wm" ] || { kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; }
  [ -z "$server" ] || { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done

folder="$work/player"
mkdir "$folder"
cp "$build"/data/* "$folder/"
printf 'scale=1\nkey.right=D\nkey.dig=Z\nkey.pause=P\n' >"$folder/quarrendell.cfg"
(cd "$folder" && exec env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$build/quarrendell" >"$folder/out.txt" 2>&1) &
game=$!
window=
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --pid "$game" --name '^Quarrendell$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '=' && break
  kill -0 "$game" 2>/dev/null || fail "the game ended before its window was up: $(cat "$folder/out.txt")"
  sleep 0.05
done
[ -n "$window" ] || fail "no window appeared"
sleep 0.8
# Keys as a keyboard gives them, to the window that has the focus.
xdotool windowactivate --sync "$window" 2>/dev/null || true
# The first start opens How to play by itself: Return closes it.
xdotool key Return
sleep 0.5

# shot NAME: what the window shows now, as $work/NAME.png.
shot() { import -window "$window" "$work/$1.png"; }
differ() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" != "0" ]; }
key() { xdotool key "$@"; sleep 0.6; }

key ctrl+n
key Return
shot ready
key Right
shot waiting
differ ready waiting && fail "the Right arrow, no longer a key of the game's, started the level"
key d
shot moving
differ waiting moving || fail "D, the key for Run right, did not start the level"
key Escape
key p
shot paused
key space
shot still
differ paused still && fail "Space, no longer the key for Dig, went on from the pause"
key z
shot going
differ still going || fail "Z, the key for Dig, did not go on from the pause"
[ -z "${QUARRENDELL_KEYS_SHOTS:-}" ] || cp "$work"/*.png "$QUARRENDELL_KEYS_SHOTS"/
echo "D started the level and Z went on from the pause that P made; Right and Space did nothing"

xdotool key ctrl+q
wait "$game" || fail "the game ended with status $?"
game=
grep -qx 'key.dig=Z' "$folder/quarrendell.cfg" || fail "quarrendell.cfg lost the keys: $(cat "$folder/quarrendell.cfg")"
echo "quarrendell.cfg keeps the keys"
