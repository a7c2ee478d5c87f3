#!/bin/sh
# Runs every fuzz target for the given number of seconds, side by side, each on the
# committed seeds plus the corpus it has grown in the build folder. Fails when any target
# finds something: a crash, a sanitizer report, a broken check, a leak, a timeout or an
# allocation above the limit. Findings are kept in <build>/fuzz-findings/<target>/.
# An input runs in well under a second; a busy machine may stretch that many times over,
# so only an input still running after a minute counts as a hang.
set -eu
build=$1
seconds=$2
seeds=$(cd "$(dirname "$0")" && pwd)/corpus
targets="atrview binary_view font_file palette clipboard screen_picture"

for t in $targets; do
    mkdir -p "$build/fuzz-corpus/$t" "$build/fuzz-findings/$t"
    dict=""
    [ -f "$seeds/../$t.dict" ] && dict="-dict=$seeds/../$t.dict"
    (
        status=0
        "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=60 -malloc_limit_mb=64 \
            -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$t/" $dict \
            "$build/fuzz-corpus/$t" "$seeds/$t" >"$build/fuzz-$t.log" 2>&1 || status=$?
        echo "$status" >"$build/fuzz-$t.status"
    ) &
done
wait

failed=""
for t in $targets; do
    status=$(cat "$build/fuzz-$t.status")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-$t.log")
    if [ "$status" = 0 ]; then
        echo "fuzz_$t: clean, ${runs:-?} runs in $seconds s"
    else
        echo "fuzz_$t: FINDING (exit $status), log $build/fuzz-$t.log, input in $build/fuzz-findings/$t/"
        grep -E 'check failed|ERROR|SUMMARY|runtime error|Test unit written' "$build/fuzz-$t.log" | head -20
        failed="$failed $t"
    fi
done
[ -z "$failed" ] || { echo "fuzzing found faults in:$failed"; exit 1; }
