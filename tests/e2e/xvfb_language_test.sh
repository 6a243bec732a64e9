#!/usr/bin/env bash
# The real game on Xvfb under en_US.UTF-8 and under pl_PL.UTF-8, read off the screen by OCR:
# its labels, the start's status text, the not-playing answer, a move's comment, the classic
# game's greeting and the finale (the hint key plays a 3×3 board to the end) are English in the
# one and Polish in the other. The locales are built here when the system lacks them.
# Usage: xvfb_language_test.sh <path to klockownia> <English catalogue (.ts)>
set -euo pipefail
game=$(realpath "$1")
catalogue=$(realpath "$2")
source "$(dirname "$0")/game_on_xvfb.sh"
command -v tesseract >/dev/null || fail "tesseract is missing (scripts/setup.sh installs it)"

# texts <pl|en> <scope>: the catalogue's texts of a scope, one a line, in that language.
texts() {
  python3 - "$catalogue" "$1" "$2" <<'EOF'
import sys, xml.etree.ElementTree as ET
path, language, scope = sys.argv[1:]
for context in ET.parse(path).getroot().iter("context"):
    if context.findtext("name") != scope:
        continue
    for message in context.iter("message"):
        print(message.findtext("source" if language == "pl" else "translation"))
EOF
}

# reads <image> <language> <phrase…>: the picture's text, read by OCR, holds one of the phrases
# nearly letter for letter (OCR mistakes a letter now and then); what it read goes to $work/read.
reads() {
  local image=$1 language=$2
  shift 2
  # White and silver text over the game's dark greens: enlarged, then only the light kept, dark
  # on light as OCR wants it.
  convert "$image" -resize 400% -colorspace Gray -threshold 55% -negate "$work/ocr.png"
  # One thread: OpenMP's spinning threads crawl on a busy machine.
  OMP_THREAD_LIMIT=1 tesseract "$work/ocr.png" - -l "$language" --psm 6 >"$work/read" 2>/dev/null ||
    true
  python3 - "$work/read" "$@" <<'EOF'
import difflib, re, sys
squeeze = lambda s: re.sub(r"[^\w]+", "", s.lower())
read = squeeze(open(sys.argv[1], encoding="utf-8").read())
for phrase in filter(None, map(squeeze, sys.argv[2:])):  # "?????????!" has no letters to read
    n = len(phrase)
    for start in range(max(1, len(read) - n + 1)):
        if difflib.SequenceMatcher(None, phrase, read[start:start + n]).ratio() >= 0.8:
            sys.exit(0)
sys.exit(1)
EOF
}

status="471x17+$((px + 10))+$((py + 543))"
# Where the labels lie: LWybor, LPoziom, LKlasyczna, LObrazkowa and LNowaPlansza.
labels=("141x17+$((px + 551))+$((py + 472))" "53x21+$((px + 718))+$((py + 478))"
        "93x37+$((px + 568))+$((py + 511))" "93x37+$((px + 680))+$((py + 511))"
        "213x17+$((px + 566))+$((py + 550))")
board="420x420+$((px + 84))+$((py + 79))"

# status_reads <language> <phrase…>: the status line shows one of the phrases.
status_reads() { shot status "$status"; reads "$work/status.png" "$@"; }
said() { echo "  read: $(tr '\n' ' ' <"$work/read")"; }

