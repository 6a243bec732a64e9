#!/usr/bin/env bash
# Whole games played from the keyboard alone with a real screen reader listening: Orca on Xvfb
# under openbox, speaking through speech-dispatcher into a file (orca_session.sh), and the test
# asserts on what it said. English: a picture game from Tab to the shuffle to the win by H, with
# the reading cursor, the reading keys, a refused move and an arrow's move; a classic game with a
# hint, undo and redo; a hard level's fixed tiles; the numbers aid; another picture and another
# set. Polish, started with a folder of photos: the photos read, then the same kinds of answer
# in the other language. Prints how long each move's answer took to reach
# speech-dispatcher from its key (bench/orca_latency.sh keeps the figure).
# Usage: xvfb_orca_test.sh <path to klockownia>   (exit 77: Orca or speech-dispatcher missing)
set -euo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/orca_session.sh"
if orca_tools_missing || ! command -v dbus-run-session >/dev/null; then
  echo "SKIP: orca, speech-dispatcher, its generic module or at-spi2-core missing"
  exit 77
fi
# A session bus of its own, so no desktop's bus or screen reader takes part.
if [ -z "${KLK_OWN_BUS:-}" ]; then
  exec env KLK_OWN_BUS=1 dbus-run-session -- "$0" "$@"
fi
source "$here/game_on_xvfb.sh"
# KLK_SPEECH_OUT, when set, keeps everything Orca said, pass or fail.
keep_speech() { [ -z "${KLK_SPEECH_OUT:-}" ] || cp "$work/speech.log" "$KLK_SPEECH_OUT"; }
# What Orca said, with the failure.
fail() {
  keep_speech
  echo "FAIL: $*"
  echo "  Orca said, last:"
  tail -n 25 "$work/speech.log" | cut -d' ' -f2- | sed 's/^/    /'
  exit 1
}
start_private_xvfb "$work/xvfb.log"
start_openbox
start_orca

latencies=()
echoes=()  # the same keys' echo by Orca itself, where it echoes them: the baseline
said() { hears "${2:-5}" "$1" || fail "Orca did not say \"$1\""; }
# spoke: Orca has said something since the mark (its echo of a letter, say).
spoke() { [ -n "$(heard)" ]; }
# key <key…>: the keys, after a mark, so that what follows is their answer.
key() { mark; xdotool key "$@"; }
# timed_key <key> <text>: the key, then the text heard within 5 s; keeps the milliseconds from
# the key to the answer reaching speech-dispatcher.
timed_key() {
  mark
  local sent at
  sent=$(date +%s%3N)
  xdotool key "$1"
  said "$2"
  at=$(first_heard_ms "$2")
  latencies+=($((at - sent)))
  # Orca echoes letters and modifiers, not arrows: its first line then is the key's name.
  local first
  first=$(tail -n +$((heard_from + 1)) "$work/speech.log" | head -n1)
  [[ "$first" == *"$2"* ]] || echoes+=($((${first%% *} - sent)))
}
# once <text>: the text was said once since the mark, and not again within a second (a second
# saying can only be given a time to come).
times_said() { heard | grep -cF -- "$1" || true; }
said_again() { [ "$(times_said "$1")" -gt 1 ]; }
once() {
  local n
  poll 1 said_again "$1" || true
  n=$(times_said "$1")
  [ "$n" = 1 ] || { heard | sed 's/^/    /'; fail "\"$1\" said $n times, not once"; }
}
# speech_settled: nothing new said for a moment.
speech_settled() {
  local n
  n=$(wc -l <"$work/speech.log")
  sleep 0.7
  [ "$n" = "$(wc -l <"$work/speech.log")" ]
}
# The last line heard since the mark that contains the text.
last_heard() { heard | grep -F -- "$1" | tail -n1; }
# What G said since the mark, its sentences joined: "The gap: row 2, column 3. Can slide…".
gap_words() { heard_joined | grep -oE "(The gap: row|Puste pole: wiersz) [^!]*" | head -n1; }

start_game_in() {  # start_game_in <locale> <the first words Orca says of its window>
  # A home of its own each time: the game starts from its defaults, with nothing to resume.
  local home=$work/home-$1
  mkdir -p "$home"
  start_game HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache" \
    LANG="$1" LC_ALL="$1" LANGUAGE=
  poll 20 find_main_window || fail "no game window"
  # The window's first answer, the settings, is the sign Orca has found it.
  hears 20 "${2}" || fail "Orca never read the game's window"
}

# tab_to_board <the first cell's name>: Tab until the reading cursor's cell is spoken.
tab_to_board() {
  local n
  for n in $(seq 1 14); do
    key Tab
    if poll 2 heard_has "$1"; then return 0; fi
  done
  fail "Tab never reached the board's first cell"
}

