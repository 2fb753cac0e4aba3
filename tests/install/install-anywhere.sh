#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a prefix chosen only now and starts the game from there.
# Usage: install-anywhere.sh <build folder>
set -eu
. "$(dirname "$0")/run-game.sh"
build=$1
root=$(mktemp -d /tmp/quarrendell-install-XXXXXX)
trap 'rm -rf "$root"' EXIT
prefix="$root/some where"
cmake --install "$build" --prefix "$prefix" >/dev/null
home="$root/home"
mkdir -p "$home"
check_command_line "$prefix/bin/quarrendell"
# Started through a link from elsewhere, as a desktop or a PATH entry may do.
mkdir -p "$root/links"
ln -s "$prefix/bin/quarrendell" "$root/links/quarrendell"
run_game "$root/links/quarrendell" "$home"
"$prefix/bin/quarrendell" --help | grep -q "$prefix/share/doc/quarrendell/manual.html" ||
  fail "--help does not name the installed manual"
grep -q "<h2>Playing</h2>" "$prefix/share/doc/quarrendell/manual.html" || fail "the manual lacks the README's sections"
echo "installed into $prefix and started"
