#!/usr/bin/env bash
# The real game on Xvfb shows one window, whatever it shows inside: at the start, in classic
# mode, with the about box and with the results box, no window of the game is on the screen but
# the main one (a message box would be allowed). Each stage is checked once it is drawn.
# Usage: xvfb_one_window_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"
start_private_xvfb "$work/xvfb.log"

start_game
poll 20 find_main_window || fail "no game window"
poll 10 painted "$board" || fail "the board was never drawn"

one_window() {
  local others
  others=$(other_windows)
  [ -z "$others" ] || fail "$1: windows besides the main one: $(for w in $others; do xwininfo -id "$w" | sed -n 's/^xwininfo: //p'; done | tr '\n' ' ')"
}
changed() { shot now "$2"; differ now "$1"; }
# shows <name> <geometry> <stage>: that part of the screen changes from the shot and settles.
shows() {
  poll 10 changed "$1" "$2" || fail "$3: nothing new on the screen"
  poll 10 settled "$2" || fail "$3: the screen did not settle"
}
one_window "the start"

shot before "$classic_board"
click_at 610 528  # "Klockownia klasyczna"
shows before "$classic_board" "classic mode"
one_window "classic mode"

about_box="230x263+397+252"
shot before "$about_box"
click_at 520 548  # "?"
shows before "$about_box" "the about box"
one_window "the about box"
click $((397 + 213)) $((252 + 14))  # "[X]"
sleep 0.3

results_box="730x472+147+148"
shot before "$results_box"
xdotool key --clearmodifiers F2
shows before "$results_box" "the results box"
one_window "the results box"
xdotool key --clearmodifiers Escape
sleep 0.3
one_window "the end"
echo "1 passed, 0 failed"
