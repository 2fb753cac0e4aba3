#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game as a Wayland client of a real compositor: weston, headless, drawing with pixman. The
# play field at rest reaches the screen opaque black, the game prints nothing, a second start in
# the folder ends quietly, and the Qt shell tests run again through the compositor.
# Usage: wayland.sh <build folder>; exits 77 (skipped) where weston or Qt's Wayland plugin is
# missing or weston cannot start.
set -euo pipefail
build=$(cd "$1" && pwd)
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in weston weston-screenshooter; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (tools/install-deps.sh --test)"
done
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  skip "Qt's Wayland plugin is not installed (qt6-wayland; tools/install-deps.sh --test)"

work=$(mktemp -d /tmp/quarrendell-wayland-XXXXXX)
run="$work/run"
mkdir -m 700 "$run"
compositor=
game=
finish() {
  [ -z "$game" ] || { kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; }
  [ -z "$compositor" ] || { kill "$compositor" 2>/dev/null || true; wait "$compositor" 2>/dev/null || true; }
  rm -rf "$work"
}
trap finish EXIT
export XDG_RUNTIME_DIR="$run" WAYLAND_DISPLAY=wayland-quarrendell
# --debug lets weston-screenshooter take the output's pixels.
weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --width=1024 --height=768 \
  --idle-time=0 --debug >"$work/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
  [ -S "$run/$WAYLAND_DISPLAY" ] && break
  kill -0 "$compositor" 2>/dev/null || break
  sleep 0.05
done
[ -S "$run/$WAYLAND_DISPLAY" ] || skip "weston did not start: $(tail -n 3 "$work/weston.log")"
# The shell's desktop is up once it has drawn its panel; give it that moment.
sleep 1

folder="$work/player"
mkdir "$folder"
cp "$build"/data/* "$folder/"
# start_game: the game on Wayland in the player's folder; waits until it takes SIGTERM.
start_game() {
  (cd "$folder" && exec env QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy "$build/quarrendell" "$@") \
    >>"$folder/out.txt" 2>&1 &
  game=$!
  for _ in $(seq 300); do
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$game/status" 2>/dev/null || true)
    [ -n "$caught" ] || fail "the game ended before its window was up: $(cat "$folder/out.txt")"
    [ $(( 0x$caught >> 14 & 1 )) -eq 1 ] && break
    sleep 0.05
  done
}

# The very first start opens How to play over the field; the field at rest is the next start's.
start_game
sleep 1
kill -TERM "$game"
wait "$game" || fail "the first start ended with status $?"
game=
[ -f "$folder/delvex.dat" ] || fail "no delvex.dat after the first start: its window never closed properly"
start_game
sleep 1.5
(cd "$work" && weston-screenshooter) || fail "weston-screenshooter took no picture"
shot=$(ls "$work"/wayland-screenshot-*.png)
read -r _ black _ seethrough _ row _ width _ height _ <<<"$("$build/shotpixels" "$shot")"
echo "screenshot ${width}x$height: $black opaque black pixels, the longest row $row, $seethrough not opaque"
[ "$seethrough" -eq 0 ] || fail "$seethrough pixels of the screen are not opaque"
# The play field at rest is 480 x 440 black pixels, each with the alpha of an opaque one; a field
# handed over with alpha 0 shows whatever the compositor blends it with.
[ "$row" -ge 480 ] && [ "$black" -ge $((480 * 440)) ] ||
  fail "the play field is not opaque black on the screen ($black black pixels, longest row $row)"

# A second start in the same folder hands over to the first and ends, quietly.
status=0
(cd "$folder" && QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy timeout 20 "$build/quarrendell") \
  >"$work/second.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "a second start ended with status $status: $(cat "$work/second.txt")"
[ ! -s "$work/second.txt" ] || fail "a second start printed: $(cat "$work/second.txt")"
kill -0 "$game" || fail "the first game ended when the second started"

kill -TERM "$game"
status=0
wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
[ ! -s "$folder/out.txt" ] || fail "the game printed on Wayland: $(cat "$folder/out.txt")"
[ -f "$folder/delvex.dat" ] || fail "no delvex.dat: the window never closed properly"
echo "the game on Wayland: opaque, quiet, one copy per folder"

# The Qt shell tests through the compositor: keys, menus, dialogs and the loop of the real
# window. Weston headless has no keyboard; Qt's Wayland text input would need one.
if [ -x "$build/test_shell" ]; then
  (cd "$work" && QT_QPA_PLATFORM=wayland QT_IM_MODULE=none SDL_AUDIODRIVER=dummy "$build/test_shell" \
     --gtest_brief=1) || fail "the Qt shell tests failed on Wayland"
fi
