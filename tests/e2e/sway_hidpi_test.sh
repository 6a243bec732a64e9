#!/usr/bin/env bash
# The real game as a native Wayland client of a headless sway whose output is scaled to 200%:
# the compositor asks for twice the pixels, as a HiDPI laptop's desktop does, and the panel is
# the 1x panel of the game on Xvfb shrunk back, its board and a label with detail of their own.
# Skipped (exit 77) where sway, wayvnc, grim or Qt's Wayland plugin is missing.
# Usage: sway_hidpi_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"
source "$(dirname "$0")/game_on_sway.sh"
sway_ready || { echo "SKIP: no sway, wayvnc, grim or Qt Wayland plugin"; exit 77; }
twins=0
grep -qa 'P1@2X' "$game" && twins=1

panel="800x572+$px+$py"
on_board="420x420+$((px + 84))+$((py + 79))"

start_private_xvfb "$work/xvfb.log"
start_game
poll 20 find_main_window || fail "no game window on Xvfb"
poll 10 painted "$on_board" || fail "the board was never drawn on Xvfb"
poll 10 settled "$panel" || fail "the panel did not settle on Xvfb"
cp "$work/b.png" "$work/one.png"
stop_game

# The same 1024×768 of logical pixels, at twice the pixels: grim shoots at the output's scale.
SWAY_OUTPUT="resolution 2048x1536 position 0 0 scale 2" start_private_sway
game_on_sway
start_game XDG_DATA_HOME="$wl/data" XDG_STATE_HOME="$wl/home/.local/state" XDG_CONFIG_HOME="$wl/home/.config"
wl_painted() { wl_shot now "$1"; [ "$(identify -format %k "$work/now.png")" -gt 100 ]; }
poll 20 wl_painted "$on_board" || fail "the board was never drawn on sway"
poll 10 wl_settled "$panel" || fail "the panel did not settle on sway"
cp "$work/b.png" "$work/two.png"
stop_game

convert "$work/one.png" ppm:"$work/one.ppm"
convert "$work/two.png" ppm:"$work/two.ppm"
python3 "$(dirname "$0")/hidpi_compare.py" "$work/one.ppm" "$work/two.ppm" "$twins"
echo "1 passed, 0 failed"
