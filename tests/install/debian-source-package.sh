#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package as a distribution builds it: dpkg-buildpackage on a copy of the
# source tree, its tests run headless by dh_auto_test; lintian on the .changes reports no error
# or warning; the package's program is hardened, its copyright machine-readable under the
# game's licences, and it starts from the unpacked package.
# Usage: debian-source-package.sh <source folder> <build folder>; exits 77 (skipped) where the
# packaging tools or the build dependencies are missing.
set -eu
. "$(dirname "$0")/run-game.sh"
source=$(cd "$1" && pwd)
for tool in dpkg-buildpackage dh lintian readelf; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/install-deps.sh --test)"; exit 77; }
done
(cd "$source" && dpkg-checkbuilddeps) 2>&1 || { echo "SKIP: the build dependencies are not installed"; exit 77; }
root=$(mktemp -d /tmp/quarrendell-dsc-XXXXXX)
trap 'rm -rf "$root"' EXIT
mkdir "$root/quarrendell"
# The source as a tarball holds it: no build folders, no version control.
(cd "$source" && tar --exclude='./build*' --exclude='./obj-*' --exclude=./.git --exclude='./debian/quarrendell' \
   --exclude='./debian/.debhelper' -cf - .) | tar -xf - -C "$root/quarrendell"
jobs=$(( $(nproc) / 2 ))
[ "$jobs" -ge 1 ] || jobs=1
[ "$jobs" -le 6 ] || jobs=6
# A package built from these very bytes before is not built again (both passes of ./test run
# this test, and a file only touched changes nothing): the key is the source's names, modes and
# bytes, not its times; the last package built is kept beside the build folders.
cache="$source/build-package-cache"
mkdir -p "$cache"
key=$( (cd "$root/quarrendell" && tar --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner -cf - .) |
  sha256sum | cut -c1-32)
exec 9>"$cache/lock"
flock 9
if [ -f "$cache/$key/built" ]; then
  cp "$cache/$key"/* "$root"/
else
  (cd "$root/quarrendell" && env -u QT_QPA_PLATFORM -u SDL_AUDIODRIVER DEB_BUILD_OPTIONS="parallel=$jobs" \
     dpkg-buildpackage -us -uc -b >"$root/build.log" 2>&1) || { tail -n 60 "$root/build.log"; fail "dpkg-buildpackage"; }
  find "$cache" -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} +
  mkdir "$cache/$key"
  cp "$root"/*.deb "$root"/*.changes "$root"/*.buildinfo "$root/build.log" "$cache/$key"/
  touch "$cache/$key/built"
fi
exec 9>&-
grep -q "tests passed" "$root/build.log" || fail "dh_auto_test ran no tests"
changes=$(ls "$root"/quarrendell_*.changes)
deb=$(ls "$root"/quarrendell_*_*.deb | grep -v dbgsym)
status=0
out=$(lintian --fail-on error,warning "$changes" 2>&1) || status=$?
echo "$out" | grep -v "running with root privileges" || true
[ "$status" -eq 0 ] || fail "lintian on $(basename "$changes")"

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in games"
dpkg-deb -f "$deb" Depends | grep -q "qt6-qpa-plugins" || fail "Depends lacks qt6-qpa-plugins"
dpkg-deb -f "$deb" Depends | grep -q "libsdl2-mixer" || fail "Depends lacks the SDL mixer"
dpkg-deb -f "$deb" Suggests | grep -q "qt6-wayland" || fail "the package does not suggest Qt's Wayland plugin"
dpkg-deb -x "$deb" "$root/unpacked"
copyright="$root/unpacked/usr/share/doc/quarrendell/copyright"
head -n 1 "$copyright" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright file is not machine-readable"
grep -q "^License: GPL-3.0-or-later" "$copyright" || fail "the copyright file names no GPL-3.0-or-later"
grep -q "^License: CC-BY-SA-4.0" "$copyright" || fail "the copyright file names no CC-BY-SA-4.0"
grep -q "LicenseRef-proprietary\|All rights reserved" "$copyright" && fail "the copyright file still reserves all rights"
grep -q "<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>" \
  "$root/unpacked/usr/share/metainfo/org.quarrendell.Quarrendell.metainfo.xml" || fail "the metainfo's project_license"

# Hardened as Debian builds its programs: position independent, relocations read-only at once.
program="$root/unpacked/usr/libexec/quarrendell/quarrendell"
readelf -h "$program" | grep -q "Type:.*DYN" || fail "the program is not position independent"
readelf -l "$program" | grep -q "GNU_RELRO" || fail "the program has no read-only relocations"
readelf -d "$program" | grep -q "BIND_NOW\|FLAGS.*NOW" || fail "the program binds lazily"
readelf --dyn-syms --wide "$program" | grep -q "__[a-z_]*_chk" || fail "the program uses no checked buffer functions"

home="$root/home"
mkdir -p "$home"
check_command_line "$root/unpacked/usr/games/quarrendell"
run_game "$root/unpacked/usr/games/quarrendell" "$home"
echo "$(basename "$changes") builds with its tests, passes lintian, and its game starts"
