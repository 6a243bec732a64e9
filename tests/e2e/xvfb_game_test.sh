#!/usr/bin/env bash
# Plays the real game binary on a real X server (Xvfb) with real X events: shuffles the picture
# board, then changes the level and back, and checks the screen at each stage.
# Usage: xvfb_game_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../../scripts/private-xvfb.sh"
start_private_xvfb "$work/xvfb.log"

cd "$work"  # no packs folder here: the three built-in sets only
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
find_window() { win=$(xdotool search --onlyvisible --name '^Klockownia$' 2>/dev/null | head -n1); [ -n "$win" ]; }
poll 20 find_window || { echo "no game window"; cat "$work/game.log"; exit 1; }

# The main window covers the work area (the whole screen here, there is no panel).
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "main window: ${WIDTH}x${HEIGHT}+${X}+${Y}"
[ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ] \
  || { echo "main window does not cover the work area"; exit 1; }

# The background panel is centred: (1024-800)/2, (768-572)/2.
px=112; py=98
board="420x420+$((px + 84))+$((py + 79))"
shot() { import -window root -crop "$board" +repage "$work/$1.png"; }
# Pixels that differ between two screenshots; anything but a number means compare failed.
pixels_apart() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
same() { [ "$(pixels_apart "$1" "$2")" = "0" ]; }
differ() { local n; n=$(pixels_apart "$1" "$2"); [[ "$n" =~ ^[0-9]+$ ]] && [ "$n" != 0 ]; }
settled() {  # the board looks the same in two screenshots a moment apart
  shot a; sleep 0.3; shot b; same a b
}
click() { xdotool mousemove --sync "$1" "$2" click 1; }

# The window is mapped before its first frame: wait until the board shows a picture, not one
# colour, or two blank screenshots would pass for a settled board.
painted() { shot now; [ "$(identify -format %k "$work/now.png")" -gt 100 ]; }
poll 10 painted || { echo "the board was never drawn"; exit 1; }
poll 10 settled; cp "$work/b.png" "$work/start.png"

board_is() { shot now; same now "$1"; }
board_is_not() { shot now; differ now "$1"; }

# "Pomieszaj elementy na obrazku": the shuffle replays a walk; wait until it has finished.
click $((px + 568 + 104)) $((py + 552 + 6))
poll 10 board_is_not start || { echo "the board did not change after the shuffle click"; exit 1; }
poll 15 settled || { echo "the shuffle did not settle"; exit 1; }
cp "$work/b.png" "$work/shuffled.png"
differ start shuffled || { echo "the shuffled board equals the solved one"; exit 1; }

# Level "Trudniejszy - 25 pól", then back to "Łatwy - 16 pól": the picture is solved again.
click $((px + 720 + 24)) $((py + 480 + 8))           # Poziom
click $((px + 730 + 7 + 8)) $((py + 188 + 208 + 8))  # LGraf2
poll 10 settled
click $((px + 720 + 24)) $((py + 480 + 8))
click $((px + 730 + 7 + 8)) $((py + 188 + 248 + 6))  # LGraf1
poll 10 board_is start || { echo "after the level change the board is not the solved picture"; exit 1; }
echo "1 passed, 0 failed"
