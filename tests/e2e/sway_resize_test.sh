#!/usr/bin/env bash
# A compositor resizes the game's window whenever its output changes: on a headless sway, the
# classic board and the about box over the panel stay at their places on it when the output
# grows and shrinks, the panel as it was, pixel for pixel, at its new centre.
# Skipped (exit 77) where sway, wayvnc, grim or Qt's Wayland plugin is missing.
# Usage: sway_resize_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"
source "$(dirname "$0")/game_on_sway.sh"
sway_ready || { echo "SKIP: no sway, wayvnc, grim or Qt Wayland plugin"; exit 77; }

start_private_sway
game_on_sway
start_game XDG_DATA_HOME="$wl/data"
wl_painted() { wl_shot now "$1"; [ "$(identify -format %k "$work/now.png")" -gt 100 ]; }
panel_at() { echo "800x572+$1+$2"; }
poll 20 wl_painted "$(panel_at $px $py)" || fail "the panel was never drawn"
wl_input move 1020 764
wl_click_at 610 528  # "Klockownia klasyczna"
wl_click_at 520 548  # "?"
wl_input move 1020 764
poll 10 wl_settled "$(panel_at $px $py)" || fail "the panel did not settle with the box open"
cp "$work/b.png" "$work/before.png"

# The panel's place in each size: centred, halves to the even neighbour.
for size in 1280x960 1100x800; do
  w=${size%x*} h=${size#*x}
  wl_env swaymsg output HEADLESS-1 mode "$size" >/dev/null || fail "sway did not take $size"
  x=$(python3 -c "print(round(($w - 800) / 2))") y=$(python3 -c "print(round(($h - 572) / 2))")
  wl_input move $((w - 4)) $((h - 4))
  poll 10 wl_settled "$(panel_at "$x" "$y")" || fail "$size: the panel did not settle"
  same b before || fail "$size: the panel, the classic board or the box moved apart"
done
stop_game
echo "1 passed, 0 failed"
