#!/usr/bin/env bash
# Takes the README's screenshots: the main window on a 1024×768 Xvfb screen after a shuffle,
# again with the picture choice panel open (written beside it as choice-panel.png), and after
# a few moves with the best results box open over it (results.png), from results and a history
# made up here.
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

mkdir -p "$work/data/klockownia"
cat >"$work/data/klockownia/results" <<'RESULTS'
klockownia-results 1
picture-4 12 38 2026-12-02 71400 2026-12-09
picture-5 3 164 2026-12-11 402000 2026-12-11
classic-3 7 21 2026-11-28 18200 2026-12-01
classic-4 2 55 2026-12-05 96000 2026-12-05
hard-45 1 - - - -
RESULTS
# The 4×4 picture games behind the first row, for the box's chart.
cat >"$work/data/klockownia/history" <<'HISTORY'
klockownia-history 1
2026-11-30 19:02:11 picture-4 112 184000 36 0
2026-11-30 19:09:40 picture-4 96 151000 34 0
2026-12-01 20:15:03 picture-4 74 132500 38 1
2026-12-02 18:44:29 picture-4 38 83000 32 0
2026-12-03 21:01:52 picture-4 88 120400 40 0
2026-12-04 17:30:18 picture-4 64 97800 36 0
2026-12-05 18:12:45 picture-4 70 90200 34 0
2026-12-06 20:40:07 picture-4 52 88100 30 0
2026-12-07 19:55:36 picture-4 60 79900 36 0
2026-12-08 21:20:14 picture-4 46 76500 34 0
2026-12-09 18:05:59 picture-4 44 71400 38 0
2026-12-10 20:33:21 picture-4 58 80300 36 0
HISTORY

cd "$work"
# Nothing of the player's own: no settings, kept game or history of theirs shows.
XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
  XDG_CACHE_HOME="$work/cache" "$game" >"$work/game.log" 2>&1 &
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

# The panel closed again (the new set's picture ended the game), a new game, a few moves
# (whichever arrows find a tile), then F2.
xdotool mousemove --sync $((px + 553 + 68)) $((py + 474 + 6)) click 1
xdotool mousemove --sync $((px + 568 + 104)) $((py + 552 + 6)) click 1
sleep 1
poll 20 settled
xdotool mousemove --sync $((px + 300)) $((py + 20))
sleep 2
for key in Left Up Right Down Left Up; do xdotool key "$key"; sleep 0.4; done
xdotool key F2
sleep 1
poll 20 settled
shot results
cp "$work/results.png" "$(dirname "$out")/results.png"
echo "wrote $(dirname "$out")/results.png"
