#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, has lintian check it, unpacks it into a scratch root and starts the
# game from there. Usage: debian-package.sh <build folder>
set -eu
. "$(dirname "$0")/run-game.sh"
build=$1
root=$(mktemp -d /tmp/quarrendell-deb-XXXXXX)
lintian=
trap '[ -z "$lintian" ] || kill "$lintian" 2>/dev/null || true; rm -rf "$root"' EXIT
# cpack first has make look over the whole build (its "preinstall"): one job takes seconds.
(cd "$build" && MAKEFLAGS=-j4 cpack -G DEB -B "$root/out" >"$root/cpack.log" 2>&1) || { cat "$root/cpack.log"; fail "cpack"; }
deb=$(ls "$root"/out/quarrendell_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libsdl2-mixer-2.0-0 qt6-qpa-plugins; do
  echo "$depends" | grep -q "$p" || fail "Depends lacks $p: $depends"
done
# lintian reads the package while the game starts from it.
lintian --fail-on error,warning "$deb" >"$root/lintian.log" 2>&1 &
lintian=$!
dpkg-deb -x "$deb" "$root/unpacked"
home="$root/home"
mkdir -p "$home"
check_command_line "$root/unpacked/usr/games/quarrendell"
run_game "$root/unpacked/usr/games/quarrendell" "$home"
status=0
wait "$lintian" || status=$?
grep -v "running with root privileges" "$root/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian"
echo "$(basename "$deb") passes lintian and starts"
