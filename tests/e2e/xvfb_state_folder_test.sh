#!/usr/bin/env bash
# The unfinished game's folder read-only (a read-only bind mount) or full (a tiny tmpfs) on the
# real game under openbox on Xvfb: the game plays on, says once that it cannot keep the game,
# ends as asked, and the save left there by an earlier game is still whole afterwards.
# Skipped (77) where mounting is not allowed.
# Usage: xvfb_state_folder_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"
command -v tesseract >/dev/null || fail "tesseract is missing (scripts/setup.sh installs it)"
folder=$work/state/klockownia
save=$folder/game
mounted=
trap 'if [ -n "$mounted" ]; then umount -l "$folder" 2>/dev/null || true; fi; end_run' EXIT

start_private_xvfb "$work/xvfb.log"
start_openbox
status="471x17+$((px + 10))+$((py + 543))"
# says <phrase>: the status line reads it, nearly letter for letter.
says() {
  shot status "$status"
  convert "$work/status.png" -resize 400% -colorspace Gray -threshold 55% -negate "$work/ocr.png"
  OMP_THREAD_LIMIT=1 tesseract "$work/ocr.png" - -l pol --psm 6 2>/dev/null >"$work/read" || true
  python3 - "$work/read" "$1" <<'PY'
import difflib, re, sys
squeeze = lambda s: re.sub(r"[^\w]+", "", s.lower())
read, phrase = squeeze(open(sys.argv[1], encoding="utf-8").read()), squeeze(sys.argv[2])
n = len(phrase)
sys.exit(0 if any(difflib.SequenceMatcher(None, phrase, read[i:i + n]).ratio() >= 0.85
                  for i in range(max(1, len(read) - n + 1))) else 1)
PY
}
said() { echo "  read: $(tr '\n' ' ' <"$work/read")"; }

# An earlier game's save: three moves in, closed.
start_game
shuffle_picture_board
arrows_to_solve
# shellcheck disable=SC2046
press_each "$board" $(head -n 3 "$work/keys")
click_at 768 24
wait "$game_pid" 2>/dev/null || true
game_pid=
[ -f "$save" ] || fail "the first game left no save"
cp "$save" "$work/old-save"
rm -f "$folder/game.lock"

# plays_on <case> <phrase> <new|resumed>: the game tells phrase (at the start, or once a move
# is to be kept); the game in play (a new one, or the earlier game put back) takes its moves as
# ever; the notice is not told again; the close ends the game as asked.
plays_on() {
  local what=$1 phrase=$2 game_in=$3 code
  start_game
  poll 20 find_main_window || fail "$what: no game window"
  poll 10 painted "$board" || fail "$what: the board was never drawn"
  if [ "$game_in" = new ]; then
    poll 5 says "$phrase" || { said; fail "$what: the start does not say the game cannot be kept"; }
    shot unshuffled "$board"
    click_at $((568 + 104)) $((552 + 6))  # a new game
    changes_and_settles unshuffled "$board" 15 || fail "$what: the shuffle did not settle"
  fi
  poll 15 settled "$board" || fail "$what: the board did not settle"
  cp "$work/b.png" "$work/before.png"
  if [ "$game_in" = resumed ]; then
    # The first move is the first to be kept: its failure is told before the next move's comment.
    for key in Left Up Right Down; do
      xdotool key --clearmodifiers "$key"
      poll 5 settled "$board"
      differ b before && break
    done
    differ b before || fail "$what: no move was made"
    poll 5 says "$phrase" || { said; fail "$what: the game does not say it cannot be kept"; }
  fi
  try_each "$board" Left Up Right Down Left Up
  poll 10 settled "$board" || fail "$what: the board did not settle after the moves"
  differ b before || fail "$what: no move was made"
  # Told once: the moves' comments, and the saves that fail after them, leave it out; a second
  # telling can only be given a time to come.
  poll 2 says "$phrase" && { said; fail "$what: the notice was told again"; }
  click_at 768 24
  code=0
  wait "$game_pid" 2>/dev/null || code=$?
  game_pid=
  [ "$code" = 0 ] || fail "$what: the game ended with $code"
  cmp -s "$save" "$work/old-save" || fail "$what: the earlier save is not as it was"
  if grep -qiE "assert|segmentation|aborted" "$work/game.log"; then fail "$what: the game crashed"; fi
}

# Read-only: the folder bound over itself, read-only.
if ! mount --bind "$folder" "$folder" 2>/dev/null; then
  echo "mounting is not allowed here"
  exit 77
fi
mounted=1
mount -o remount,bind,ro "$folder"
plays_on "read-only" "Nie można zapisać niedokończonej gry w" new
umount "$folder"
mounted=

# Full: a tmpfs of a few pages, the earlier save in it, filled to its last byte.
mount -t tmpfs -o size=64k,mode=0700 tmpfs "$folder"
mounted=1
cp "$work/old-save" "$save"
dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null || true
# The earlier game is put back; its first move is the first to be kept.
plays_on "full" "Nie można zapisać niedokończonej gry" resumed
umount "$folder"
mounted=
echo "PASS"
