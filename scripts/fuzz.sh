#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each one for SECONDS
# (default 60) from its seed corpus in fuzz/corpus; new inputs collect in
# build-fuzz/corpus, so the committed seeds stay as they are. A crash, hang,
# leak or sanitizer report stops the run with status 1 and leaves the input
# as build-fuzz/<target>-crash-* (add it to the seeds once the fault is fixed).
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_ini fuzz_wiring fuzz_lists fuzz_batch fuzz_historic)
build=build-fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_all -j"$(nproc)" >/dev/null

for target in "${targets[@]}"; do
    # Inputs no longer than the formats need keep the runs quick: a list of
    # 26 numbers or pairs fits in 256 bytes, as does a historical key, a
    # wiring file's six in 1 KB. A batch case runs its text three times, once
    # through press tables that cost 26 key presses per letter.
    case "$target" in
    fuzz_lists | fuzz_batch | fuzz_historic) max_len=256 ;;
    *) max_len=1024 ;;
    esac
    mkdir -p "$build/corpus/$target"
    if ! "$build/fuzz/$target" "$build/corpus/$target" "fuzz/corpus/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/$target-" -max_len="$max_len" >"$build/$target.log" 2>&1; then
        tail -n 40 "$build/$target.log" >&2
        echo "$target failed; the input is $build/$target-crash-* (log: $build/$target.log)" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log")
    echo "$target: $runs runs in ${seconds} s, no fault"
done
