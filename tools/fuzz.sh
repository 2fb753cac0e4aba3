#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the readers of the game's files (fuzz/) for a given time, on tmpfs, under
# AddressSanitizer and UndefinedBehaviorSanitizer, and reports executions, coverage and findings.
# Usage: tools/fuzz.sh SECONDS [JOBS] [TARGET ...]
#   SECONDS  how long each target runs; JOBS  processes per target (default 1); TARGETs default
#   to all. Findings (inputs that failed a check or crashed) are kept in build-fuzz/findings/
#   and the grown corpora in build-fuzz/corpus/; a finding worth keeping as a test goes to
#   fuzz/corpus/<target>/, which every test run replays (a merge of a long run, -merge=1, keeps
#   the corpus small there).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: tools/fuzz.sh SECONDS [JOBS] [TARGET ...]}
jobs=${2:-1}
shift $(( $# >= 2 ? 2 : 1 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(mapfile scores savegame settings shellsettings placement sound)

"$root/tools/install-deps.sh" --fuzz
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DQUARRENDELL_FUZZ=ON \
  -DQUARRENDELL_GUI=OFF -DQUARRENDELL_BENCH=OFF >"$build.log" 2>&1 || { tail -n 20 "$build.log"; exit 1; }
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}" >>"$build.log" 2>&1 ||
  { tail -n 30 "$build.log"; exit 1; }

# Every run writes and rewrites files: on a disk that would be slow and wear it.
shm=${XDG_RUNTIME_DIR:-/dev/shm}
[ "$(stat -f -c %T "$shm" 2>/dev/null)" = tmpfs ] || shm=/dev/shm
[ "$(stat -f -c %T "$shm" 2>/dev/null)" = tmpfs ] || { echo "fuzz.sh: no tmpfs found (/dev/shm)" >&2; exit 1; }
work=$(mktemp -d "$shm/quarrendell-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT

for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/findings" "$work/$t/tmp" "$build/corpus/$t" "$build/findings/$t"
  cp "$build/fuzz-seeds/$t"/* "$build/corpus/$t"/* "$work/$t/corpus/" 2>/dev/null || true
  [ -d "$root/fuzz/corpus/$t" ] && cp "$root/fuzz/corpus/$t"/* "$work/$t/corpus/"
  # Paths are absolute: each target works in a folder of its own.
  (cd "$work/$t" && TMPDIR="$work/$t/tmp" "$build/fuzz_$t" -max_total_time="$seconds" -jobs="$jobs" \
     -workers="$jobs" -print_final_stats=1 -artifact_prefix="$work/$t/findings/" "$work/$t/corpus" \
     >"$work/$t/run.log" 2>&1) &
done
wait

printf '%-13s %12s %9s %6s %7s %7s %9s\n' target executions exec/s cov ft corpus findings
for t in "${targets[@]}"; do
  logs=("$work/$t"/fuzz-*.log)
  [ -e "${logs[0]}" ] || logs=("$work/$t/run.log")
  runs=$(cat "${logs[@]}" | awk '/stat::number_of_executed_units/ { n += $2 } END { print n + 0 }')
  # Coverage of the whole grown corpus, as one run over it sees it.
  cov=$(cd "$work/$t" && TMPDIR="$work/$t/tmp" "$build/fuzz_$t" -runs=0 "$work/$t/corpus" 2>&1 |
        awk '/INITED|DONE/ { for (i = 1; i <= NF; i++) { if ($i == "cov:") c = $(i+1); if ($i == "ft:") f = $(i+1) } }
             END { print c + 0, f + 0 }')
  corpus=$(find "$work/$t/corpus" -type f | wc -l)
  findings=$(find "$work/$t/findings" -type f | wc -l)
  printf '%-13s %12d %9d %6s %7s %7d %9d\n' "$t" "$runs" $(( runs / seconds )) ${cov% *} ${cov#* } "$corpus" "$findings"
  cp "$work/$t/corpus"/* "$build/corpus/$t/" 2>/dev/null || true
  cp "$work/$t/findings"/* "$build/findings/$t/" 2>/dev/null || true
  cat "${logs[@]}" | grep -E "check failed|ERROR: (AddressSanitizer|libFuzzer)|runtime error" | sort | uniq -c | head -n 5 || true
done
