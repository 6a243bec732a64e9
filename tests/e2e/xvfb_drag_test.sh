#!/usr/bin/env bash
# Drag to slide in the real game on Xvfb, by real X pointer events: with the option on, a tile
# next to the gap follows the pointer, goes back when let go short of half way, drops into the
# gap past it, and a press let go where it was moves it as a click; on the picture board and on
# the classic board's buttons. Each board starts from an unfinished game the test writes: the
# gap on cell 7 of a 4×4 board.
# Usage: xvfb_drag_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"
start_private_xvfb "$work/xvfb.log"

mkdir -p "$work/config/klockownia" "$work/state/klockownia"
printf 'klockownia-settings 1\noptions.drag=1\n' >"$work/config/klockownia/settings"
# save_game <mode lines>: an unfinished game of that mode, three moves from solved.
save_game() {
  {
    echo "klockownia-game 1"
    printf '%s\n' "$@"
    echo "numbers 0"
    echo "board 1 2 3 4 5 6 0 8 9 10 7 11 13 14 15 12"
    echo "shuffle 12 11 7"
    echo "done "
    echo "undone "
    echo "time 0"
    echo "hint 0"
    echo "shortest -"
  } >"$work/state/klockownia/game"
}

# drag <from x> <from y> <dx> <dy> <shot>: presses there, moves half way and all the way, takes
# a shot of $area while the button is held, then lets go.
drag() {
  xdotool mousemove --sync "$1" "$2" mousedown 1
  xdotool mousemove --sync $(($1 + $3 / 2)) $(($2 + $4 / 2))
  xdotool mousemove --sync $(($1 + $3)) $(($2 + $4))
  poll 5 differs_from start "$area" || fail "$5: nothing followed the pointer"
  poll 5 settled "$area" || fail "$5: the drag did not settle"
  cp "$work/b.png" "$work/$5.png"
  xdotool mouseup 1
}
differs_from() { shot now "$2"; differ now "$1"; }
looks() { shot now "$2"; same now "$1"; }
# crop <shot> <geometry> <name>
crop() { convert "$work/$1.png" -crop "$2" +repage "$work/$3.png"; }

# The picture board: 105 pixels a cell, cell k's centre at (cx k, cy k).
cx() { echo $((px + 84 + ($1 - 1) % 4 * 105 + 52)); }
cy() { echo $((py + 79 + ($1 - 1) / 4 * 105 + 52)); }
save_game "mode picture" "level 4" "set 1" "picture 1" "from builtin"
start_game
poll 20 find_main_window || fail "no game window"
area=$board
poll 10 painted "$area" || fail "the board was never drawn"
poll 10 settled "$area"
cp "$work/b.png" "$work/start.png"

# Tile 3, above the gap, dragged 40 pixels down: back where it was.
drag "$(cx 3)" "$(cy 3)" 0 40 picture-short
poll 5 looks start "$area" || fail "a tile let go short of half way did not go back"
# 70 pixels: it drops into the gap, cell 7 showing what cell 3 showed.
drag "$(cx 3)" "$(cy 3)" 0 70 picture-past
poll 5 differs_from start "$area" || fail "a tile let go past half way did not move"
poll 5 settled "$area"
cp "$work/b.png" "$work/dropped.png"
crop start "95x95+215+5" tile3
crop dropped "95x95+215+110" moved3
same tile3 moved3 || fail "the dropped tile is not on the gap's cell"
# While held 70 pixels down, its top edge stood 70 pixels below its cell's.
crop picture-past "95x25+215+75" held3
crop start "95x25+215+5" top3
same held3 top3 || fail "the held tile did not stand where the pointer had taken it"
# A press let go where it was: a click, tile 3 back up.
xdotool mousemove --sync "$(cx 7)" "$(cy 7)" click 1
poll 5 looks start "$area" || fail "a press let go without moving did not move the tile"
stop_game

# The classic board at its 4×4 level: the panel 84 pixels into the board's form, tiles 40
# pixels on a pitch of 42, 8 pixels into the panel.
save_game "mode classic" "level 4"
start_game
poll 20 find_main_window || fail "no game window after the classic save"
tiles_x=$((px + 115 + 84 + 8)) tiles_y=$((py + 105 + 84 + 8))
area="168x168+$tiles_x+$tiles_y"
tx() { echo $((tiles_x + ($1 - 1) % 4 * 42 + 20)); }
ty() { echo $((tiles_y + ($1 - 1) / 4 * 42 + 20)); }
poll 10 painted "$area" || fail "the classic board was never drawn"
poll 10 settled "$area"
cp "$work/b.png" "$work/start.png"
crop start "40x40+126+42" tile8

# Tile 8, right of the gap: 15 pixels left goes back, 30 drops it.
drag "$(tx 8)" "$(ty 8)" -15 0 classic-short
poll 5 looks start "$area" || fail "a classic tile let go short of half way did not go back"
drag "$(tx 8)" "$(ty 8)" -30 0 classic-past
crop classic-past "40x40+96+42" held8
same tile8 held8 || fail "the held button did not stand where the pointer had taken it"
poll 5 differs_from start "$area" || fail "a classic tile let go past half way did not move"
poll 5 settled "$area"
crop b "40x40+84+42" moved8
same tile8 moved8 || fail "the dropped button is not on the gap's cell"
xdotool mousemove --sync "$(tx 7)" "$(ty 7)" click 1
poll 5 settled "$area"
poll 5 looks start "$area" || fail "a classic press let go without moving did not slide the tile"
echo "PASS"
