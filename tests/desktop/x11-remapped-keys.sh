#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A game played with keys of the player's through the real window on openbox and Xvfb: with
# D for "Run right", Z for "Dig" and P for "Pause" in quarrendell.cfg, the old keys do nothing
# and the new ones play. What the window shows is compared before and after each key: a level
# waiting and a paused game show the same picture until a key of theirs goes on.
# Usage: x11-remapped-keys.sh <build folder>; exits 77 (skipped) where a tool is missing.
set -euo pipefail
build=$(cd "$1" && pwd)
for tool in Xvfb openbox xdotool xprop import compare convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/install-deps.sh --test)"; exit 77; }
done
fail() {
  echo "FAIL: $*" >&2
  # Whether the desktop itself went away under the test, and what the server said.
  [ -z "${server:-}" ] || kill -0 "$server" 2>/dev/null || echo "Xvfb had ended: $(tail -n 5 "$work/xvfb.log")" >&2
  [ -z "${wm:-}" ] || kill -0 "$wm" 2>/dev/null || echo "openbox had ended: $(tail -n 5 "$work/openbox.log")" >&2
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

. "$(dirname "$0")/x11-desktop.sh"
start_desktop 1280 1024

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

# until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; fails saying WHAT did not happen
# when SECONDS have passed first.
until_true() {
  local end=$((${EPOCHREALTIME/./} + $1 * 1000000)) what=$2
  shift 2
  until "$@"; do
    [ "${EPOCHREALTIME/./}" -lt "$end" ] || fail "$what"
    kill -0 "$game" 2>/dev/null || fail "the game ended: $(cat "$folder/out.txt")"
    sleep 0.05
  done
}
active() { [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$1" ]; }
others() { xdotool search --onlyvisible --pid "$game" 2>/dev/null | grep -vx "$window" || true; }
# A window of the game's over the main one has the focus, as a dialog of its own takes it.
dialog_active() {
  local on
  on=$(xdotool getactivewindow 2>/dev/null || true)
  [ -n "$on" ] && [ "$on" != "$window" ] && others | grep -qx "$on"
}
# The game's dialogs are gone and the main window has the focus again.
main_alone() { [ -z "$(others)" ] && active "$window"; }

# shot NAME: what the window shows now, as $work/NAME.png.
shot() { import -window "$window" "$work/$1.png"; }
differ() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" != "0" ]; }
# shot_other_than REF NAME: a shot NAME taken now that differs from REF.
shot_other_than() { shot "$2" && differ "$1" "$2"; }
# The band of the status text above the score line, where the pause says so.
band() { convert "$work/$1.png" -gravity SouthWest -crop 480x20+0+20 +repage "$work/$1-band.png"; }
# shot_paused NAME: a shot NAME taken now whose band above the score line is not that of ready.
shot_paused() { shot "$1" && band "$1" && differ ready-band "$1-band"; }
# settled NAME: two shots in a row are the same, the second one NAME.
settled() { shot "$1-before" && shot "$1" && ! differ "$1-before" "$1"; }
# unchanged_after KEY REF NAME: every shot for 0.6 s after KEY, longer than a key of the game's
# takes to show, is REF; NAME is the last of them.
unchanged_after() {
  local end=$((${EPOCHREALTIME/./} + 600000))
  xdotool key "$1"
  while true; do
    shot "$3"
    differ "$2" "$3" && return 1
    [ "${EPOCHREALTIME/./}" -lt "$end" ] || return 0
  done
}

# Keys as a keyboard gives them, to the window that has the focus. The first start opens How to
# play by itself and gives it the focus: Return closes it.
until_true 20 "How to play did not come up with the focus" dialog_active
xdotool key Return
until_true 20 "Return did not close How to play" main_alone
shot blank
xdotool key ctrl+n
until_true 20 "Ctrl+N did not ask for the player's name" dialog_active
xdotool key Return
until_true 20 "Return did not close the name dialog" main_alone
until_true 20 "no level came up after the name" shot_other_than blank ready-first
until_true 20 "the level did not settle" settled ready
band ready

unchanged_after Right ready waiting ||
  fail "the Right arrow, no longer a key of the game's, started the level"
xdotool key d
until_true 20 "D, the key for Run right, did not start the level" shot_other_than waiting moving
xdotool key p
until_true 20 "P, the key for Pause, did not pause the game" shot_paused paused
unchanged_after space paused still ||
  fail "Space, no longer the key for Dig, went on from the pause"
xdotool key z
until_true 20 "Z, the key for Dig, did not go on from the pause" shot_other_than still going
[ -z "${QUARRENDELL_KEYS_SHOTS:-}" ] || cp "$work"/*.png "$QUARRENDELL_KEYS_SHOTS"/
echo "D started the level and Z went on from the pause that P made; Right and Space did nothing"

xdotool key ctrl+q
wait "$game" || fail "the game ended with status $?"
game=
grep -qx 'key.dig=Z' "$folder/quarrendell.cfg" || fail "quarrendell.cfg lost the keys: $(cat "$folder/quarrendell.cfg")"
echo "quarrendell.cfg keeps the keys"
