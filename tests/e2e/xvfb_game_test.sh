#!/usr/bin/env bash
# Plays the real game binary on a real X server (Xvfb) with real X events: shuffles the picture
# board, then changes the level and back, and checks the screen at each stage.
# Usage: xvfb_game_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"
start_private_xvfb "$work/xvfb.log"

start_game  # no packs folder in $work: the three built-in sets only
poll 20 find_main_window || fail "no game window"

# The main window covers the work area (the whole screen here, there is no panel).
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "main window: ${WIDTH}x${HEIGHT}+${X}+${Y}"
[ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ] \
  || fail "main window does not cover the work area"

board="420x420+$((px + 84))+$((py + 79))"
# The window is mapped before its first frame: wait until the board shows a picture, not one
# colour, or two blank screenshots would pass for a settled board.
poll 10 painted "$board" || fail "the board was never drawn"
poll 10 settled "$board"; cp "$work/b.png" "$work/start.png"

board_is() { shot now "$board"; same now "$1"; }
board_is_not() { shot now "$board"; differ now "$1"; }

# "Pomieszaj elementy na obrazku": the shuffle replays a walk; wait until it has finished.
click_at $((568 + 104)) $((552 + 6))
poll 10 board_is_not start || fail "the board did not change after the shuffle click"
poll 15 settled "$board" || fail "the shuffle did not settle"
cp "$work/b.png" "$work/shuffled.png"
differ start shuffled || fail "the shuffled board equals the solved one"

# Level "Trudniejszy - 25 pól", then back to "Łatwy - 16 pól": the picture is solved again.
click_at $((720 + 24)) $((480 + 8))           # Poziom
click_at $((730 + 7 + 8)) $((188 + 208 + 8))  # LGraf2
poll 10 settled "$board"
click_at $((720 + 24)) $((480 + 8))
click_at $((730 + 7 + 8)) $((188 + 248 + 6))  # LGraf1
poll 10 board_is start || fail "after the level change the board is not the solved picture"
echo "1 passed, 0 failed"
