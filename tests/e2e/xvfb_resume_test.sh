#!/usr/bin/env bash
# An unfinished game survives every way a game can end: three moves, then the close mark,
# SIGTERM, or kill -9 right after a save; the next start shows the same board and count, and
# undo walks back to the shuffled start and no further. The same for a classic game on a hard
# level. A second game started meanwhile keeps nothing and leaves the save alone. A photo's game
# is put back the same, and with the photo deleted the next start is picture 1, told so.
# Usage: xvfb_resume_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"
start_private_xvfb "$work/xvfb.log"
start_openbox
save=$work/state/klockownia/game

# The "done" line of the save: the player's moves.
done_moves() { sed -n 's/^done //p' "$save" 2>/dev/null | wc -w; }
saved_with() { [ -f "$save" ] && [ "$(done_moves)" = "$1" ]; }

# end_by <how>: the game ends as the player, the desktop or a crash ends it.
end_by() {
  case $1 in
    close) click_at 768 24 ;;
    term) kill -TERM "$game_pid" ;;
    kill) kill -KILL "$game_pid" ;;
  esac
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

for how in close term kill; do
  rm -rf "$work/state" "$work/config"
  start_game
  shuffle_picture_board
  arrows_to_solve
  head -n 3 "$work/keys" >"$work/three"
  mapfile -t three <"$work/three"
  press_each "$board" "${three[@]}"
  cp "$work/b.png" "$work/left.png"
  # A kill leaves only what is on the disk: it comes right after the save of the third move.
  [ "$how" = kill ] && { poll 10 saved_with 3 || fail "kill: the third move was never saved"; }
  end_by "$how"
  saved_with 3 || { cat "$save" 2>/dev/null; fail "$how: no save of three moves"; }

  start_game
  poll 20 find_main_window || fail "$how: no window at the second start"
  poll 10 painted "$board" || fail "$how: no board at the second start"
  poll 10 settled "$board"
  same b left || fail "$how: the board is not as it was left"
  press_each "$board" ctrl+z ctrl+z ctrl+z
  same b shuffled || fail "$how: three undos do not reach the shuffled start"
  xdotool key --clearmodifiers ctrl+z
  # An undo that must do nothing can only be given a time to show it did something.
  stays shuffled "$board" 1 || fail "$how: an undo went past the shuffled start"
  # Undone to the start: still a game, still kept.
  poll 10 saved_with 0 || fail "$how: the undone game was not saved"
  # A second game meanwhile starts fresh and writes nothing over the first one's save.
  before=$(cat "$save")
  (cd "$work" && env XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
      XDG_CONFIG_HOME="$work/config" timeout 5 "$game" >>"$work/second.log" 2>&1) || true
  [ "$(cat "$save")" = "$before" ] || fail "$how: a second game wrote over the save"
  stop_game
done

# A classic game on the first hard level, left by the close mark and put back.
rm -rf "$work/state" "$work/config"
start_game
poll 20 find_main_window || fail "no window for the classic game"
poll 10 painted "$board"
shot picture "$classic_board"
click_at 610 528                       # the classic mode
changes_and_settles picture "$classic_board" || fail "no classic board"
cp "$work/b.png" "$work/classic-7.png"
click_at 744 488                       # the level panel
click_at $((730 + 15)) $((188 + 130))  # the first hard level: its fixed tiles coloured
changes_and_settles classic-7 "$classic_board" || fail "no hard level"
cp "$work/b.png" "$work/classic-hard.png"
click_at $((568 + 104)) $((552 + 6))   # a new game
changes_and_settles classic-hard "$classic_board" 30 || fail "the hard shuffle did not settle"
cp "$work/b.png" "$work/classic-shuffled.png"
moved=0
for key in Left Up Right Down Left Up Right Down; do
  xdotool key --clearmodifiers "$key"
  # An arrow with no tile that way moves nothing: 2 s for a move to show.
  changes_and_settles classic-shuffled "$classic_board" 2 && moved=$((moved + 1))
  [ "$moved" -ge 1 ] && break
