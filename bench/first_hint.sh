#!/usr/bin/env bash
# The first hint of a run against the hints after it, in the real game on a private Xvfb under
# openbox. Each run starts the game afresh, shuffles a 4x4 picture game (the level the game
# starts on) and times from a press of H to the first change of the board's pixels: the first H,
# which unpacks the hint's tables and searches; a second H, which finds the solution kept and
# only moves; and, in a second game shuffled in the same process, its first H, which searches
# with the tables already there. Prints each run, the medians and the first H's ratios to the
# other two, all measured in the same runs.
# Usage: bench/first_hint.sh [runs] [path to klockownia]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
game=$(realpath "${2:-build/release/klockownia}")
source tests/e2e/game_on_xvfb.sh

# libXtst comes with xdotool, without its development files: link the library itself then.
xtst=-lXtst
[ -e /usr/lib/x86_64-linux-gnu/libXtst.so ] ||
  xtst=$(ls /usr/lib/*/libXtst.so.6 2>/dev/null | head -1)
cc -O2 -Wall -Wextra -Werror -o "$work/key_to_change" bench/first_hint/key_to_change.c \
  -lX11 -lXext "$xtst"

start_private_xvfb "$work/xvfb.log"
start_openbox
board="420x420+$((px + 84))+$((py + 79))"
press_h() { "$work/key_to_change" "$board" h 10000 || fail "H left the board as it was"; }

shuffle() {
  click_at $((568 + 104)) $((552 + 6))  # "Pomieszaj elementy na obrazku"
  sleep 0.5
  poll 15 settled "$board" || fail "the shuffle did not settle"
}

for r in $(seq "$runs"); do
  start_game
  poll 20 find_main_window || fail "no game window"
  poll 10 painted "$board" || fail "the board was never drawn"
  poll 10 settled "$board" || fail "the board did not settle"
  shuffle
  first=$(press_h)
  poll 5 settled "$board" || fail "the board did not settle after the first H"
  second=$(press_h)
  poll 5 settled "$board" || fail "the board did not settle after the second H"
  shuffle  # ends the game and deals another
  next=$(press_h)
  echo "$first $second $next" >>"$work/results"
  echo "run $r: first H $first ms, second H $second ms, first H of the next game $next ms"
  stop_game
done

median() {
  sort -n | awk '{a[NR]=$1} END {if (NR % 2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'
}
first=$(awk '{print $1}' "$work/results" | median)
second=$(awk '{print $2}' "$work/results" | median)
next=$(awk '{print $3}' "$work/results" | median)
awk -v f="$first" -v s="$second" -v n="$next" 'BEGIN {
  printf "medians: first H %.1f ms; second H %.1f ms; first H of the next game %.1f ms\n", f, s, n
  printf "the first H against the second: %.2fx; against the next game\047s first: %.2fx\n",
         f / s, f / n
}'
echo "runs: $runs; $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
