#!/usr/bin/env bash
# The keyboard in the real game under a real window manager (openbox) on Xvfb: keys pressed with
# the main window or the classic board focused move the board of the current mode; H moves a
# tile after a search on its own thread; Ctrl+Z and Ctrl+Y take it back and make it again.
# Usage: xvfb_keys_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"
start_private_xvfb "$work/xvfb.log"
start_openbox

start_game
poll 20 find_main_window || fail "no game window"
board="420x420+$((px + 84))+$((py + 79))"
poll 10 painted "$board" || fail "the board was never drawn"
poll 10 settled "$board"
cp "$work/b.png" "$work/start.png"

key() { xdotool key --clearmodifiers "$@"; }
# press_and_see <before> <geometry> <keys…>: the keys change that part of the screen; the new
# look is kept as "after".
press_and_see() {
  local before=$1 geometry=$2
  shift 2
  key "$@"
  poll 5 looks_unlike "$before" "$geometry" || fail "$* left the board as it was"
  poll 5 settled "$geometry" || fail "the board did not settle after $*"
  cp "$work/b.png" "$work/after.png"
}

# A picture game, the keyboard with the main window.
click_at $((568 + 104)) $((552 + 6))  # "Pomieszaj elementy na obrazku"
changes_and_settles start "$board" 15 || fail "the shuffle did not settle"
cp "$work/b.png" "$work/shuffled.png"

press_and_see shuffled "$board" h
cp "$work/after.png" "$work/hinted.png"
press_and_see hinted "$board" ctrl+z
same after shuffled || fail "Ctrl+Z did not bring the shuffled board back"
press_and_see shuffled "$board" ctrl+y
same after hinted || fail "Ctrl+Y did not make the hint's move again"
# Left then Right, or Right then Left: one moves a tile, the other moves it back.
key Left
if changes_and_settles hinted "$board" 2; then
  cp "$work/b.png" "$work/moved.png"
  press_and_see moved "$board" Right
else  # no tile on the gap's right: a move shows within 2 s
  press_and_see hinted "$board" Right
  cp "$work/after.png" "$work/moved.png"
  press_and_see moved "$board" Left
fi
same after hinted || fail "Left and Right did not leave the board as it was"

# Classic mode: its board comes up over the picture; keys move its tiles whichever has the
# keyboard, the main window or the classic board.
shot before-classic "$classic_board"
click_at 610 528  # "Klockownia klasyczna"
changes_and_settles before-classic "$classic_board" || fail "no classic board"
cp "$work/b.png" "$work/classic-start.png"
tiles=$classic_board
X=$((px + 115)) Y=$((py + 105))
click_at $((568 + 104)) $((552 + 6))  # a classic game; the main window has the keyboard
changes_and_settles classic-start "$tiles" 20 || fail "the classic shuffle did not settle"
cp "$work/b.png" "$work/classic.png"
press_and_see classic "$tiles" h
cp "$work/after.png" "$work/classic-hinted.png"
# The classic board's frame: it takes the keyboard before the keys below come, which the X
# server hands the game after the click.
click $((X + 3)) $((Y + 3))
press_and_see classic-hinted "$tiles" ctrl+z
same after classic || fail "Ctrl+Z in the classic window did not undo the hint"
echo "PASS"
