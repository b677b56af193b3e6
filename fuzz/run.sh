#!/bin/sh
# Runs each fuzz target of build-fuzz/ for a set time, side by side:
#   sh fuzz/run.sh [SECONDS]
# New inputs go to build-fuzz/corpus-NAME (started from fuzz/corpus/NAME), failing inputs
# to build-fuzz/crashes-NAME/, and each run's output to build-fuzz/fuzz-NAME.log. Exits
# non-zero when a target found a failure.
set -u
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-600}"
TARGETS="picture wave replay"

# The font library keeps memory for the life of the process, as the tests know.
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"

for t in $TARGETS; do
  mkdir -p "build-fuzz/corpus-$t" "build-fuzz/crashes-$t"
  "build-fuzz/fuzz/fuzz_$t" "build-fuzz/corpus-$t" "fuzz/corpus/$t" \
    -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes-$t/" \
    >"build-fuzz/fuzz-$t.log" 2>&1 &
  eval "pid_$t=$!"
done

status=0
for t in $TARGETS; do
  eval "wait \$pid_$t"
  rc=$?
  echo "== fuzz_$t: exit $rc, corpus $(ls "build-fuzz/corpus-$t" | wc -l) files"
  grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "build-fuzz/fuzz-$t.log" | tail -n 1
  grep -E '^stat::|^==[0-9]+==ERROR|^SUMMARY' "build-fuzz/fuzz-$t.log"
  [ "$rc" -eq 0 ] || status=1
done
exit $status
