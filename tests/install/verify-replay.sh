#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# quarrendell --verify-replay on replays the build made: one that plays as recorded, one whose
# commands were changed, one damaged; what it prints and its exit status.
# Usage: verify-replay.sh BUILD_DIR
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
game=$1/quarrendell
seeds=$1/fuzz-seeds/replayfile
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

status=0
"$game" --verify-replay "$seeds/level-won" >"$out/ok.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "a replay as recorded: status $status: $(cat "$out/ok.txt")"
for line in "map file: delvex.lvl" "levels reached: 2" "lives: 0" "the game ends as recorded"; do
  grep -qx "$line" "$out/ok.txt" || fail "no line '$line' in: $(cat "$out/ok.txt")"
done
grep -q "^score: [0-9]*$" "$out/ok.txt" || fail "no score in: $(cat "$out/ok.txt")"
grep -q "^ticks: [1-9][0-9]*$" "$out/ok.txt" || fail "no ticks in: $(cat "$out/ok.txt")"

status=0
"$game" --verify-replay "$seeds/departs" >"$out/departs.txt" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a replay that departs: status $status: $(cat "$out/departs.txt")"
grep -q "^the game departs from its record by tick [0-9]" "$out/departs.txt" || fail "departs: $(cat "$out/departs.txt")"

status=0
"$game" --verify-replay "$seeds/a-byte-changed" >"$out/damaged.txt" 2>"$out/damaged.err" || status=$?
[ "$status" -eq 2 ] || fail "a damaged replay: status $status"
[ -s "$out/damaged.txt" ] && fail "a damaged replay printed a result: $(cat "$out/damaged.txt")"
grep -q "is damaged$" "$out/damaged.err" || fail "damaged: $(cat "$out/damaged.err")"
echo ok
