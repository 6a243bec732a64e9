#!/usr/bin/env bash
# The real game as a native Wayland client of a headless sway looks and plays as on X11: the
# same clicks and keys on Xvfb with openbox and on sway give the same game panel, pixel for
# pixel, at the start, in classic mode, with the about box and after a classic game solved with
# H; there the window is the game's own (no XWayland), "_" asks the compositor to minimise it,
# a message box is a window over it, a photo dragged from another program and dropped on it is
# played, and "X" and the compositor's close both end the game.
# Skipped (exit 77) where sway, wayvnc, grim or Qt's Wayland plugin is missing.
# Usage: sway_like_xvfb_test.sh <path to klockownia> <path to klk_drag_source>
set -euo pipefail
game=$(realpath "$1")
drag_source=$(realpath "$2")
source "$(dirname "$0")/game_on_xvfb.sh"
source "$(dirname "$0")/game_on_sway.sh"
sway_ready || { echo "SKIP: no sway, wayvnc, grim or Qt Wayland plugin"; exit 77; }

panel="800x572+$px+$py"
# Away from the panel, so neither the hover look of a control nor sway's cursor, drawn into its
# screenshots, is in them.
aside="1020 764"
about_close="$((397 + 213)) $((252 + 14))"  # "[X]" of the about box centred on the screen

# One side's pointer and keys, X11's or Wayland's.
x_click() { click "$1" "$2"; }
x_move() { xdotool mousemove --sync "$1" "$2"; }
x_key() { xdotool key --clearmodifiers "$1"; }
wl_click() { wl_input click "$1" "$2"; }
wl_move() { wl_input move "$1" "$2"; }
wl_key() { wl_input key "$1"; }

