#!/usr/bin/env bash
# Builds and runs the cipher benchmarks and prints a small table: key presses
# per second, the batch mode's throughput on a 20 MB text against a plain C
# loop of the same algorithm, and the batch mode's peak memory on 200 MB.
# BUILD_DIR chooses the build folder (default build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-bench}

# GNU time measures the peak memory; installed when missing.
if [ ! -x /usr/bin/time ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends time
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bench_kernel bench_batch divodo -j"$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/kernel/bench_kernel" --benchmark_format=csv >"$work/bench.csv" 2>/dev/null

# yes ends by SIGPIPE once head has its 200 MB.
yes "Die Botschaft kommt um 0600 Uhr, Quadrat AB-1234; bitte bestaetigen." |
    head -c 200000000 >"$work/big.txt" || [ "$(stat -c %s "$work/big.txt")" = 200000000 ]
/usr/bin/time -v "$build/bench/kernel/bench_batch" --workdir "$work" \
    --input "$work/big.txt" --output "$work/big.out" 2>"$work/time.txt"
# The program itself, as users start it.
/usr/bin/time -v "$build/app/divodo" encipher --workdir "$work" \
    --input "$work/big.txt" --output "$work/big.out" 2>"$work/time-app.txt"
rm -f "$work/big.txt" "$work/big.out"

# CSV columns: name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,...
awk -F, -v timefile="$work/time.txt" -v appfile="$work/time-app.txt" '
    /^"BM_Encipher"/ { letters = $7 }
    /^"BM_BatchMode/ { batch = $6 / 1e6 }
    /^"BM_PlainLoop/ { plain = $6 / 1e6 }
    END {
        while ((getline line < timefile) > 0)
            if (line ~ /Maximum resident set size/) { sub(/.*: */, "", line); rss = line / 1024 }
        while ((getline line < appfile) > 0)
            if (line ~ /Maximum resident set size/) { sub(/.*: */, "", line); apprss = line / 1024 }
        printf "%-44s %14s\n", "measure", "value"
        printf "%-44s %14.0f\n", "TEnigmaKernel::Encipher, letters per second", letters
        printf "%-44s %14.1f\n", "batch mode, 20 MB text, MB/s (CPU time)", batch
        printf "%-44s %14.1f\n", "plain C loop, 20 MB text, MB/s (CPU time)", plain
        printf "%-44s %14.2f\n", "ratio batch / plain (goal >= 0.8)", batch / plain
        printf "%-44s %14.1f\n", "batch mode, 200 MB text, peak RSS MB (< 20)", rss
        printf "%-44s %14.1f\n", "divodo encipher, 200 MB text, peak RSS MB", apprss
    }' "$work/bench.csv"

# The machine window: one key press with the click off, offscreen, from the
# key event to the lamp lit and the letter in the notebook (goal < 1 ms).
cmake --build "$build" --target bench_machine -j"$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/machine/bench_machine" --benchmark_repetitions=20 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv >"$work/machine.csv" 2>/dev/null
awk -F, '
    /^"PhysicalKey_median"/ { printf "%-44s %14.0f\n", "key press, physical key, median us (CPU)", $4 }
    /^"PhysicalKey_stddev"/ { printf "%-44s %14.0f\n", "key press, physical key, stddev us (CPU)", $4 }
    /^"MouseClick_median"/  { printf "%-44s %14.0f\n", "key press, mouse click, median us (CPU)", $4 }
    /^"MouseClick_stddev"/  { printf "%-44s %14.0f\n", "key press, mouse click, stddev us (CPU)", $4 }
' "$work/machine.csv"
