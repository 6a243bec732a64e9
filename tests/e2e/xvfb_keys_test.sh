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

looks() { shot now "$2"; same now "$1"; }
looks_unlike() { shot now "$2"; differ now "$1"; }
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
sleep 0.5
poll 15 settled "$board" || fail "the shuffle did not settle"
cp "$work/b.png" "$work/shuffled.png"

press_and_see shuffled "$board" h
cp "$work/after.png" "$work/hinted.png"
press_and_see hinted "$board" ctrl+z
same after shuffled || fail "Ctrl+Z did not bring the shuffled board back"
press_and_see shuffled "$board" ctrl+y
same after hinted || fail "Ctrl+Y did not make the hint's move again"
# Left then Right, or Right then Left: one moves a tile, the other moves it back.
key Left
sleep 0.3
if looks hinted "$board"; then  # no tile on the gap's right
  press_and_see hinted "$board" Right
  cp "$work/after.png" "$work/moved.png"
  press_and_see moved "$board" Left
else
  poll 5 settled "$board" || fail "the board did not settle after Left"
  cp "$work/b.png" "$work/moved.png"
  press_and_see moved "$board" Right
fi
same after hinted || fail "Left and Right did not leave the board as it was"

# Classic mode: its board comes up over the picture; keys move its tiles whichever has the
# keyboard, the main window or the classic board.
shot before-classic "$classic_board"
click_at 610 528  # "Klockownia klasyczna"
poll 10 looks_unlike before-classic "$classic_board" || fail "no classic board"
tiles=$classic_board
X=$((px + 115)) Y=$((py + 105))
click_at $((568 + 104)) $((552 + 6))  # a classic game; the main window has the keyboard
sleep 0.5
poll 20 settled "$tiles" || fail "the classic shuffle did not settle"
cp "$work/b.png" "$work/classic.png"
press_and_see classic "$tiles" h
cp "$work/after.png" "$work/classic-hinted.png"
click $((X + 3)) $((Y + 3))  # the classic board's frame: it takes the keyboard
sleep 0.3
press_and_see classic-hinted "$tiles" ctrl+z
same after classic || fail "Ctrl+Z in the classic window did not undo the hint"
echo "PASS"