# play <side>: the stages, their panels in $work/<side>-<stage>.png.
# The clicks and keys of a side reach the game in the order sent, so none waits for the one
# before; what a stage shows is waited for on the screen.
play() {
  local side=$1 shoot=shot settle=settled results="$work/data/klockownia/results"
  [ "$side" = wl ] && shoot=wl_shot settle=wl_settled results="$wl/data/klockownia/results"
  unlike() { "$shoot" now "$2"; differ now "$1"; }
  # changes_and_settles <shot> <geometry> [seconds], on this side's screen.
  changes() { poll "${3:-10}" unlike "$1" "$2" && poll "${3:-10}" "$settle" "$2"; }
  # stage <name> [<stage before>]: the pointer aside, the panel changed from the stage before
  # and settled.
  stage() {
    "${side}_move" $aside
    if [ $# -gt 1 ]; then
      changes "$side-$2" "$panel" || fail "$side, $1: the panel did not change and settle"
    else
      # Nothing on the screen tells that the game has heard the pointer go: a moment for its
      # hover look to go with it.
      sleep 0.3
      poll 10 "$settle" "$panel" || fail "$side, $1: the panel did not settle"
    fi
    cp "$work/b.png" "$work/$side-$1.png"
  }
  at() { "${side}_click" $((px + $1)) $((py + $2)); }

  stage start
  at 610 528  # "Klockownia klasyczna"
  stage classic start
  at 520 548  # "?"
  stage about classic
  "${side}_click" $about_close
  at 744 488  # "Poziom"
  at 745 444  # the 3x3 level
  stage level3 about
  "$shoot" solved "$classic_board"
  at 672 558  # "Pomieszaj elementy na obrazku"
  changes solved "$classic_board" 15 || fail "$side: the shuffle did not settle"
  local n
  for n in $(seq 60); do
    cp "$work/b.png" "$work/before-hint.png"
    "${side}_key" h
    changes before-hint "$classic_board" 5 || fail "$side: H moved nothing, or the board did not settle"
    same b solved && break
  done
  same b solved || fail "$side: H did not solve the board"
  won() { grep -q '^classic-3 1 ' "$results" 2>/dev/null; }
  poll 10 won || fail "$side: the won game was not kept"  # the finale has come
  stage won level3
}

# After the win the top bar tells the moves and the time of that game, which its own shuffle
# (one of four walks, drawn at random) and the pace of the run decide: masked.
masked() {
  convert "$work/$1.png" -fill black -draw "rectangle 388,14 $((388 + 318)),$((14 + 34))" \
    "$work/$1-masked.png"
}

start_private_xvfb "$work/xvfb.log"
start_openbox
start_game
poll 20 find_main_window || fail "no game window on X11"
poll 10 painted "$panel" || fail "the panel was never drawn on X11"
play x
stop_game

start_private_sway
game_on_sway
: >"$work/game.log"
start_game XDG_DATA_HOME="$wl/data" XDG_STATE_HOME="$wl/home/.local/state" XDG_CONFIG_HOME="$wl/home/.config" WAYLAND_DEBUG=1
wl_up() { wl_windows | grep -q '^klockownia xdg_shell '; }
poll 20 wl_up || { wl_windows; fail "no game window on sway"; }
echo "sway's windows: $(wl_windows | tr '\n' ';')"
[ "$(wl_windows | wc -l)" -eq 1 ] || fail "more than the game's one window on sway"
wl_windows | grep -q '^klockownia xdg_shell 1024x768+0+0$' || fail "the game's window does not cover the output"
grep -q 'xdg_toplevel@[0-9]*\.set_maximized()' "$work/game.log" || fail "the game did not ask to be maximised"
play wl

for stage in start classic about level3; do
  n=$(pixels_apart "x-$stage" "wl-$stage")
  [ "$n" = 0 ] || fail "$stage: $n pixels of the panel differ between X11 and Wayland"
done
masked x-won; masked wl-won
n=$(pixels_apart x-won-masked wl-won-masked)
[ "$n" = 0 ] || fail "the won game: $n pixels of the panel differ between X11 and Wayland"

# "_" asks the compositor to minimise the window (sway has no minimised state and leaves it on
# the screen); "X" ends the game.
wl_click $((px + 728)) $((py + 32))
poll 5 grep -q 'xdg_toplevel@[0-9]*\.set_minimized()' "$work/game.log" || fail "\"_\" did not ask to minimise"
wl_click $((px + 768)) $((py + 24))
ended() { ! kill -0 "$game_pid" 2>/dev/null; }
poll 10 ended || fail "the game is still running after its close mark"
wait "$game_pid" || fail "the game ended with an error"
game_pid=

# A message box, here the list of the files it could not read, is a window of its own over the
# main one, takes the keyboard and goes with Enter; the compositor's close ends the game.
printf 'no picture' >"$work/notes.txt"
: >"$work/game.log"
game_args=(notes.txt)
start_game XDG_DATA_HOME="$wl/data" XDG_STATE_HOME="$wl/home/.local/state" XDG_CONFIG_HOME="$wl/home/.config" WAYLAND_DEBUG=1
two_windows() { [ "$(wl_windows | wc -l)" -eq 2 ]; }
poll 20 two_windows || { wl_windows; fail "no message box on sway"; }
box=$(wl_windows | grep -v ' 1024x768+0+0$') || fail "the main window did not stay as it was"
echo "the message box: $box"
grep -q 'xdg_toplevel@[0-9]*\.set_parent(xdg_toplevel@' "$work/game.log" ||
  fail "the message box is not transient for the main window"
wl_input key Return
one_window() { [ "$(wl_windows | wc -l)" -eq 1 ]; }
poll 5 one_window || fail "Enter did not close the message box"

# A red photo dragged from a window of another program onto the board comes up on it.
convert -size 600x600 xc:'rgb(200,30,30)' "$wl/red.png"
chown 65534:65534 "$wl/red.png"
(cd "$wl" && wl_env ./drag-source red.png) >"$work/drag.log" 2>&1 &
drag_pid=$!
also_kill+=("$drag_pid")
source_up() { wl_windows | grep -q '^klockownia-drag-source '; }
poll 10 source_up || { cat "$work/drag.log"; fail "no drag source on sway"; }
poll 5 wl_settled "100x100+0+0"
wl_input press 50 50 wait 0.3 move 150 150 wait 0.2 move $((px + 290)) $((py + 290)) wait 0.2 \
  move $((px + 294)) $((py + 292)) wait 0.3 release $((px + 294)) $((py + 292))
dropped() { ! kill -0 "$drag_pid" 2>/dev/null; }
poll 5 dropped || fail "the drag did not end"
wait "$drag_pid" || fail "the game did not take the drop"
red_board() { wl_shot now "$board" && looks_like now 157 157 200 30 30; }
poll 10 red_board || fail "the dropped photo is not on the board"

wl_env swaymsg '[app_id="klockownia"] kill' >/dev/null
poll 10 ended || fail "the game is still running after the compositor closed it"
wait "$game_pid" || fail "the game closed by the compositor ended with an error"
game_pid=
echo "1 passed, 0 failed"
