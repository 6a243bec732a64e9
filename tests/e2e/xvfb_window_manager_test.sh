#!/usr/bin/env bash
# The real game under a real window manager (openbox) on Xvfb: the main window covers the work
# area without a frame; the classic board and the about box inside it stay above the rest
# whatever is clicked on it; Alt+F4 with the about box up closes only the box; "_" sends the game
# away and it comes back with the classic board on top; "X" ends the game.
# Usage: xvfb_window_manager_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"
start_private_xvfb "$work/xvfb.log"

start_openbox

start_game
poll 20 find_main_window || fail "no game window"
main=$win

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable "$1"; }
# The about box, centred on the screen: (1024-230)/2, (768-263)/2.
about_box="230x263+397+252"

# Frameless and over the whole work area.
eval "$(xdotool getwindowgeometry --shell "$main")"
read -r -a area < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
echo "main window: ${WIDTH}x${HEIGHT}+${X}+${Y}; work area: ${area[*]:0:4}"
[ "$X" -eq "${area[0]}" ] && [ "$Y" -eq "${area[1]}" ] && [ "$WIDTH" -eq "${area[2]}" ] &&
  [ "$HEIGHT" -eq "${area[3]}" ] || fail "the main window does not cover the work area"
frame=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //')
[ "$frame" = "0, 0, 0, 0" ] || fail "the main window has a frame: $frame"

poll 10 painted "800x572+$px+$py" || fail "the main window was never drawn"

# Classic mode: the classic board comes up over the board frame and stays there.
shot picture "$classic_board"
click_at 610 528  # "Klockownia klasyczna"
poll 10 looks_unlike picture "$classic_board" || fail "no classic board"
poll 10 settled "$classic_board" || fail "the classic board did not settle"
cp "$work/b.png" "$work/classic.png"
for spot in "20 300" "300 20" "600 100"; do
  click_at $spot  # the background: closes panels, nothing else
  stays classic "$classic_board" 1 || fail "a click on the main window at ($spot) covered the classic board"
done

# The about box over both; clicks on the main window leave it on top, the classic board under it.
shot under-about "$about_box"
click_at 520 548  # "?"
poll 5 looks_unlike under-about "$about_box" || fail "no about box"
poll 5 settled "$about_box" || fail "the about box did not settle"
cp "$work/b.png" "$work/about.png"
shot classic-under-about "$classic_board"
click_at 20 300
stays about "$about_box" 1 || fail "a click on the main window covered the about box"
looks classic-under-about "$classic_board" || fail "a click on the main window covered the classic board"
read -r X Y < <(echo "${about_box#*+}" | tr + ' ')
click $((X + 213)) $((Y + 14))  # "[X]"
poll 5 looks classic "$classic_board" || fail "the about box did not close"
# The desktop's close with the box up (beside the board now) closes the box alone, as it would
# a window of its own.
click_at 520 548  # "?"
poll 5 looks_unlike classic "$classic_board" || fail "the about box did not come back"
poll 5 settled "$classic_board" || fail "the about box did not settle"
xdotool key --clearmodifiers alt+F4
poll 10 looks classic "$classic_board" || fail "Alt+F4 did not close the about box"
kill -0 "$game_pid" 2>/dev/null || fail "Alt+F4 with the about box up ended the game"

# "_": the game goes; bringing the main window back brings the classic board on top.
click_at 728 32
poll 5 hidden "$main" || fail "\"_\" left the main window on the screen"
xdotool windowactivate "$main" 2>/dev/null || true
poll 5 viewable "$main" || fail "the main window did not come back"
poll 5 looks classic "$classic_board" || fail "the classic board did not come back on top"

# "X" ends the game.
click_at 768 24
ended() { ! kill -0 "$game_pid" 2>/dev/null; }
poll 10 ended || fail "the game is still running after its close mark"
wait "$game_pid" || fail "the game ended with an error"
game_pid=
echo "1 passed, 0 failed"
