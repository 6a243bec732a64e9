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

board="420x420+$((px + 84))+$((py + 79))"
counter="318x34+$((px + 388))+$((py + 14))"

# cell_hashes <shot>: the inside of each of the 16 cells of a 4x4 board shot, one hash a line.
cell_hashes() {
  local k
  for k in $(seq 0 15); do
    convert "$work/$1.png" -crop "95x95+$((k % 4 * 105 + 5))+$((k / 4 * 105 + 5))" +repage rgb:- |
      md5sum | cut -c1-32
  done
}

start_game
poll 20 find_main_window || fail "no game window"
poll 10 painted "$board" || fail "the board was never drawn"
poll 10 settled "$board"
cp "$work/b.png" "$work/solved.png"  # picture 1, 4x4, in order

click_at $((568 + 104)) $((552 + 6))  # "Pomieszaj elementy na obrazku"
sleep 0.5
poll 15 settled "$board" || fail "the shuffle did not settle"
cp "$work/b.png" "$work/shuffled.png"
reads "$counter" "Ruchy: 0" || { said; fail "no counter at the start of the game"; }

cell_hashes solved >"$work/solved.hashes"
cell_hashes shuffled >"$work/shuffled.hashes"
# The arrows that solve the board (weighted A*: short enough, found at once), one a line.
python3 - "$work/solved.hashes" "$work/shuffled.hashes" >"$work/keys" <<'PY'
import heapq, sys
solved = open(sys.argv[1]).read().split()[:15]
cells = open(sys.argv[2]).read().split()
board = tuple(solved.index(h) + 1 if h in solved else 0 for h in cells)
assert sorted(board) == list(range(16)), f"the board read from the screen is not a board: {board}"
goal = tuple(list(range(1, 16)) + [0])
def cost(b):
    return sum(abs(i // 4 - (t - 1) // 4) + abs(i % 4 - (t - 1) % 4) for i, t in enumerate(b) if t)
# An arrow slides the tile beside the gap that way: Left takes the tile right of the gap.
moves = {"Left": 1, "Right": -1, "Up": 4, "Down": -4}
seen = {board: None}
queue = [(2 * cost(board), 0, board)]
while queue:
    _, g, b = heapq.heappop(queue)
    if b == goal:
        break
    gap = b.index(0)
    for key, step in moves.items():
        tile = gap + step
        if not 0 <= tile < 16 or (abs(step) == 1 and tile // 4 != gap // 4):
            continue
        n = list(b)
        n[gap], n[tile] = n[tile], 0
        n = tuple(n)
        if n not in seen:
            seen[n] = (b, key)
            heapq.heappush(queue, (g + 1 + 2 * cost(n), g + 1, n))
path = []
while seen[b]:
    b, key = seen[b]
    path.append(key)
print("\n".join(reversed(path)))
PY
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

# A second start: F2 shows the game in the box.
start_game
poll 20 find_main_window || fail "no game window at the second start"
poll 10 painted "$board" || fail "the board was never drawn at the second start"
xdotool key --clearmodifiers F2
today=$(date +%d.%m.%Y)
box="560x350+232+209"
poll 10 reads "$box" "Najlepsze wyniki" "Obrazkowa 4" "$moves ($today)" ||
  { said; fail "the results box does not show the game of $moves moves"; }
echo "PASS"
