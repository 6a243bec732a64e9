#!/usr/bin/env bash
# Time from a click to its form drawn on the screen, on a private Xvfb under openbox: the about
# box ("?" in picture mode) and the classic board ("Klockownia klasyczna"), for one build of the
# game or two in the same rounds (each round starts each build once, in turn). Per click,
# bench/startup/click_drawn sends the button press and release and follows the DAMAGE extension's
# reports for the form's rectangle: "first" is the first drawing there, "drawn" the last one
# before 300 ms of quiet. Prints the medians and the second build's ratios against the first.
# Usage: bench/open_time.sh [rounds] [path to klockownia] [path to another klockownia]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-15}
builds=("$(realpath "${2:-build/release/klockownia}")")
[ -n "${3:-}" ] && builds+=("$(realpath "$3")")
game=${builds[0]}
source tests/e2e/game_on_xvfb.sh

# libXdamage and libXtst may be there without their development files: link the libraries then.
libs=()
for lib in Xdamage Xtst; do
  if [ -e "/usr/lib/x86_64-linux-gnu/lib$lib.so" ]; then libs+=("-l$lib")
  else libs+=("$(ls /usr/lib/*/lib$lib.so.* 2>/dev/null | head -1)"); fi
done
cc -O2 -o "$work/click_drawn" bench/startup/click_drawn.c -lX11 "${libs[@]}"

# As in bench/startup.sh: a freshly linked build is read in from the disk like the others.
for bin in "${builds[@]}"; do sync "$bin" && dd if="$bin" iflag=nocache count=0 status=none; done
start_private_xvfb "$work/xvfb.log"
start_openbox
about_box="230x263+397+252"
for r in $(seq "$rounds"); do
  for i in "${!builds[@]}"; do
    game=${builds[$i]}
    start_game
    poll 20 find_main_window || fail "no game window"
    poll 10 painted "$board" || fail "the board was never drawn"
    poll 10 settled "$board" || fail "the board did not settle"
    sleep 0.3
    echo "$i about $("$work/click_drawn" $((px + 520)) $((py + 548)) "$about_box" 300)" >>"$work/results"
    click $((397 + 213)) $((252 + 14))  # the about box's "[X]"
    sleep 0.3
    echo "$i classic $("$work/click_drawn" $((px + 610)) $((py + 528)) "$classic_board" 300)" >>"$work/results"
    stop_game
    sleep 0.3
  done
done

median() { sort -n | awk '{a[NR]=$1} END {if (NR % 2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }
printf '%-8s %-8s %10s %10s %8s\n' build form first drawn ratio
for what in about classic; do
  base=$(awk -v w="$what" '$1==0 && $2==w {print $4}' "$work/results" | median)
  for i in "${!builds[@]}"; do
    f=$(awk -v i="$i" -v w="$what" '$1==i && $2==w {print $3}' "$work/results" | median)
    t=$(awk -v i="$i" -v w="$what" '$1==i && $2==w {print $4}' "$work/results" | median)
    awk -v i="$i" -v w="$what" -v f="$f" -v t="$t" -v b="$base" \
      'BEGIN {printf "%-8s %-8s %7.1f ms %7.1f ms %7.2fx\n", (i == 0 ? "first" : "second"), w, f, t, t / b}'
  done
done
echo "rounds: $rounds, interleaved; $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
