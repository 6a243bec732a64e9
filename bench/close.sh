#!/usr/bin/env bash
# Time from a click on the close label to the end of the game's process, on a private Xvfb
# under openbox: while a folder of 1,000 photos is being read, and just after a win whose result
# waits on the results file's lock, which another process holds. Runs the end-to-end close test
# for the given rounds against the target bound and prints the medians.
# Usage: bench/close.sh [rounds] [path to klockownia]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
game=$(realpath "${2:-build/release/klockownia}")
out=$(mktemp)
trap 'rm -f "$out"' EXIT
tests/e2e/xvfb_close_test.sh "$game" "$rounds" 300 | tee "$out"
median() { sort -n | awk '{a[NR]=$1} END {if (NR % 2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }
for what in "photos being read" "result waiting on the lock"; do
  printf '%s: median %s ms, worst %s ms over %s rounds\n' "$what" \
    "$(grep "^$what: closed in" "$out" | awk '{print $(NF-1)}' | median)" \
    "$(grep "^$what: closed in" "$out" | awk '{print $(NF-1)}' | sort -n | tail -1)" "$rounds"
done
