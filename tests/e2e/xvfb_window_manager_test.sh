#!/usr/bin/env bash
# The real game under a real window manager (openbox) on Xvfb: the main window covers the work
# area without a frame; the classic window and the about box stay above it whatever is clicked
# on it; "_" sends every window of the game away and they come back together; "X" ends the game.
# Usage: xvfb_window_manager_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"
start_private_xvfb "$work/xvfb.log"

start_openbox

start_game
poll 20 find_main_window || fail "no game window"
main=$win

# Window ids as the window manager stacks them, bottom first.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ',' | xargs -n1 printf '%d\n'; }
top_window() { stacking | tail -n1; }
on_top() { [ "$(top_window)" = "$(printf '%d' "$1")" ]; }
second_from_top() { [ "$(stacking | tail -n2 | head -n1)" = "$(printf '%d' "$1")" ]; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable "$1"; }
# The newest window of the game that is not the main one.
newest_window() { local w; w=$(stacking | grep -vx "$(printf '%d' "$main")" | tail -n1); [ -n "$w" ] && echo "$w"; }

# Frameless and over the whole work area.
eval "$(xdotool getwindowgeometry --shell "$main")"
read -r -a area < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
echo "main window: ${WIDTH}x${HEIGHT}+${X}+${Y}; work area: ${area[*]:0:4}"
[ "$X" -eq "${area[0]}" ] && [ "$Y" -eq "${area[1]}" ] && [ "$WIDTH" -eq "${area[2]}" ] &&
  [ "$HEIGHT" -eq "${area[3]}" ] || fail "the main window does not cover the work area"
frame=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //')
[ "$frame" = "0, 0, 0, 0" ] || fail "the main window has a frame: $frame"

poll 10 painted "800x572+$px+$py" || fail "the main window was never drawn"

# Classic mode: the classic window comes up over the main window and stays there.
click_at 610 528  # "Klockownia klasyczna"
poll 10 newest_window >/dev/null || fail "no classic window"
classic=$(newest_window)
poll 5 on_top "$classic" || fail "the classic window did not come up on top"
for spot in "20 300" "300 20" "600 100"; do
  click_at $spot  # the background: closes panels, nothing else
  sleep 0.3
  on_top "$classic" || fail "a click on the main window at ($spot) covered the classic window"
done

# The about box over both; clicks on the main window leave it on top.
click_at 520 548  # "?"
poll 5 bash -c "[ \$(xprop -root _NET_CLIENT_LIST_STACKING | tr -cd , | wc -c) -ge 2 ]" ||
  fail "no about box"
about=$(newest_window)
[ "$about" != "$classic" ] || fail "no about box"
eval "$(xdotool getwindowgeometry --shell "$about")"
[ "$WIDTH" -eq 230 ] && [ "$HEIGHT" -eq 263 ] || fail "the about box is ${WIDTH}x${HEIGHT}"
poll 5 on_top "$about" || fail "the about box did not come up on top"
click_at 20 300
sleep 0.3
on_top "$about" || fail "a click on the main window covered the about box"
second_from_top "$classic" || fail "a click on the main window covered the classic window"
click $((X + 213)) $((Y + 14))  # "[X]"
poll 5 hidden "$about" || fail "the about box did not close"

# "_": every window of the game goes; bringing the main window back brings the classic one too.
click_at 728 32
poll 5 hidden "$main" || fail "\"_\" left the main window on the screen"
poll 5 hidden "$classic" || fail "\"_\" left the classic window on the screen"
xdotool windowactivate "$main" 2>/dev/null || true
poll 5 viewable "$main" || fail "the main window did not come back"
poll 5 viewable "$classic" || fail "the classic window did not come back with the main window"
poll 5 on_top "$classic" || fail "the classic window came back under the main window"

# "X" ends the game.
click_at 768 24
ended() { ! kill -0 "$game_pid" 2>/dev/null; }
poll 10 ended || fail "the game is still running after its close mark"
wait "$game_pid" || fail "the game ended with an error"
game_pid=
echo "1 passed, 0 failed"