# tab_to <words>: Tab until the control with those words takes the keyboard.
tab_to() {
  local n
  for n in $(seq 1 16); do
    key Tab
    if poll 1 heard_has "$1"; then return 0; fi
  done
  fail "Tab never reached \"$1\""
}

# boxes <language's words…>: the results box, the keys' list, the options (the sound and the
# mouse's drag switched off and on again) and the about box, each opened and read from the
# keyboard alone, then closed.
boxes() {
  local results=$1 row=$2 chart=$3 next=$4 keys=$5 options=$6 sound=$7 drag=$8 on=$9 off=${10}
  local about_button=${11} about=${12}
  key F2; said "$results" 10
  said "$row"
  said "$chart"
  key Down; said "$next"
  key Tab; said "push button"
  key Escape; poll 5 spoke || fail "Orca did not echo Esc"
  key F1; said "$keys" 10
  key Escape; poll 5 spoke || fail "Orca did not echo Esc"
  key o; said "$options" 10
  key Tab; said "$sound check box checked"
  key space; said "$sound: $off."
  key space; said "$sound: $on."
  tab_to "$drag check box not checked"
  key space; said "$drag: $on."
  key space; said "$drag: $off."
  key Escape; poll 5 spoke || fail "Orca did not echo Esc"
  tab_to "$about_button push button"
  key space; said "$about" 10
  key Escape; poll 5 spoke || fail "Orca did not echo Esc"
}

# walk_hints <finale text> <words of a move answer>: H until the finale is heard, each H's
# answer awaited (a tile and where it went, then the comment).
walk_hints() {
  local n
  for n in $(seq 1 150); do
    timed_key h "$2"
    heard_has "$1" && return 0
  done
  fail "150 hints and no finale"
}

# arrow_for <direction words…>: the arrow that slides a tile from that side into the gap.
arrow_for() {
  case "$1" in
    above|"z góry") echo Down ;;
    below|"z dołu") echo Up ;;
    left|"z lewej") echo Right ;;
    right|"z prawej") echo Left ;;
  esac
}

echo "== English: a picture game"
start_game_in en_US.UTF-8 "Current settings: picture mode"
tab_to_board "tile 1, row 1, column 1"
once "tile 1, row 1, column 1"
# The reading keys on the solved board.
key b; said "Row 1: 1, 2, 3, 4. Row 2: 5, 6, 7, 8. Row 3: 9, 10, 11, 12. Row 4: 13, 14, 15, empty."
key g; said "The gap: row 4, column 4. Can slide into it: 12 from above, 15 from the left."
key c; said "No game in play"
key r; said "Current settings: picture mode, picture 1, easy level"
# The cursor: cell by cell, no tile moved; at the edge the cell again.
key ctrl+Right; said "tile 2, row 1, column 2"
key ctrl+Down; said "tile 6, row 2, column 2"
once "tile 6, row 2, column 2"
key ctrl+Left; said "tile 5, row 2, column 1"
key ctrl+Left; said "tile 5, row 2, column 1"
key b; said "Row 2: 5, 6, 7, 8."
# The numbers aid.
key n; said "Tile numbers on (key N)"
key n; said "Tile numbers off (key N)"
# The shuffle.
key ctrl+n; said "The board is shuffled." 15
# Where the gap is and who can move in.
key g; said "The gap: row"
gap_line=$(gap_words)
echo "  $gap_line"
read -r gap_row gap_col < <(sed -E 's/^The gap: row ([0-9]+), column ([0-9]+)\..*/\1 \2/' <<<"$gap_line")
# A refused move: Space on a cell neither the gap nor beside it. The cursor is on row 2,
# column 1; if the gap is there or beside it, row 2, column 4 is neither.
if [ $(( (gap_row - 2) * (gap_row - 2) + (gap_col - 1) * (gap_col - 1) )) -le 1 ]; then
  for k in 1 2 3; do key ctrl+Right; done
  said "row 2, column 4"
fi
key space; said "You can't move this tile."
# An arrow's move: the first tile G named, by its arrow; its answer is where it went, then the
# comment, in one utterance.
read -r tile side < <(sed -E 's/.*Can slide into it: ([0-9]+) from (the )?([a-z]+).*/\1 \3/' <<<"$gap_line")
timed_key "$(arrow_for "$side")" "tile $tile, row $gap_row, column $gap_col."
echo "  $(last_heard "tile $tile, row")"
once "tile $tile, row $gap_row, column $gap_col."
key c; said "Moves: 1"
# Undo and redo: the tile back and forth.
timed_key ctrl+z "Move undone"
timed_key ctrl+y "Move redone"
# A quick run of keys: four hints at once. Each move is told once at most, and an answer not yet
# spoken when the next comes may be cut by it; the last one heard is the board as it stands.
mark
xdotool key --delay 40 h h h h
poll 10 sh -c "tail -n +$((heard_from + 1)) '$work/speech.log' | grep -q ' tile '" ||
  fail "four quick hints were not answered"
