#!/usr/bin/env bash
# Takes the README's screenshots: the main window on a 1024×768 Xvfb screen after a shuffle,
# and again with the picture choice panel open (written beside it as choice-panel.png).
# Usage: tools/artgen/screenshot.sh <path to klockownia> [output.png]
set -euo pipefail
game=$(realpath "$1")
out=$(realpath -m "${2:-$(dirname "$0")/../../docs/screenshots/main-window.png}")
work=$(mktemp -d)
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../../scripts/private-xvfb.sh"
start_private_xvfb "$work/xvfb.log"

cd "$work"
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
find_window() { xdotool search --onlyvisible --name '^Klockownia$' >/dev/null 2>&1; }
poll 20 find_window || { echo "no game window"; cat "$work/game.log"; exit 1; }

# The 800×572 panel lies centred on the screen.
px=112; py=98
panel="800x572+$px+$py"
shot() { import -window root -crop "$panel" +repage "$work/$1.png"; }
settled() { shot a; sleep 0.4; shot b; [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)" = "0" ]; }
poll 10 settled

# Shuffle, then wait until the board stands still.
xdotool mousemove --sync $((px + 568 + 104)) $((py + 552 + 6)) click 1
sleep 1
poll 20 settled
xdotool mousemove --sync $((px + 300)) $((py + 20))  # the mouse off the board
sleep 0.3
shot final
mkdir -p "$(dirname "$out")"
cp "$work/final.png" "$out"
echo "wrote $out"

# "Wybór obrazka" opens the choice panel; step to the second set with "<->" for variety.
xdotool mousemove --sync $((px + 553 + 68)) $((py + 474 + 6)) click 1
sleep 0.5
xdotool mousemove --sync $((px + 524 + 154 + 12)) $((py + 190 + 247 + 12)) click 1
sleep 1
poll 20 settled
xdotool mousemove --sync $((px + 524 + 40)) $((py + 190 + 40))  # over a thumbnail
sleep 0.3
shot choice
cp "$work/choice.png" "$(dirname "$out")/choice-panel.png"
echo "wrote $(dirname "$out")/choice-panel.png"
