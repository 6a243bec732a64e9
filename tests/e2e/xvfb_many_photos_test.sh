#!/usr/bin/env bash
# The real game on Xvfb started with a folder of a few hundred camera-sized photos: the window
# paints at once and the board shows the first photo while the rest are read. Started with a
# named pipe before the folder, it paints as well, loads the photos and shows one error box.
# Usage: xvfb_many_photos_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"

# Photo 1 red, the others green, 2000x1500 each: one encoded, the rest copies of it.
mkdir -p "$work/photos"
convert -size 2000x1500 xc:red -quality 90 "$work/photos/photo001.jpg"
convert -size 2000x1500 xc:lime -quality 90 "$work/green.jpg"
for n in $(seq 2 300); do cp "$work/green.jpg" "$work/photos/photo$(printf %03d "$n").jpg"; done
mkfifo "$work/pipe.jpg"

board="420x420+$((px + 84))+$((py + 79))"
first_photo_shown() { shot board "$board"; looks_like board 50 50 255 0 0 >/dev/null; }
boxes() { xdotool search --onlyvisible --name '^Klockownia 3\.0$' 2>/dev/null | wc -l; }

start_private_xvfb "$work/xvfb.log"
for run in folder pipe; do
  if [ "$run" = folder ]; then game_args=("$work/photos"); else game_args=("$work/pipe.jpg" "$work/photos"); fi
  started=$(date +%s%N)
  start_game
  # Reading every photo on the window's thread took half a minute before the first paint.
  poll 10 find_main_window || fail "$run: no game window"
  poll 5 painted "800x572+$px+$py" || fail "$run: the main window was not drawn at once"
  poll 5 first_photo_shown || { rgb_at board 50 50; fail "$run: the board does not show the first photo"; }
  echo "$run: first photo on the board after $(( ($(date +%s%N) - started) / 1000000 )) ms"
  if [ "$run" = pipe ]; then
    poll 60 error_box_shown || fail "pipe: no error box"
    # A second box that must not come can only be given a time to.
    ! poll 1 eval '[ "$(boxes)" != 1 ]' || fail "pipe: $(boxes) boxes"
  else
    ! poll 1 error_box_shown || fail "folder: an error box came up"
  fi
  kill -0 "$game_pid" 2>/dev/null || fail "$run: the game ended"
  stop_game
  poll 10 eval '! find_main_window' || fail "$run: the game's window stayed"
done
echo "1 passed, 0 failed"