poll 10 speech_settled || fail "Orca never fell quiet after four quick hints"
told=$(heard | grep '^tile ' || true)
[ "$(wc -l <<<"$told")" -le 4 ] || fail "four quick hints answered $(wc -l <<<"$told") times"
[ -z "$(sort <<<"$told" | uniq -d)" ] || fail "a quick hint's answer was told twice: $told"
read -r last_tile last_row last_col < <(tail -n1 <<<"$told" |
  sed -E 's/^tile ([0-9]+), row ([0-9]+), column ([0-9]+)\..*/\1 \2 \3/')
key b; said "Row $last_row: "
row_words=$(heard_joined | grep -oE "Row $last_row: [^.]*" | head -n1)
[ "$(cut -d' ' -f$((last_col + 2)) <<<"$row_words" | tr -d ,)" = "$last_tile" ] ||
  fail "the last answer heard, tile $last_tile at row $last_row, column $last_col, is not the board: $row_words"
key c; said "Moves: 5"
# The win by H: each hint's move told; the finale's text, then the result line.
walk_hints "YOU'RE WONDERFUL!!" "tile "
echo "  $(last_heard "WONDERFUL")"
said "Solved:" 10
echo "  $(last_heard "Solved:")"
key c; said "Solved:"
# The zoom's keys: at the usual size Ctrl+minus is refused, Ctrl+plus zooms in or is refused
# where a larger game does not fit this screen; either way the answer is heard.
key ctrl+minus; said "The game is at its usual size already"
key ctrl+plus; poll 5 sh -c "tail -n +$((heard_from + 1)) '$work/speech.log' | grep -qE 'Zoom: [0-9]+%|A larger game does not fit the screen'" ||
  fail "Ctrl+plus was not answered"
boxes "Best results dialog" "Picture 4×4, Games: 1, Fewest moves: " "last 1 game: " \
  "Picture 5×5, Games: 0, Fewest moves: none, Shortest time: none" \
  "Tab, Shift+Tab – go from control to control, the board last; in an open panel or box, only through its own controls Space, Enter – click the control that has the keyboard arrows – slide the tile" \
  "Options dialog" "Sound (key S)" "Drag tiles with the mouse" on off \
  "About" "About dialog Your task is"
# Another picture, from the choice: the keyboard on the choice, an arrow, Space.
# The choice takes the keyboard before the arrow, which the game gets after it; Orca's echo of
# the letter tells that Orca has seen the key too, and follows the focus from there.
key p; poll 5 spoke || fail "Orca did not echo P"
key Right; said "Picture 2."
key space; said "Picture 2 of set 1." 10
# Another set, by the choice's button: Tab from the thumbnails to it, Space.
key p; poll 5 spoke || fail "Orca did not echo P"
key Tab; said "List with 6 items"
key Tab; said "Other pictures push button"
key space; said "of set 2." 10
key Escape; poll 5 spoke || fail "Orca did not echo Esc"

echo "== English: a classic game, a hint, a hard level"
key m; said "Current settings: classic mode, level: Classic - 49 squares."
key ctrl+n; said "The board is shuffled. Your move now. Good luck!" 20
key g; said "The gap: row"
gap_line=$(gap_words)
read -r gap_row gap_col < <(sed -E 's/^The gap: row ([0-9]+), column ([0-9]+)\..*/\1 \2/' <<<"$gap_line")
read -r tile side < <(sed -E 's/.*Can slide into it: ([0-9]+) from (the )?([a-z]+).*/\1 \3/' <<<"$gap_line")
# A classic tile slides for a moment: its answer comes when it lands, still one utterance.
timed_key "$(arrow_for "$side")" "$tile, row $gap_row, column $gap_col."
echo "  $(last_heard "$tile, row $gap_row")"
timed_key h ", row "
echo "  $(last_heard ", row ")"
key ctrl+Left; said ", row "
# The hard level "Hard" from the level list, then its fixed tiles by the cursor and by B.
key l; poll 5 spoke || fail "Orca did not echo L"
key Up; said "Hard"
key space; said "Current settings: classic mode, level: Hard." 10
key ctrl+n; said "Your move now. Good luck!" 20
key b; said "9 fixed"
# To the corner, then the cursor's answers one by one: a run of keys makes Orca cut its speech.
for k in 1 2 3 4 5 6; do key ctrl+Up ctrl+Left; done
poll 10 speech_settled
key ctrl+Right; said "row 1, column 2"
key ctrl+Down; said "9, fixed, row 2, column 2"
stop_game

