#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the source says its licence with an SPDX line near its top, where its format has
# room for one: the code GPL-3.0-or-later, the pictures, fonts, sounds and levels CC-BY-SA-4.0;
# the licence texts themselves are there, and the metadata say the same.
# Usage: licence.sh <source folder>
set -eu
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$1"
[ -f LICENSE ] && grep -q "GNU GENERAL PUBLIC LICENSE" LICENSE && grep -q "Version 3" LICENSE || fail "LICENSE is not the GPL 3"
grep -q "Attribution-ShareAlike 4.0 International" LICENSES/CC-BY-SA-4.0.txt || fail "no CC-BY-SA-4.0 text in LICENSES/"
missing=""
wrong=""
for f in $(find src tests tools bench fuzz cmake assets debian/rules CMakeLists.txt play test -type f \
             \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' -o -name '*.sh' -o -name '*.cmake' -o -name '*.txt' \
                -o -name '*.in' -o -name '*.6' -o -name '*.desktop' -o -name rules -o -name play -o -name test \) \
             -not -path 'fuzz/corpus/*' -not -path 'assets/package/*' | sort); do
  line=$(head -n 3 "$f" | grep -o "SPDX-License-Identifier: [A-Za-z0-9.+-]*\( AND [A-Za-z0-9.+-]*\)*" | head -n 1 || true)
  if [ -z "$line" ]; then
    missing="$missing $f"
    continue
  fi
  case "$f" in
    */art/*|assets/levels/*|assets/sounds/*) want=CC-BY-SA-4.0 ;;
    *.desktop|*.metainfo.xml.in) want=FSFAP ;;
    *) want=GPL-3.0-or-later ;;
  esac
  [ "${line#SPDX-License-Identifier: }" = "$want" ] || wrong="$wrong $f(${line#SPDX-License-Identifier: })"
done
[ -z "$missing" ] || fail "no SPDX line in:$missing"
[ -z "$wrong" ] || fail "the wrong licence in:$wrong"
grep -q "<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>" \
  assets/org.quarrendell.Quarrendell.metainfo.xml.in || fail "the metainfo's project_license"
grep -q "<metadata_license>FSFAP</metadata_license>" assets/org.quarrendell.Quarrendell.metainfo.xml.in ||
  fail "the metainfo's metadata_license"
echo "every file names its licence"
