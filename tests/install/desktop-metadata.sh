#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry, the AppStream metadata and the icons, as the desktop's own tools see them.
# Usage: desktop-metadata.sh <desktop entry> <metainfo> <icon folder> <screenshot folder>
set -eu
fail() { echo "FAIL: $*" >&2; exit 1; }
desktop=$1 metainfo=$2 icons=$3 shots=$4 pixels=${5:-}
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate warns: $out"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $out"
if echo "$out" | grep -q "^[EW]:"; then fail "appstreamcli warns: $out"; fi
echo "$out"
for size in 16 32 48 64 128 256; do
  kind=$(file -b "$icons/quarrendell-$size.png")
  case "$kind" in
    "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
    *) fail "icon $size: $kind" ;;
  esac
done
# The smallest icon is drawn for its size: every pixel opaque or clear, none of the half-clear
# ones a picture scaled down to it would have.
if [ -n "$pixels" ]; then
  partial=$("$pixels" "$icons/quarrendell-16.png" | sed -n 's/.* partial \([0-9]*\)$/\1/p')
  [ "$partial" = 0 ] || fail "the 16 px icon has ${partial:-unknown} half-clear pixels: a scaled-down picture"
fi
# Each screenshot the metadata names is one the build took from the game.
for name in $(sed -n 's|.*<image[^>]*>.*/\([^/<]*\.png\)</image>.*|\1|p' "$metainfo"); do
  file -b "$shots/$name" | grep -q "^PNG image data" || fail "no screenshot $name"
done
echo "desktop entry, metadata and icons valid"
