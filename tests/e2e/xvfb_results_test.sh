#!/usr/bin/env bash
# A picture game solved with arrow keys in the real game under openbox on Xvfb: the counter in
# the top bar counts the moves, the result after the finale names the start's shortest length,
# the result is in the results file afterwards, and a second start shows it in the box F2 opens.
# The board is read from the screen: each cell's inside matched against the solved picture's.
# Usage: xvfb_results_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"
command -v tesseract >/dev/null || fail "tesseract is missing (scripts/setup.sh installs it)"
start_private_xvfb "$work/xvfb.log"
start_openbox

# reads <geometry> <phrase…>: that part of the screen, read by OCR in Polish, holds each phrase
# nearly letter for letter; what was read goes to $work/read.
reads() {
  local geometry=$1
  shift
  shot ocr-source "$geometry"
  convert "$work/ocr-source.png" -resize 400% -colorspace Gray -threshold 55% -negate "$work/ocr.png"
  OMP_THREAD_LIMIT=1 tesseract "$work/ocr.png" - -l pol --psm 6 >"$work/read" 2>/dev/null || true
  python3 - "$work/read" "$@" <<'PY'
import difflib, re, sys
squeeze = lambda s: re.sub(r"[^\w]+", "", s.lower())
read = squeeze(open(sys.argv[1], encoding="utf-8").read())
def found(phrase):
    n = len(phrase)
    return any(difflib.SequenceMatcher(None, phrase, read[i:i + n]).ratio() >= 0.85
               for i in range(max(1, len(read) - n + 1)))
sys.exit(0 if all(found(squeeze(p)) for p in sys.argv[2:]) else 1)
PY
}
said() { echo "  read: $(tr '\n' ' ' <"$work/read")"; }

counter="318x34+$((px + 388))+$((py + 14))"

start_game
shuffle_picture_board
reads "$counter" "Ruchy: 0" || { said; fail "no counter at the start of the game"; }
arrows_to_solve
moves=$(wc -l <"$work/keys")
[ "$moves" -gt 0 ] || fail "the shuffle left the board solved"
# shellcheck disable=SC2046
xdotool key --clearmodifiers --delay 80 $(cat "$work/keys")
poll 10 settled "$board" || fail "the board did not settle after the moves"
# The finale shows the whole picture, unshaded: the cells' insides are the solved board's.
cp "$work/b.png" "$work/finale.png"
cell_hashes finale >"$work/finale.hashes"
[ "$(head -n 15 "$work/finale.hashes")" = "$(head -n 15 "$work/solved.hashes")" ] ||
  fail "the $moves arrows did not solve the board"

# "Ułożone: 42 ruchy w 0:31 — najkrócej się da w 30", once the search has answered.
noun=$(python3 -c "import sys; n=int(sys.argv[1]); print('ruch' if n == 1 else 'ruchy' if n % 10 in (2, 3, 4) and n % 100 not in (12, 13, 14) else 'ruchów')" "$moves")
poll 30 reads "$counter" "Ułożone: $moves $noun w" "najkrócej się da w" "Nowy rekord" ||
  { said; fail "the counter does not show the result of $moves moves and the shortest length"; }

file="$work/data/klockownia/results"
poll 5 test -f "$file" || fail "no results file after the game"
grep -qE "^picture-4 1 $moves [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]+ " "$file" ||
  { cat "$file"; fail "the file does not hold the game of $moves moves"; }
stop_game

# A second start: F2 shows the game in the box, and the chart of its level's games. Games made
# up before it in the history: the chart's bars, read off the screen, are theirs.
history="$work/data/klockownia/history"
{
  head -n 1 "$history"
  for m in 44 11 66 33; do echo "2026-12-0$((m % 9 + 1)) 10:00:00 picture-4 $m $((m * 1000)) 8 0"; done
  tail -n +2 "$history"
} >"$work/history" && mv "$work/history" "$history"
start_game
poll 20 find_main_window || fail "no game window at the second start"
poll 10 painted "$board" || fail "the board was never drawn at the second start"
xdotool key --clearmodifiers F2
today=$(date +%d.%m.%Y)
box="730x472+147+148"
poll 10 reads "$box" "Najlepsze wyniki" "Obrazkowa 4" "$moves ($today)" ||
  { said; fail "the results box does not show the game of $moves moves"; }
# The chart: 528×110 under the table; a game a 10-pixel column, its moves bar white on the
# upper 71 rows, scaled to the most moves of the chart.
shot chart "528x110+$((147 + 16))+$((148 + 318))"
python3 - "$work/chart.png" "$history" <<'PY' || fail "the chart's bars are not the history's games"
import subprocess, sys
png, history = sys.argv[1:]
games = [l.split() for l in open(history) if l.split()[2:3] == ["picture-4"]]
moves = [int(g[3]) for g in games][-50:]
most = max(moves)
rows = 110 - 110 * 3 // 10 - 6
for i, m in enumerate(moves):
    x = i * 10 + 4
    column = subprocess.run(["convert", png, "-crop", f"1x{rows}+{x}+0", "+repage", "-depth", "8",
                             "gray:-"], capture_output=True, check=True).stdout
    white = sum(1 for v in column if v > 230)
    want = (m * rows + most - 1) // most
    # The shortest possible's mark, two rows of yellow, may cover the bar's top.
    if not want - 2 <= white <= want:
        sys.exit(f"game {i + 1} of {m} moves: a bar of {white} rows, not {want}")
print(f"  the chart's {len(moves)} bars match the history")
PY
echo "PASS"
