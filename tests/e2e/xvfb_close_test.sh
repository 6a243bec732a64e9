#!/usr/bin/env bash
# Closing the real game under openbox on Xvfb waits for no work under way: clicked while a
# folder of 1,000 photos is being read, and clicked just after a win while another process
# holds the results file's lock, the game's process is gone within the bound. Prints each time,
# from the click on the close label to the end of the process.
# Usage: xvfb_close_test.sh <path to klockownia> [rounds] [bound in ms]
# bench/close.sh runs it for more rounds against the target.
set -euo pipefail
game=$(realpath "$1")
rounds=${2:-1}
bound_ms=${3:-1500}
source "$(dirname "$0")/game_on_xvfb.sh"

# A zombie still answers kill -0: only a process that has not ended counts.
game_alive() {
  local state
  state=$(cut -d' ' -f3 "/proc/$game_pid/stat" 2>/dev/null) || return 1
  [ "$state" != Z ]
}

# close_and_time <what>: clicks the close label, then waits (10 s at most) for the process to
# end; the time goes to $work/times and must be within the bound.
close_and_time() {
  local what=$1 started ms
  game_alive || fail "$what: the game ended before the close"
  xdotool mousemove --sync $((px + 768)) $((py + 24))  # the close label
  started=$(date +%s%N)
  xdotool click 1
  while game_alive && [ $(($(date +%s%N) - started)) -lt 10000000000 ]; do sleep 0.005; done
  ms=$((($(date +%s%N) - started) / 1000000))
  echo "$what: closed in $ms ms"
  echo "$what $ms" >>"$work/times"
  game_alive && fail "$what: the game still runs $ms ms after the close"
  [ "$ms" -le "$bound_ms" ] || fail "$what: $ms ms from the close to the end, over $bound_ms"
  stop_game
}

# 1,000 photos, one encoded and the rest links to it.
mkdir -p "$work/photos"
convert -size 2000x1500 xc:lime -quality 90 "$work/green.jpg"
for n in $(seq 1 1000); do ln "$work/green.jpg" "$work/photos/photo$(printf %04d "$n").jpg"; done
green_shown() { shot board "$board"; looks_like board 50 50 0 255 0 >/dev/null; }

# Another game's lock on the results, held for the whole run by a process of its own.
mkdir -p "$work/data/klockownia"
(exec 9>"$work/data/klockownia/results.lock" && flock 9 && exec sleep 600) &
also_kill+=($!)

start_private_xvfb "$work/xvfb.log"
start_openbox
for round in $(seq "$rounds"); do
  game_args=("$work/photos")
  start_game
  poll 10 find_main_window || fail "round $round: no game window"
  poll 10 green_shown || fail "round $round: the photos were not being read"
  close_and_time "photos being read"

  game_args=()
  # The photos were the last choice, which the next start would show: this start is a player's
  # who never chose them.
  rm -rf "$work/config/klockownia"
  start_game
  shuffle_picture_board
  arrows_to_solve
  # shellcheck disable=SC2046
  xdotool key --clearmodifiers --delay 80 $(cat "$work/keys")
  poll 10 solved_shown || fail "round $round: the arrows did not solve the board"  # the finale: the result is on its way to be kept
  close_and_time "result waiting on the lock"
  [ -e "$work/data/klockownia/results" ] && fail "the results were written under another's lock"
done
echo "PASS"
