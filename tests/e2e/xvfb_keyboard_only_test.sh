#!/usr/bin/env bash
# A whole game of each mode from the keyboard alone, in the real game under openbox on Xvfb, with
# no mouse event sent: the level chosen on the slider with the arrows, the shuffle reached with
# Tab and pressed with Space (picture) or Ctrl+N (classic), the board solved by hints, the win
# kept in the results file, the results box opened with F2 and closed with Esc. Then the focus:
# drawn on the screen after Tab, gone after a click.
# Usage: xvfb_keyboard_only_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"
start_private_xvfb "$work/xvfb.log"
start_openbox

# The X server hands the game the keys in the order sent, so a key reaches what the keys
# before it opened or focused without a wait.
key() { xdotool key --clearmodifiers "$@"; }
results="$work/data/klockownia/results"
won() { [ -f "$results" ] && grep -q "^$1 1 " "$results"; }
# solve_with_hints <level as the results file names it> <board's geometry>: H, each once the
# last one's move shows, until the game is won and kept.
solve_with_hints() {
  local i
  for i in $(seq 400); do
    won "$1" && return 0
    shot before-hint "$2"
    xdotool key --clearmodifiers h
    poll 10 looks_unlike before-hint "$2" || poll 10 won "$1" || return 1
  done
  poll 10 won "$1"
}
box="730x472+147+148"
# results_box_comes_and_goes: F2 shows the box over the window, Esc takes it away.
results_box_comes_and_goes() {
  shot no-box "$box"
  key F2
  poll 5 looks_unlike no-box "$box" || fail "F2 showed no results box"
  key Escape
  poll 5 looks no-box "$box" || fail "Esc left the results box on the screen"
}

start_game
poll 20 find_main_window || fail "no game window"
poll 10 painted "$board" || fail "the board was never drawn"
poll 10 settled "$board"
cp "$work/b.png" "$work/start.png"

# Picture mode, the easiest level: the slider opened with L, its marked ball taken with Down
# (nothing lies below it) and pressed with Enter, which gives the keyboard back to "Poziom".
key l
key Down
key Return
poll 10 settled "$board" || fail "the board did not settle after the level"
cp "$work/b.png" "$work/level.png"
# "Poziom" → "Wybór obrazka" → "Pomieszaj elementy na obrazku".
key Tab
key Tab
key space
changes_and_settles level "$board" 15 || fail "Space on the shuffle label shuffled nothing"
differ b start || fail "Space on the shuffle label shuffled nothing"
solve_with_hints picture-4 "$board" || fail "the hints did not win the picture game"
results_box_comes_and_goes

# Classic mode, the 3×3 board: each visit starts at the 7×7 one, four balls up.
shot before-classic "$classic_board"
key m
poll 10 looks_unlike before-classic "$classic_board" || fail "M showed no classic board"
poll 10 settled "$classic_board"
cp "$work/b.png" "$work/classic-7.png"
key l
for _ in 1 2 3 4; do key Down; done
key Return
changes_and_settles classic-7 "$classic_board" || fail "the 3×3 level did not come"
cp "$work/b.png" "$work/classic-solved.png"
key ctrl+n
changes_and_settles classic-solved "$classic_board" 20 || fail "Ctrl+N shuffled no classic game"
solve_with_hints classic-3 "$classic_board" || fail "the hints did not win the classic game"
results_box_comes_and_goes

# The focus: after a click nothing shows it; after Tab the control that has it stands out; a
# click hides it again.
controls="260x110+$((px + 530))+$((py + 462))"
# A click on "?" hides the focus, and the about box it opens shows that the click has come; the
# box's "[X]" is a click too.
about_box="230x263+397+252"
shot no-about "$about_box"
click_at 520 548
changes_and_settles no-about "$about_box" || fail "no about box"
click $((397 + 213)) $((252 + 14))
poll 5 looks no-about "$about_box" || fail "the about box stayed"
xdotool mousemove --sync $((px + 40)) $((py + 300))  # the bare background
poll 5 settled "$controls"
cp "$work/b.png" "$work/plain.png"
key Tab
poll 5 looks_unlike plain "$controls" || fail "Tab drew no focus"
click_at 40 300
poll 5 looks plain "$controls" || fail "the focus stayed drawn after a click"
echo "PASS"
