#!/usr/bin/env bash
# Two real games on Xvfb share one picture pack in a read-only packs folder: each steps to the
# pack's set while the other holds it open, without an error box, and the pack stays as it was.
# Run as root, the games run as the user nobody, whom the folder's permissions bind.
# Usage: xvfb_shared_packs_test.sh <path to klockownia> <path to klockownia-pack>
set -euo pipefail
game=$(realpath "$1")
pack_tool=$(realpath "$2")
source "$(dirname "$0")/game_on_xvfb.sh"

mkdir -p "$work/Obrazy" "$work/photos"
for colour in red green blue yellow magenta cyan; do
  convert -size 200x200 "xc:$colour" "$work/photos/$colour.png"
done
"$pack_tool" make --prefix zw_ -o "$work/Obrazy/zw.svz" "$work"/photos/*.png >/dev/null
cp "$work/Obrazy/zw.svz" "$work/zw.svz.orig"
chmod 0444 "$work/Obrazy/zw.svz"
chmod 0555 "$work/Obrazy"
chmod 0755 "$work"
if [ "$(id -u)" -eq 0 ]; then
  runner=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  # The build may lie in a folder only root can enter (a fresh clone under a private temp dir).
  cp "$game" "$work/klockownia" && chmod 0755 "$work/klockownia"
  game=$work/klockownia
fi

start_private_xvfb "$work/xvfb.log"
choice="186x279+$((px + 524))+$((py + 190))"

# In the game whose window is on top: the choice panel, then "<->" to set 4, the pack.
to_pack_set() {
  shot before "$choice"
  click_at 620 480  # "Wybór obrazka"
  changes_and_settles before "$choice" || fail "$1: the choice panel did not open"
  local set
  for set in 2 3 4; do
    cp "$work/b.png" "$work/before.png"
    click_at 690 449  # "<->"
    changes_and_settles before "$choice" || { error_box_shown && fail "$1: an error box came up for set $set"; fail "$1: set $set did not come"; }
  done
  # An error box that must not come can only be given a time to.
  ! poll 1 error_box_shown || fail "$1: an error box came up for the pack's set"
  return 0
}

# home for the games: nobody has none
mkdir -p "$work/home" && chmod 0777 "$work/home"
start_game HOME="$work/home"
poll 20 find_main_window || fail "no window of the first game"
first=$win
poll 10 painted "800x572+$px+$py" || fail "the first game was never drawn"
to_pack_set "the first game"
first_pid=$game_pid
also_kill+=("$first_pid")

shot first-game "$choice"
start_game HOME="$work/home"  # mapped last, so on top
second_window() { win=$(xdotool search --onlyvisible --name '^Klockownia$' 2>/dev/null | grep -vx "$first" | head -n1); [ -n "$win" ]; }
poll 20 second_window || fail "no window of the second game"
# The second game's window, its choice panel closed, lies over the first's pack set.
poll 10 looks_unlike first-game "$choice" || fail "the second game was never drawn over the first"
to_pack_set "the second game"

kill -0 "$first_pid" 2>/dev/null || fail "the first game ended"
kill -0 "$game_pid" 2>/dev/null || fail "the second game ended"
cmp -s "$work/Obrazy/zw.svz" "$work/zw.svz.orig" || fail "the pack was changed"
echo "1 passed, 0 failed"
