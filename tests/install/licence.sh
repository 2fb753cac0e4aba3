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
files=$(find src tests tools bench fuzz cmake assets debian/rules CMakeLists.txt play test -type f \
           \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' -o -name '*.sh' -o -name '*.cmake' -o -name '*.txt' \
              -o -name '*.in' -o -name '*.6' -o -name '*.desktop' -o -name rules -o -name play -o -name test \) \
           -not -path 'fuzz/corpus/*' -not -path 'assets/package/*' | sort)
# One awk looks at the first three lines of every file: a few programs started for each of them
# took seconds on a busy machine. A line per file: the name, 1 and the licence, or 0.
tab=$(printf '\t')
found=$(awk '
  FNR > 3 { nextfile }
  !(FILENAME in id) && match($0, /SPDX-License-Identifier: [A-Za-z0-9.+-]*( AND [A-Za-z0-9.+-]*)*/) {
    id[FILENAME] = substr($0, RSTART + 25, RLENGTH - 25)
  }
  END { for (i = 1; i < ARGC; i++) print ARGV[i] "\t" ((ARGV[i] in id) ? "1\t" id[ARGV[i]] : "0\t") }' $files)
while IFS="$tab" read -r f has licence; do
  if [ "$has" != 1 ]; then
    missing="$missing $f"
    continue
  fi
  case "$f" in
    */art/*|assets/levels/*|assets/sounds/*) want=CC-BY-SA-4.0 ;;
    *.desktop|*.metainfo.xml.in) want=FSFAP ;;
    *) want=GPL-3.0-or-later ;;
  esac
  [ "$licence" = "$want" ] || wrong="$wrong $f($licence)"
done <<EOF
$found
EOF
[ -z "$missing" ] || fail "no SPDX line in:$missing"
[ -z "$wrong" ] || fail "the wrong licence in:$wrong"
grep -q "<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>" \
  assets/org.quarrendell.Quarrendell.metainfo.xml.in || fail "the metainfo's project_license"
grep -q "<metadata_license>FSFAP</metadata_license>" assets/org.quarrendell.Quarrendell.metainfo.xml.in ||
  fail "the metainfo's metadata_license"
echo "every file names its licence"
