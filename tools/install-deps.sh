#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing for what is asked:
#   --play  building and running the game (what ./play needs)
#   --package  that, and what making the Debian package takes (dpkg-buildpackage, debhelper)
#   --test  that, and the test run: test and benchmark libraries, the package and desktop checks,
#           Xvfb with openbox and a Wayland compositor with Qt's Wayland plugin for the desktop checks,
#           ImageMagick for the desktop check that compares what the window shows
#   --look  that, and what it takes to listen to the sounds
#   --fuzz  the test run's packages, and clang with libFuzzer for tools/fuzz.sh
# One dpkg-query call finds what is missing; apt-get's output goes to a log, not the terminal.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
play=(g++ cmake make pkg-config qt6-base-dev qt6-qpa-plugins libsdl2-mixer-dev fonts-dejavu-core)
package=(dpkg-dev debhelper file libgtest-dev libgmock-dev)
test=(libbenchmark-dev desktop-file-utils appstream lintian weston qt6-wayland
  xvfb openbox xdotool x11-utils imagemagick "${package[@]}")
fuzz=(clang libclang-rt-dev)
look=(sox)
packages=("${play[@]}")
what=${1:---test}
case "$what" in
  --play) ;;
  --package) packages+=("${package[@]}") ;;
  --test) packages+=("${test[@]}") ;;
  --look) packages+=("${test[@]}" "${look[@]}") ;;
  --fuzz) packages+=("${test[@]}" "${fuzz[@]}") ;;
  *) echo "usage: $0 [--play | --package | --test | --look | --fuzz]" >&2; exit 2 ;;
esac

declare -A installed=()
while read -r name status; do
  # The second letter is the package's state: a held package ("hi") is installed as well.
  [ "${status:1:1}" = i ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install --no-install-recommends ${missing[*]}"
refuse() {
  echo "Quarrendell needs Debian packages that only an administrator can install. Please ask one to run:" >&2
  echo "    $line" >&2
  exit 1
}
# One log per kind of run, so that the test run's install never overwrites the one ./play made.
log="$root/build/install-deps-${what#--}.log"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || refuse
  # The rights are settled before anything is done. sudo asks for the password on the terminal
  # when it needs one, so the reason is said first; its own complaints (not allowed, no terminal
  # to ask on) would only stand beside the one message that says what to do.
  if ! sudo -n true 2>/dev/null; then
    echo "Quarrendell needs these Debian packages: ${missing[*]}. Installing them takes administrator rights (sudo):"
    sudo -v -p "[sudo] password for %u: " 2>/dev/null || refuse
  fi
  sudo=(sudo)
fi
mkdir -p "$root/build"
echo "Installing the missing Debian packages: ${missing[*]} (apt's log: $log)"
if ! { "${sudo[@]}" apt-get update -q &&
       "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"; } \
       </dev/null >"$log" 2>&1; then
  tail -n 15 "$log" >&2
  echo "Installing failed; the whole log is in $log" >&2
  exit 1
fi