echo "== Polish, with a folder of photos"
# Three photos given on the command line, as a file manager's "Open with" gives a folder: their
# set is shown and the count told once all are read.
mkdir -p "$work/photos"
for colour in red lime blue; do convert -size 120x90 "xc:$colour" "$work/photos/$colour.png"; done
game_args=("$work/photos")
start_game_in pl_PL.UTF-8 "Aktualne ustawienia: Klockownia obrazkowa"
said "Wczytane zdjęcia: 3" 15
said "z zestawu 4."
game_args=()
# The choice showing the photos' set: an arrow walks it, Esc closes it.
key Down; said "Obrazek 3."
key Escape; poll 5 spoke || fail "Orca did not echo Esc"
tab_to_board "klocek 1, wiersz 1, kolumna 1"
key b; said "Wiersz 1: 1, 2, 3, 4. Wiersz 2: 5, 6, 7, 8. Wiersz 3: 9, 10, 11, 12. Wiersz 4: 13, 14, 15, puste."
key n; said "Numery klocków włączone (klawisz N)"
key n; said "Numery klocków wyłączone (klawisz N)"
key ctrl+Down; said "klocek 5, wiersz 2, kolumna 1"
key g; said "Puste pole: wiersz 4, kolumna 4. Mogą tu wjechać: 12 z góry, 15 z lewej."
key c; said "Nie trwa żadna gra"
key ctrl+n; said "Plansza pomieszana." 15
key g; said "Puste pole: wiersz"
gap_line=$(gap_words)
read -r gap_row gap_col < <(sed -E 's/^Puste pole: wiersz ([0-9]+), kolumna ([0-9]+)\..*/\1 \2/' <<<"$gap_line")
read -r tile side < <(sed -E 's/.*Mogą tu wjechać: ([0-9]+) (z [a-zóę]+).*/\1 \2/' <<<"$gap_line")
# A refused move, as in English: the cursor is on row 2, column 1, or on row 2, column 4 when
# the gap is there or beside it.
if [ $(( (gap_row - 2) * (gap_row - 2) + (gap_col - 1) * (gap_col - 1) )) -le 1 ]; then
  for k in 1 2 3; do key ctrl+Right; done
  said "wiersz 2, kolumna 4"
fi
key space; said "Tego klocka nie możesz poruszyć"
key r; said "Tego klocka nie możesz poruszyć"
timed_key "$(arrow_for "$side")" "klocek $tile, wiersz $gap_row, kolumna $gap_col."
echo "  $(last_heard "klocek $tile, wiersz")"
key c; said "Ruchy: 1"
# The win by H: the finale's text, then the result line.
walk_hints "JESTEŚ WSPANIAŁY!!" "klocek "
echo "  $(last_heard "WSPANIAŁY")"
said "Ułożone:" 10
echo "  $(last_heard "Ułożone:")"
key c; said "Ułożone:"
boxes "Najlepsze wyniki dialog" "Obrazkowa 4×4, Gry: 1, Najmniej ruchów: " "ostatnia 1 gra: " \
  "Obrazkowa 5×5, Gry: 0, Najmniej ruchów: brak, Najkrótszy czas: brak" \
  "Ctrl+N – nowa gra M – drugi tryb" \
  "Ustawienia dialog" "Dźwięk (klawisz S)" "Przeciąganie klocków myszą" włączone wyłączone \
  "O programie" "O programie dialog Zadaniem Twoim jest"
key m; said "Aktualne ustawienia: Klockownia klasyczna"
key ctrl+n; said "Plansza pomieszana. Teraz Twój ruch. Powodzenia!" 20
timed_key h ", wiersz "
echo "  $(last_heard ", wiersz ")"
# The hard level "Trudny", its fixed tiles by B and by the cursor.
key l; poll 5 spoke || fail "Orca did not echo L"
key Up; said "Trudny"
key space; said "Aktualne ustawienia: Klockownia klasyczna, poziom: Trudny." 10
key ctrl+n; said "Teraz Twój ruch. Powodzenia!" 20
key b; said "9 nieruchomy"
for k in 1 2 3 4 5 6; do key ctrl+Up ctrl+Left; done
poll 10 speech_settled
key ctrl+Right; said "wiersz 1, kolumna 2"
key ctrl+Down; said "9, nieruchomy, wiersz 2, kolumna 2"

sorted=$(printf '%s\n' "${latencies[@]}" | sort -n)
count=${#latencies[@]}
median=$(sed -n "$(( (count + 1) / 2 ))p" <<<"$sorted")
echo "answers: $count moves, key to speech-dispatcher: median ${median} ms, max $(tail -n1 <<<"$sorted") ms"
if [ -n "${KLK_LATENCY_OUT:-}" ]; then
  printf 'answer %s\n' "${latencies[@]}" >"$KLK_LATENCY_OUT"
  printf 'echo %s\n' "${echoes[@]}" >>"$KLK_LATENCY_OUT"
fi
keep_speech
echo PASS
