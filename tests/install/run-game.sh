# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the install tests: starts an installed launcher offscreen in a fresh player's home,
# waits until the window's close handler is in place (it takes SIGTERM from then on), closes it
# the way the desktop does and checks that it ended well and quietly.
fail() { echo "FAIL: $*" >&2; exit 1; }

# run_game LAUNCHER HOME
run_game() {
  launcher=$1 home=$2
  mkdir -p "$home"
  # No sound card: ALSA is pointed at a device that does not exist. No locale either, as a
  # session without LANG has none; and "--" ends the options, as a desktop entry may pass it.
  env -u XDG_RUNTIME_DIR -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES HOME="$home" \
    XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=alsa AUDIODEV=no-such-card \
    "$launcher" -- >"$home/out.txt" 2>&1 &
  pid=$!
  for _ in $(seq 1 300); do
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$caught" ] || fail "the game ended before its window was up: $(cat "$home/out.txt")"
    # SIGTERM is signal 15: bit 14 of the caught mask.
    if [ $(( 0x$caught >> 14 & 1 )) -eq 1 ]; then break; fi
    sleep 0.1
  done
  sleep 0.5
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$home/out.txt")"
  if [ -s "$home/out.txt" ]; then fail "a normal start printed: $(cat "$home/out.txt")"; fi
  for f in delvex.lvl delvex.names vorlum.lvl vorlum.names lessons.lvl lessons.names dead.wav drop.wav gold.wav good.wav rise.wav step.wav; do
    [ -f "$home/data/quarrendell/$f" ] || fail "the player's folder lacks $f"
  done
  # The options are written when the window closes: the game really ran in that folder.
  [ -f "$home/data/quarrendell/delvex.dat" ] || fail "no delvex.dat: the window never closed properly"
}

# check_command_line LAUNCHER
check_command_line() {
  launcher=$1
  "$launcher" --version | grep -qx "quarrendell [0-9.]*" || fail "--version"
  "$launcher" --help | grep -q "^Usage: quarrendell" || fail "--help"
  status=0
  "$launcher" --no-such-option >/dev/null 2>"$home/err.txt" || status=$?
  [ "$status" -eq 2 ] || fail "an unknown option exited with $status"
  grep -q "unknown option '--no-such-option'" "$home/err.txt" || fail "the unknown option is not named"
  # After "--" nothing is an option any more, and the game takes no arguments.
  status=0
  "$launcher" -- --help >"$home/out.txt" 2>"$home/err.txt" || status=$?
  [ "$status" -eq 2 ] && [ ! -s "$home/out.txt" ] || fail "-- --help exited with $status: $(cat "$home/out.txt")"
  grep -q "unexpected argument '--help'" "$home/err.txt" || fail "an argument after -- is not named"
}
