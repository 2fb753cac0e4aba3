#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a command on the current X display, prints the milliseconds until it maps its first
# window titled Quarrendell, then closes it as the desktop would and waits for it to end.
# Usage: DISPLAY=:N tools/first-window.sh COMMAND [ARG ...]
set -euo pipefail
start=$(date +%s%N)
"$@" &
pid=$!
until xdotool search --onlyvisible --name '^Quarrendell$' >/dev/null 2>&1; do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "first-window: the command ended before it showed a window" >&2
    exit 1
  fi
  sleep 0.005
done
echo $(( ($(date +%s%N) - start) / 1000000 ))
kill -TERM "$pid"
wait "$pid" || true
