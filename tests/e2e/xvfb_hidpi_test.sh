#!/usr/bin/env bash
# The real game on a 200% screen: Xvfb at 2560×1600 with Qt's scale factor 2, against the same
# game at 100% on 1024×768. The panel keeps its layout (shrunk back it is the 1x panel), and the
# board and a label are drawn at the device's pixels, not as 1x pixels doubled.
# Usage: xvfb_hidpi_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"

# panel_shot <name> <panel left> <panel top> <scale>: the background panel, once its board shows.
panel_shot() {
  local s=$4
  local panel="$((800 * s))x$((572 * s))+$2+$3"
  local on_board="$((420 * s))x$((420 * s))+$(($2 + 84 * s))+$(($3 + 79 * s))"
  poll 20 find_main_window || fail "no game window at scale $s"
  poll 10 painted "$on_board" || fail "the board was never drawn at scale $s"
  poll 10 settled "$panel" || fail "the panel did not settle at scale $s"
  cp "$work/b.png" "$work/$1.png"
}

start_private_xvfb "$work/xvfb.log"
start_game
panel_shot one "$px" "$py" 1
stop_game
kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true

XVFB_SIZE=2560x1600 start_private_xvfb "$work/xvfb2.log"
start_game QT_SCALE_FACTOR=2
# The panel centred on the 1280×800 logical screen, at twice that in the screen's pixels.
panel_shot two $(((1280 - 800) / 2 * 2)) $(((800 - 572) / 2 * 2)) 2
stop_game

convert "$work/one.png" ppm:"$work/one.ppm"
convert "$work/two.png" ppm:"$work/two.ppm"
# With the 2x art embedded the board must differ from its 1x picture scaled up; until then the
# game stands in with just that, and only the checks above hold.
twins=0
grep -qa 'P1@2X' "$game" && twins=1
python3 "$(dirname "$0")/hidpi_compare.py" "$work/one.ppm" "$work/two.ppm" "$twins"
echo "1 passed, 0 failed"
