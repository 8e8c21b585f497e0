#!/usr/bin/env bash
# Builds the benchmarks (BUILD_TYPE, default Release, in BUILD_DIR, default
# build-bench) and prints one table of the program's figures: the kernel's
# key presses per second; the batch mode on a 20 MB text against a plain C
# loop of the same algorithm, and its peak memory on 200 MB, for Divodo's
# machine and for a historical Enigma I; the machine
# window's key press and KeyClick; automatic typing per letter at three
# message lengths; loading the codebook's sheet list of 10,000 sheets; and
# the machine window's start-up to its first paint and its idle private
# memory, each beside an empty Qt Widgets window built here too, and the
# start-up until the machine takes input.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-bench}
type=${BUILD_TYPE:-Release}

# GNU time measures the peak memory, Xvfb gives the windows a real screen.
for tool in /usr/bin/time:time /usr/bin/xvfb-run:xvfb; do
    if [ ! -x "${tool%%:*}" ]; then
        DEBIAN_FRONTEND=noninteractive apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${tool#*:}"
    fi
done

cmake --preset release -B "$build" -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_kernel bench_batch bench_machine \
    bench_codebook startup_machine startup_empty >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
row() { printf '%-52s %16s\n' "$1" "$2"; }
target_exists() { [ -x "$build/$1" ]; }

"$build/bench/kernel/bench_kernel" --benchmark_format=csv >"$work/bench.csv" 2>/dev/null

# yes ends by SIGPIPE once head has its 200 MB.
yes "Die Botschaft kommt um 0600 Uhr, Quadrat AB-1234; bitte bestaetigen." |
    head -c 200000000 >"$work/big.txt" || [ "$(stat -c %s "$work/big.txt")" = 200000000 ]
/usr/bin/time -v "$build/bench/kernel/bench_batch" --workdir "$work" \
    --input "$work/big.txt" --output "$work/big.out" 2>"$work/time.txt"
/usr/bin/time -v "$build/bench/kernel/bench_batch" --machine enigma-i --rotors II,IV,V \
    --reflector B --rings BUL --positions BLA --plugboard "AV BS CG DL FU HZ IN KM OW RX" \
    --input "$work/big.txt" --output "$work/big.out" 2>"$work/time-historic.txt"
rm -f "$work/big.txt" "$work/big.out"

# The CSV report takes one set of counters per run: the automatic typing,
# which counts letters, runs apart, and fewer times, being long.
QT_QPA_PLATFORM=offscreen "$build/bench/machine/bench_machine" --benchmark_repetitions=10 \
    --benchmark_filter='PhysicalKey|MouseClick' --benchmark_report_aggregates_only=true \
    --benchmark_format=csv >"$work/machine.csv" 2>/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/machine/bench_machine" --benchmark_repetitions=3 \
    --benchmark_filter='BM_AutoType|BM_HandPress/' --benchmark_report_aggregates_only=true \
    --benchmark_format=csv >>"$work/machine.csv" 2>/dev/null
# The presses with the path window closed and open run in turns, so that a
# slower spell of the machine falls on both alike.
QT_QPA_PLATFORM=offscreen "$build/bench/machine/bench_machine" --benchmark_repetitions=6 \
    --benchmark_enable_random_interleaving=true --benchmark_filter='BM_HandPressPath' \
    --benchmark_report_aggregates_only=true --benchmark_format=csv >>"$work/machine.csv" 2>/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/codebook/bench_codebook" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv >>"$work/machine.csv" 2>/dev/null

# Start-up: rounds under one X server, each starting the empty window and
# then the machine window, so that both meet the same load; the medians taken.
rounds=11
startup() {
    local i program
    for i in $(seq "$rounds"); do
        for program in startup_empty:empty startup_machine:machine-start; do
            (cd "$work" && bash -c 'echo "start-ns ${EPOCHREALTIME/./}000"; exec "$0"' \
                "$bin/${program%%:*}") >>"$work/${program#*:}.txt"
        done
    done
}
xvfb-run -a -s "-screen 0 1600x1200x24" bash -c "$(declare -f startup); work=$work; \
    rounds=$rounds; bin=$PWD/$build/bench/machine; startup" 2>/dev/null
median() { sort -n | sed -n "$(((rounds + 1) / 2))p"; }
median_startup() { # ms from start to first paint
    awk '/^start-ns/ { s = $2 } /^first-paint-ns/ { print ($2 - s) / 1e6 } ' "$1" | median
}
median_ready() { # ms from start until the windows are complete and take input
    awk '/^start-ns/ { s = $2 } /^ready-ns/ { print ($2 - s) / 1e6 } ' "$1" | median
}
median_memory() { awk '/^anonymous-kb/ { print $2 }' "$1" | median; }

awk -F, -v timefile="$work/time.txt" -v historicfile="$work/time-historic.txt" '
    function peak(file,    line) {
        while ((getline line < file) > 0)
            if (line ~ /Maximum resident set size/) { sub(/.*: */, "", line); return line / 1024 }
    }
    /^"BM_Encipher"/ { letters = $7 }
    /^"BM_BatchMode/ { batch = $6 / 1e6 }
    /^"BM_PlainLoop/ { plain = $6 / 1e6 }
    /^"BM_HistoricBatch/ { hbatch = $6 / 1e6 }
    /^"BM_HistoricPlainLoop/ { hplain = $6 / 1e6 }
    END {
        printf "%-52s %16s\n", "measure", "value"
        printf "%-52s %16.0f\n", "kernel key press (Encipher), letters/s", letters
        printf "%-52s %16.1f\n", "batch mode, 20 MB text, MB/s (CPU time)", batch
        printf "%-52s %16.1f\n", "plain C loop, 20 MB text, MB/s (CPU time)", plain
        printf "%-52s %16.2f\n", "ratio batch / plain C loop (goal >= 5)", batch / plain
        printf "%-52s %16.1f\n", "batch mode, 200 MB text, peak RSS MB (goal < 20)", peak(timefile)
        printf "%-52s %16.1f\n", "Enigma I batch, 20 MB text, MB/s (CPU time)", hbatch
        printf "%-52s %16.1f\n", "Enigma I plain C loop, 20 MB text, MB/s (CPU time)", hplain
        printf "%-52s %16.2f\n", "ratio Enigma I batch / plain C loop (goal >= 5)", hbatch / hplain
        printf "%-52s %16.1f\n", "Enigma I batch, 200 MB text, peak RSS MB (goal < 20)", peak(historicfile)
    }' "$work/bench.csv"
# Columns: name, iterations, real time, CPU time, ...; the automatic typing's
# seconds per letter are its eleventh.
awk -F, '
    /^"PhysicalKey_median"/ { own = $4; printf "%-52s %16.1f\n", "key press, machine window, sound off, median us", $4 }
    /^"PhysicalKeyM4_median"/ { printf "%-52s %16.1f\n", "key press on the M4, median us", $4
        printf "%-52s %16.2f\n", "ratio M4 / own machine (goal <= 1.2)", $4 / own }
    /^"MouseClick_median"/  { printf "%-52s %16.1f\n", "KeyClick (mouse click on a key, sound off), median us", $4 }
    /^"BM_AutoType.*_median"/ { n = $1; gsub(/"/, "", n); sub(/_median/, "", n)
        printf "%-52s %16.1f\n", n " per letter, median us", $11 * 1e6 }
    # In turns, these come in any order: printed at the end.
    /^"BM_HandPressPath(EveryFrame)?\/[01].*_median"/ {
        path[$1 ~ /EveryFrame/, $1 ~ /\/1/] = $4; next }
    /^"BM_HandPress.*_median"/ { n = $1; gsub(/"/, "", n); sub(/_median/, "", n)
        printf "%-52s %16.1f\n", n " letters before, median us", $4 }
    /^"LoadLargeCodebook_median"/ { printf "%-52s %16.1f\n", "sheet list, 10,000 sheets, load ms", $4 }
    /^"StoreIntoLargeCodebook_median"/ { printf "%-52s %16.1f\n", "store into 10,000 sheets, ms", $4 }
    END {
        for (spaced = 0; spaced <= 1; ++spaced) {
            label = spaced ? "hand press a frame apart" : "hand press"
            printf "%-52s %16.1f\n", label ", path window closed, median us", path[spaced, 0]
            printf "%-52s %16.1f\n", label ", path window open, median us", path[spaced, 1]
            printf "%-52s %16.2f\n", "ratio open / closed (goal <= 1.5)", path[spaced, 1] / path[spaced, 0]
        }
    }
' "$work/machine.csv"

empty_ms=$(median_startup "$work/empty.txt")
machine_ms=$(median_startup "$work/machine-start.txt")
empty_kb=$(median_memory "$work/empty.txt")
machine_kb=$(median_memory "$work/machine-start.txt")
row "start to first paint, empty Qt window, ms" "$empty_ms"
row "start to first paint, machine window, ms" "$machine_ms"
row "ratio machine / empty (goal <= 1.3)" "$(awk -v a="$machine_ms" -v b="$empty_ms" 'BEGIN { printf "%.2f", a / b }')"
row "start to machine ready for input, ms" "$(median_ready "$work/machine-start.txt")"
row "idle private anonymous memory, empty window, MB" "$(awk -v k="$empty_kb" 'BEGIN { printf "%.1f", k / 1024 }')"
row "idle private anonymous memory, machine window, MB" "$(awk -v k="$machine_kb" 'BEGIN { printf "%.1f", k / 1024 }')"
row "ratio machine / empty" "$(awk -v a="$machine_kb" -v b="$empty_kb" 'BEGIN { printf "%.2f", a / b }')"
