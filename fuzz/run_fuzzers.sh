#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one for a short, bounded time over its
# corpus in fuzz/corpus/<name>/. What the fuzzers find on the way goes to a scratch folder in
# the build folder, never into the repository; an input that breaks a target is kept there
# beside the target's log, and the script fails after running the others.
#
#   fuzz/run_fuzzers.sh          run every target
#   fuzz/run_fuzzers.sh merge    fold what earlier runs found into fuzz/corpus/, keeping only
#                                inputs that reach code the corpus does not reach yet
#
#   FUZZ_SECONDS   time for each target (20)
#   FUZZ_BUILD_DIR build folder (build-fuzz)
#   FUZZ_TARGETS   names to run (all of them)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-20}
targets=(${FUZZ_TARGETS:-settings_file wave dib jpeg replay_line replay_session})

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DVELMORA_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
if ! cmake --build "$build" --target fuzzers -j "$(nproc)"; then
    echo "fuzz: the fuzz targets did not build (is fuzz/ added to the build when VELMORA_FUZZ is on?)" >&2
    exit 1
fi

if [ "${1:-}" = merge ]; then
    for name in "${targets[@]}"; do
        found="$build/fuzz-work/$name/found"
        [ -d "$found" ] || continue
        # Edges rather than hit counts decide, which keeps the stored corpus small.
        "$build/fuzz/fuzz_$name" -merge=1 -use_counters=0 "fuzz/corpus/$name" "$found" 2>&1 |
            grep "new files" || true
    done
    exit 0
fi

passed=0
failed=0
for name in "${targets[@]}"; do
    work="$build/fuzz-work/$name"
    mkdir -p "$work/found"
    log="$work/fuzz.log"
    if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$work/" \
            "$work/found" "fuzz/corpus/$name" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$name: ok, ${runs:-?} runs in ${seconds}s"
        passed=$((passed + 1))
    else
        echo "fuzz_$name: FAILED; log and input in $work" >&2
        grep -E 'ERROR|broken promise|SUMMARY|Test unit written' "$log" >&2 || tail -n 30 "$log" >&2
        failed=$((failed + 1))
    fi
done

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
