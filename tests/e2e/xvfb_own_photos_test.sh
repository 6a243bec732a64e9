#!/usr/bin/env bash
# The real game on Xvfb started with three photos, as a file manager's "Open with" starts it:
# the board shows the first photo at once, cut to its middle square, scaled to the board and
# shaded, with its miniature; the open choice panel shows three thumbnails and three black
# places. No file is written beside the photos. Started without photos, the game loads no
# image format plugin: its start is what it was.
# Usage: xvfb_own_photos_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"

# Photo 1: 640x400, its middle square red above yellow, blue bands at the sides that the cut
# drops. Photos 2 and 3: other formats, one colour each.
mkdir -p "$work/photos"
convert -size 400x200 xc:red -size 400x200 xc:yellow -append \
  -bordercolor blue -border 120x0 "$work/photos/1.png"
convert -size 300x500 xc:lime "$work/photos/2.jpg"
convert -size 200x200 xc:magenta "$work/photos/3.gif"
ls -l --time-style=+%s "$work/photos" >"$work/before.txt"

start_private_xvfb "$work/xvfb.log"
start_game
poll 20 find_main_window || fail "no game window"
poll 10 painted "800x572+$px+$py" || fail "the main window was never drawn"
# A plugin that must not be loaded can only be given a time to come.
! poll 1 grep -q '/imageformats/' "/proc/$game_pid/maps" || fail "without photos an image plugin was loaded"
stop_game
poll 10 eval '! find_main_window' || fail "the first game's window stayed"

game_args=("$work/photos/1.png" "$work/photos/2.jpg" "$work/photos/3.gif")
start_game
poll 20 find_main_window || fail "no game window"
board="420x420+$((px + 84))+$((py + 79))"
miniature="105x105+$((px + 637))+$((py + 64))"
choice="186x279+$((px + 524))+$((py + 190))"
first_photo_shown() { shot board "$board"; looks_like board 50 50 255 0 0 >/dev/null; }
poll 15 first_photo_shown || { rgb_at board 50 50; fail "the board does not show the first photo"; }
poll 10 settled "$board"
shot board "$board"
error_box_shown && fail "an error box came up"

# The middle square fills the board: red above, yellow below, no blue at the sides. Tile
# edges are darkened by 20, so the samples lie inside tiles; the last tile has no edge.
ok=1
for point in "3 50" "416 50" "200 150" "3 370" "200 300" "416 300"; do
  read -r x y <<<"$point"
  if [ "$y" -lt 200 ]; then looks_like board "$x" "$y" 255 0 0 || ok=0
  else looks_like board "$x" "$y" 255 255 0 || ok=0; fi
done
looks_like board 0 50 235 0 0 || ok=0      # the shaded left edge of tile 1
looks_like board 0 0 215 0 0 || ok=0       # its corner, darkened twice
looks_like board 419 419 255 255 0 || ok=0  # the last tile, not shaded
[ "$ok" = 1 ] || fail "the board is not the first photo cut to its middle square"

shot mini "$miniature"
looks_like mini 52 20 255 0 0 && looks_like mini 52 85 255 255 0 && looks_like mini 2 20 255 0 0 \
  || fail "the miniature is not the first photo"

shot choice "$choice"
looks_like choice 45 20 255 0 0 && looks_like choice 45 70 255 255 0 && looks_like choice 135 45 0 255 0 && looks_like choice 45 136 255 0 255 \
  || fail "the choice panel does not show the three photos"
for point in "135 136" "45 228" "135 200"; do
  read -r x y <<<"$point"
  looks_like choice "$x" "$y" 0 0 0 || fail "a place without a photo is not black"
done
looks_like choice 1 1 255 255 255 || fail "the first photo is not framed"

ls -l --time-style=+%s "$work/photos" >"$work/after.txt"
cmp -s "$work/before.txt" "$work/after.txt" || fail "the photos' folder changed"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
echo "1 passed, 0 failed"