done
[ "$moved" -ge 1 ] || fail "no classic move"
poll 10 saved_with 1 || { cat "$save" 2>/dev/null; fail "the classic move was not saved"; }
grep -q '^mode classic$' "$save" || fail "the save is not a classic game's"
grep -Eq '^level (8|9|10|11|12)$' "$save" || fail "the save is not a hard level's"
cp "$work/b.png" "$work/classic-left.png"
end_by close
start_game
poll 20 find_main_window || fail "no window after the classic game"
poll 10 looks classic-left "$classic_board" || fail "the classic game is not as it was left"
stop_game

# A photo's game, three moves in, closed and put back; then its photo deleted.
rm -rf "$work/state" "$work/config"
start_game
shuffle_picture_board
cp "$work/solved.png" "$work/builtin.png"
stop_game
rm -rf "$work/state" "$work/config"
# Every tile of it different, for the cells to be told apart on the screen.
convert -size 480x480 xc: -channel R -fx 'i/w' -channel G -fx 'j/h' -channel B -fx 0.5 +channel \
  "$work/photo.png"
photo_shown() { shot p "$board"; differ p builtin && [ "$(identify -format %k "$work/p.png")" -gt 100 ]; }
game_args=("$work/photo.png")
start_game
poll 20 find_main_window || fail "photo: no window"
poll 10 photo_shown || fail "photo: the photo was never on the board"
shuffle_picture_board
game_args=()
arrows_to_solve
head -n 3 "$work/keys" >"$work/three"
mapfile -t three <"$work/three"
press_each "$board" "${three[@]}"
cp "$work/b.png" "$work/photo-left.png"
counter="318x34+$((px + 388))+$((py + 14))"
end_by close
saved_with 3 || { cat "$save" 2>/dev/null; fail "photo: no save of three moves"; }
grep -q "^from photo [0-9]* [0-9]* $work/photo.png\$" "$save" ||
  { cat "$save"; fail "photo: the save does not name the photo by its path"; }
start_game
poll 20 find_main_window || fail "photo: no window at the second start"
poll 10 photo_shown || fail "photo: the photo was not put back"
poll 10 settled "$board"
same b photo-left || fail "photo: the board is not as it was left"
# The counter's moves, as OCR reads them (its clock goes on).
counts_three() {
  shot c "$counter"
  convert "$work/c.png" -resize 400% -colorspace Gray -threshold 55% -negate "$work/ocr.png"
  OMP_THREAD_LIMIT=1 tesseract "$work/ocr.png" - -l pol --psm 6 2>/dev/null | grep -q "Ruchy: 3"
}
if command -v tesseract >/dev/null; then
  poll 5 counts_three || fail "photo: the counter does not count the three moves"
fi
for _ in 1 2 3; do xdotool key --clearmodifiers ctrl+z; sleep 0.2; done
poll 10 settled "$board"
same b shuffled || fail "photo: three undos do not reach the shuffled start"
stop_game

rm "$work/photo.png"
start_game
poll 20 find_main_window || fail "photo deleted: no window"
poll 10 painted "$board"
poll 10 settled "$board"
same b builtin || fail "photo deleted: the start is not picture 1 of set 1"
ls "$work/state/klockownia/" | grep -q '^game\.damaged-' || fail "photo deleted: the save was not set aside"
if command -v tesseract >/dev/null; then
  status="471x17+$((px + 10))+$((py + 543))"
  shot status "$status"
  convert "$work/status.png" -resize 400% -colorspace Gray -threshold 55% -negate "$work/ocr.png"
  OMP_THREAD_LIMIT=1 tesseract "$work/ocr.png" - -l pol --psm 6 2>/dev/null | tr -d '\n' |
    grep -qi "obrazka zapisanej gry" || fail "photo deleted: the status line does not say so"
fi
stop_game
echo "PASS"
