#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the built game under Xvfb for a while at the default speed and at the fastest, with the
# shell logging the millisecond of every present (QUARRENDELL_PRESENT_LOG), and prints how the
# intervals between frames keep to frameDelay: mean, spread, extremes and drift.
# Usage: tools/frame-pacing.sh [SECONDS] [DISPLAY_NUMBER]   (60 s on the first free display)
# The game must be built (./play or ./test does it); QUARRENDELL_BIN names another binary.
# Needs xvfb and xdotool: tools/install-deps.sh --look.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[[ $seconds =~ ^[0-9]+$ ]] && [ "$seconds" -ge 5 ] || { echo "frame-pacing: SECONDS is a whole number, 5 or more" >&2; exit 2; }
bin=${QUARRENDELL_BIN:-}
if [ -z "$bin" ]; then
  for candidate in "$root/build/quarrendell" "$root/build-test/quarrendell"; do
    [ -x "$candidate" ] && { bin=$candidate; break; }
  done
fi
[ -n "$bin" ] && [ -x "$bin" ] || { echo "frame-pacing: build the game first (./play or ./test)" >&2; exit 1; }
data=$(dirname "$bin")/data
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "frame-pacing: $tool is missing: tools/install-deps.sh --look" >&2; exit 1; }
done

display=${2:-}
if [ -z "$display" ]; then
  display=90
  while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
fi
[[ $display =~ ^[0-9]+$ ]] || { echo "frame-pacing: DISPLAY_NUMBER is a number" >&2; exit 2; }

work=$(mktemp -d /tmp/quarrendell-pacing-XXXXXX)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=:$display
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
fi

# One run: a fresh folder, a new game, the given number of Accelerate presses, then play.
run() {
  local name=$1 faster=$2 folder="$work/$1"
  mkdir -p "$folder"
  cp "$data"/* "$folder"/
  (cd "$folder" && QUARRENDELL_PRESENT_LOG="$work/$name.log" SDL_AUDIODRIVER=dummy exec "$bin" >/dev/null 2>&1) &
  game=$!
  local window
  window=$(xdotool search --sync --onlyvisible --name '^Quarrendell$' | head -n 1)
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+n
  sleep 0.5
  xdotool key Return # the player's name as offered
  sleep 0.3
  for _ in $(seq "$faster"); do xdotool key ctrl+x; done
  xdotool key Right
  sleep "$seconds"
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=""
  report "$name" "$work/$name.log"
}

# Intervals between presents made under one frame delay, the first two seconds left out.
report() {
  awk -v name="$1" '
    NR == 1 { start = $1 }
    $1 - start < 2000 { last = $1; lastDelay = $2; next }
    {
      if ($2 == lastDelay && last != "") {
        d = $1 - last; n++; sum += d; sq += d * d
        if (n == 1 || d < lo) lo = d
        if (n == 1 || d > hi) hi = d
        if (n == 1) first = last
        delay = $2; end = $1
        t[n] = d
      }
      last = $1; lastDelay = $2
    }
    END {
      if (n < 10) { printf "%s: too few frames (%d)\n", name, n; exit 1 }
      mean = sum / n; sd = sqrt(sq / n - mean * mean)
      third = int(n / 3); a = 0; b = 0
      for (i = 1; i <= third; i++) { a += t[i]; b += t[n - third + i] }
      printf "%s: frameDelay %d ms, %d intervals over %.1f s\n", name, delay, n, (end - first) / 1000
      printf "  mean %.3f ms (%+.3f against frameDelay), spread (sd) %.3f ms, min %.3f, max %.3f\n", mean, mean - delay, sd, lo, hi
      printf "  drift: last third minus first third %+.4f ms per frame; behind the clock by %+.1f ms at the end\n", (b - a) / third, (end - first) - n * delay
    }' "$2"
}

run "default speed" 0
run "fastest" 20
