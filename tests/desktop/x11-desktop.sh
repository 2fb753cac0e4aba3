# SPDX-License-Identifier: GPL-3.0-or-later
# A desktop of a test's own for the X11 scripts, sourced by them: Xvfb on a display number no
# one else holds and openbox on it. Needs $work (a scratch folder), $server and $wm (empty), and
# the script's fail.
stop_desktop() {
  [ -z "$wm" ] || { kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; }
  [ -z "$server" ] || { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
  wm= server=
}
# start_desktop WIDTH HEIGHT: a server on a display number no one else holds, and openbox on it.
start_desktop() {
  local attempt
  for attempt in 1 2 3; do
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "$1x$2x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    server=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
    openbox >"$work/openbox.log" 2>&1 &
    wm=$!
    # openbox owns the screen's window-manager selection once it manages windows.
    for _ in $(seq 200); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$wm" 2>/dev/null || break
      sleep 0.05
    done
    # On a busy machine openbox has been seen to find no display where Xvfb had just said it
    # listened, and the game after it: another desktop, then.
    echo "openbox did not manage $DISPLAY ($(tail -n 1 "$work/openbox.log")): another desktop" >&2
    stop_desktop
  done
  fail "openbox came up on none of three desktops"
}
