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
# shows <name> <geometry> <stage>: that part of the screen changes from the shot and settles.
shows() { changes_and_settles "$1" "$2" || fail "$3: nothing new on the screen, or it did not settle"; }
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
cp "$work/b.png" "$work/about.png"
click $((397 + 213)) $((252 + 14))  # "[X]"
poll 10 looks_unlike about "$about_box" || fail "the about box stayed"

results_box="730x472+147+148"
shot before "$results_box"
xdotool key --clearmodifiers F2
shows before "$results_box" "the results box"
one_window "the results box"
cp "$work/b.png" "$work/results.png"
xdotool key --clearmodifiers Escape
poll 10 looks_unlike results "$results_box" || fail "Esc left the results box"
one_window "the end"
echo "1 passed, 0 failed"
