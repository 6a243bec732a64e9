#!/usr/bin/env bash
# How soon a move's answer reaches speech-dispatcher after its key, with the real Orca listening:
# runs the end-to-end test that plays whole games under Orca (tests/e2e/xvfb_orca_test.sh) the
# given number of times and takes, for every move it makes by a key (arrows, H, Ctrl+Z, Ctrl+Y,
# in both modes and languages), the milliseconds from the key to the first words of its answer in
# speech-dispatcher's log. The baseline, in the same runs: Orca's echo of the same keys (a
# letter's name, "left control"), which goes through Orca and speech-dispatcher alone.
# Target: every answer within 300 ms. Usage: bench/orca_latency.sh [runs] [path to klockownia]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
game=$(realpath "${2:-build/release/klockownia}")
out=$(mktemp)
trap 'rm -f "$out" "$out.run"' EXIT
for run in $(seq 1 "$runs"); do
  KLK_LATENCY_OUT="$out.run" tests/e2e/xvfb_orca_test.sh "$game" >/dev/null 2>&1 ||
    { echo "run $run failed"; exit 1; }
  cat "$out.run" >>"$out"
done
stats() {  # stats <kind>: count, median, 90th percentile, max
  grep "^$1 " "$out" | cut -d' ' -f2 | sort -n | awk '{ v[NR] = $1 } END {
    printf "%d keys, median %d ms, 90%% %d ms, max %d ms", NR, v[int((NR + 1) / 2)],
      v[int(NR * 0.9 + 0.5)], v[NR] }'
}
median() { grep "^$1 " "$out" | cut -d' ' -f2 | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "answers: $(stats answer)"
echo "Orca's echo (baseline): $(stats echo)"
awk -v a="$(median answer)" -v e="$(median echo)" 'BEGIN { printf "ratio of medians: %.2f\n", a / e }'
