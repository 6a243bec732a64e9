#!/usr/bin/env bash
# The real game on Xvfb under tr_TR.UTF-8, where "i" has no one-byte capital: it starts, and
# "<->" brings the second picture set without an error box. The locale is built here when the
# system lacks it.
# Usage: xvfb_turkish_locale_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"

locale_env=(LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8)
if ! locale -a 2>/dev/null | grep -qix 'tr_TR\.utf-\?8'; then
  mkdir -p "$work/locale"
  localedef -i tr_TR -f UTF-8 "$work/locale/tr_TR.UTF-8" >/dev/null 2>&1 ||
    fail "cannot build tr_TR.UTF-8 (localedef needs the package locales)"
  locale_env+=(LOCPATH="$work/locale")
fi
[ "$(env "${locale_env[@]}" locale charmap 2>/dev/null)" = "UTF-8" ] || fail "tr_TR.UTF-8 does not load"

start_private_xvfb "$work/xvfb.log"
start_game "${locale_env[@]}"
poll 20 find_main_window || fail "no game window"
background="800x572+$px+$py"
poll 10 painted "$background" || fail "the main window was never drawn"
error_box_shown && fail "an error box came up at the start"

choice="186x279+$((px + 524))+$((py + 190))"
click_at 620 480  # "Wybór obrazka"
poll 10 painted "$choice" || fail "the choice panel did not open"
poll 10 settled "$choice"
cp "$work/b.png" "$work/set1.png"

click_at 690 449  # "<->": set 2
changes_and_settles set1 "$choice" || { error_box_shown && fail "an error box came up for set 2"; fail "set 2 did not come"; }
# An error box that must not come can only be given a time to.
! poll 1 error_box_shown || fail "an error box came up for set 2"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
echo "1 passed, 0 failed"
