#!/usr/bin/env bash
# A picture game solved with arrow keys in the real game under openbox on Xvfb: the counter in
# the top bar counts the moves, the result after the finale names the start's shortest length,
# the result is in the results file afterwards, and the next starts show it in the box F2 opens,
# with the chart of the level's games: in Polish, in English, and in English at 200%.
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
  convert "$work/ocr-source.png" -resize "${zoom:-400}%" -colorspace Gray -threshold 55% -negate "$work/ocr.png"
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
# chart_on_screen <scale> <screen width> <screen height> <OCR phrases…> -- [env…]: a start with
# that environment shows the game in the box F2 opens, and the chart's bars, read off the screen,
# are the history's games.
chart_on_screen() {
  local s=$1 wide=$2 high=$3 phrases=()
  shift 3
  while [ "$1" != -- ]; do phrases+=("$1"); shift; done
  shift
  zoom=$((400 / s))
  start_game "$@"
  poll 20 find_main_window || fail "no game window at the start at ${s}x $*"
  local lx=$((wide / s / 2 - 400)) ly=$((high / s / 2 - 286))
  poll 10 painted "420x420+$(((lx + 84) * s))+$(((ly + 79) * s))" ||
    fail "the board was never drawn at ${s}x $*"
  xdotool key --clearmodifiers F2
  # The box, 730×472, centred on the screen in logical pixels.
  local bx=$((wide / s / 2 - 365)) by=$((high / s / 2 - 236))
  poll 10 reads "$((730 * s))x$((472 * s))+$((bx * s))+$((by * s))" "${phrases[@]}" ||
    { said; fail "the results box does not show the game of $moves moves at ${s}x $*"; }
  # The chart: 528×110 under the table; a game a 10-pixel column, its moves bar white on the
  # upper 71 rows, scaled to the most moves of the chart; at 2x every logical pixel is 2×2.
  shot chart "$((528 * s))x$((110 * s))+$(((bx + 16) * s))+$(((by + 318) * s))"
  python3 - "$work/chart.png" "$history" "$s" <<'PY' || fail "the chart's bars are not the history's games at ${s}x $*"
import subprocess, sys
png, history, s = sys.argv[1], sys.argv[2], int(sys.argv[3])
games = [l.split() for l in open(history) if l.split()[2:3] == ["picture-4"]]
moves = [int(g[3]) for g in games][-50:]
most = max(moves)
rows = 110 - 110 * 3 // 10 - 6
for i, m in enumerate(moves):
    for dx in range(s):
        x = (i * 10 + 4) * s + dx
        column = subprocess.run(["convert", png, "-crop", f"1x{rows * s}+{x}+0", "+repage",
                                 "-depth", "8", "gray:-"], capture_output=True, check=True).stdout
        white = sum(1 for v in column if v > 230)
        want = (m * rows + most - 1) // most * s
        # The shortest possible's mark, two rows of yellow, may cover the bar's top; a bar
        # stands on whole logical pixels, so at 2x it is twice as tall, crisp.
        if not want - 2 * s <= white <= want or white % s:
            sys.exit(f"game {i + 1} of {m} moves: a bar of {white} rows, not {want}")
print(f"  the chart's {len(moves)} bars match the history at {s}x")
PY
  stop_game
}
today=$(date +%d.%m.%Y)
chart_on_screen 1 1024 768 "Najlepsze wyniki" "Obrazkowa 4" "$moves ($today)" --
# In English, on a 1× screen and on a 200% one.
english=(LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 LANGUAGE=)
if ! locale -a 2>/dev/null | grep -qix 'en_US\.utf-\?8'; then
  mkdir -p "$work/locale"
  localedef -i en_US -f UTF-8 "$work/locale/en_US.UTF-8" >/dev/null 2>&1 ||
    fail "cannot build en_US.UTF-8 (localedef needs the package locales)"
  english+=(LOCPATH="$work/locale")
fi
chart_on_screen 1 1024 768 "Best results" "Picture 4" -- "${english[@]}"
kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true
XVFB_SIZE=2560x1600 start_private_xvfb "$work/xvfb2.log"
start_openbox
chart_on_screen 2 2560 1600 "Best results" "Picture 4" -- "${english[@]}" QT_SCALE_FACTOR=2
echo "PASS"