play_in() {
  local locale=$1 lang=$2 ocr=$3
  local locale_env=(LANG="$locale" LC_ALL="$locale" LANGUAGE=)
  if ! locale -a 2>/dev/null | grep -qix "${locale%.UTF-8}\.utf-\?8"; then
    mkdir -p "$work/locale"
    localedef -i "${locale%.UTF-8}" -f UTF-8 "$work/locale/$locale" >/dev/null 2>&1 ||
      fail "cannot build $locale (localedef needs the package locales)"
    locale_env+=(LOCPATH="$work/locale")
  fi
  [ "$(env "${locale_env[@]}" locale charmap 2>/dev/null)" = "UTF-8" ] ||
    fail "$locale does not load"

  # Each language a player of its own: the last choices of one are not the other's start.
  start_game "${locale_env[@]}" XDG_STATE_HOME="$work/state-$lang" XDG_CONFIG_HOME="$work/config-$lang"
  poll 20 find_main_window || fail "no game window under $locale"
  poll 10 painted "$board" || fail "the board was never drawn under $locale"
  poll 10 settled "$board"

  # The labels, each read on its own: the picture choice, the level, both modes and new game.
  local expected label
  if [ "$lang" = en ]; then
    expected=("Pick a picture" "Level" "Classic Klockownia" "Picture Klockownia"
              "Shuffle the tiles")
  else
    expected=("Wybór obrazka" "Poziom" "Klockownia klasyczna" "Klockownia obrazkowa"
              "Pomieszaj elementy na obrazku")
  fi
  for label in 0 1 2 3 4; do
    shot label "${labels[$label]}"
    reads "$work/label.png" "$ocr" "${expected[$label]}" ||
      { said; fail "no \"${expected[$label]}\" under $locale"; }
  done

  local start
  texts "$lang" TFPuzzle >"$work/window-texts"
  texts "$lang" Feedback >"$work/feedback"
  start=$(grep -m1 -E '^(Aktualne|Current) .* 1,' "$work/window-texts")
  poll 5 status_reads "$ocr" "$start" || { said; fail "the start's status is not \"$start\""; }

  # A click on the board before any game: the not-playing answer.
  click_at 200 200
  local answer
  answer=$(grep -m1 -E '^(ZAMIAST|INSTEAD)' "$work/feedback")
  poll 5 status_reads "$ocr" "$answer" || { said; fail "no not-playing answer under $locale"; }

  # A game: after the shuffle, arrows until one moves a tile and its comment is read (a comment
  # of no letters cannot be).
  shot unshuffled "$board"
  click_at $((568 + 104)) $((552 + 6))
  changes_and_settles unshuffled "$board" 20 || fail "the shuffle did not settle under $locale"
  local comments
  mapfile -t comments < <(tail -n 26 "$work/feedback")
  local arrow moved=
  for arrow in Left Right Up Down Left Right Up Down; do
    xdotool key --clearmodifiers "$arrow"
    # An arrow with no tile that way says nothing: 2 s for a comment to be read.
    if poll 2 status_reads "$ocr" "${comments[@]}"; then moved=1; break; fi
  done
  [ -n "$moved" ] || { said; fail "no move's comment under $locale"; }

  # The finale on the classic 3×3 board, whose hints are quick: its first level, a game, then
  # the hint key until the tiles are in order again, one key at a time (a key after the end is
  # a click out of a game).
  shot before-classic "$classic_board"
  click_at 610 528  # the classic mode
  classic_shown() { shot now "$classic_board"; differ now before-classic; }
  poll 10 classic_shown || fail "no classic board under $locale"
  click_at 744 488                       # the level panel
  click_at $((730 + 15)) $((188 + 256))  # its first ball
  local tiles=$classic_board
  poll 10 settled "$tiles" || fail "the classic board did not settle under $locale"
  cp "$work/b.png" "$work/in-order.png"
  click_at $((568 + 104)) $((552 + 6))
  local ready finale presses
  ready=$(grep -m1 -E '^(Teraz|Your move)' "$work/feedback")
  poll 20 status_reads "$ocr" "$ready" || { said; fail "no \"$ready\" under $locale"; }
  for presses in $(seq 1 60); do
    shot before-hint "$tiles"
    xdotool key --clearmodifiers h
    changes_and_settles before-hint "$tiles" 5 || fail "H moved no tile under $locale"
    same b in-order && break
    [ "$presses" -lt 60 ] || fail "the hints did not put the tiles in order under $locale"
  done
  finale=$(grep -m1 -E '^(JESTEŚ|YOU)' "$work/feedback")
  poll 10 status_reads "$ocr" "$finale" || { said; fail "no finale \"$finale\" under $locale"; }
  stop_game
}

start_private_xvfb "$work/xvfb.log"
start_openbox
play_in en_US.UTF-8 en eng
play_in pl_PL.UTF-8 pl pol
echo "1 passed, 0 failed"
