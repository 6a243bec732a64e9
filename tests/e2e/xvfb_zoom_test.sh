#!/usr/bin/env bash
# The real game zoomed by Ctrl+plus on a 2560×1600 screen at 100%, against the same game at 200%
# (Qt's scale factor 2), which draws the 2x art one to one: at zoom 2 the panel is that panel,
# and at 1.5 it is that panel scaled down, as sharp as the 2x art allows, not the 1x art blown
# up. At 200% a zoom of 1.25 is drawn at 2.5 device pixels a logical one. The zoom is kept.
# Usage: xvfb_zoom_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"

# panel_at <screen width> <screen height> <zoom> <screen scale>: "width height left top" of the
# zoomed panel in the screen's pixels. Centred in the logical screen, its place kept on a grid
# of 4 logical pixels whenever zoomed.
panel_at() {
  python3 - "$@" <<'PY'
import sys
W, H, z, s = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
def centred(room, size):
    at = round((room - size) / 2)
    return at if z == 1 else at // 4 * 4
lw, lh = W / s, H / s  # the window in its own pixels
left, top = centred(lw / z, 800), centred(lh / z, 572)
print(round(800 * z) * s, round(572 * z) * s, round(left * z) * s, round(top * z) * s)
PY
}

# panel_shot <name> <zoom> <screen scale>: the zoomed panel once its board shows and it settled.
panel_shot() {
  local w h l t
  read -r w h l t < <(panel_at 2560 1600 "$2" "$3")
  local z=$2 s=$3
  local board
  board=$(python3 -c "z, s = $z, $s; print(f'{round(420*z)*s}x{round(420*z)*s}+{$l + round(84*z)*s}+{$t + round(79*z)*s}')")
  poll 20 find_main_window || fail "no game window at zoom $z"
  poll 10 painted "$board" || fail "the board was never drawn at zoom $z"
  poll 10 settled "${w}x${h}+${l}+${t}" || fail "the panel did not settle at zoom $z"
  cp "$work/b.png" "$work/$1.png"
}

keys() {  # keys <key…>: to the game's window, which has the keyboard
  local k
  for k in "$@"; do
    xdotool key --window "$win" "$k"
    sleep 0.3
  done
}

XVFB_SIZE=2560x1600 start_private_xvfb "$work/xvfb2.log"
start_game QT_SCALE_FACTOR=2
panel_shot twice 1 2
stop_game

start_game
poll 20 find_main_window || fail "no game window"
xdotool windowfocus --sync "$win" 2>/dev/null || true
panel_shot plain 1 1
keys ctrl+plus ctrl+plus ctrl+plus ctrl+plus
panel_shot zoom2 2 1
keys ctrl+minus ctrl+minus
panel_shot zoom15 1.5 1
stop_game
grep -q '^options.zoom=150$' "$work/config/klockownia/settings" ||
  fail "the zoom was not kept: $(cat "$work/config/klockownia/settings")"

# The kept zoom on a 200% screen: 1.5 does not fit its 1280×800 logical pixels, so 1.25 shows.
start_game QT_SCALE_FACTOR=2
panel_shot hidpi125 1.25 2
stop_game

# mae <a> <b>: the mean difference of two pictures of one size, in 0..255 per channel.
mae() {
  { compare -metric MAE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p' |
    awk '{printf "%.2f", $1 * 255}'
}
# sharpness <name>: the mean step between neighbours across, 0..255; blur lowers it.
sharpness() {
  convert "$work/$1.png" \( +clone -roll +1+0 \) -compose difference -composite \
    -format "%[fx:255*mean]" info: | awk '{printf "%.2f", $1}'
}
# part <name> <from> <geometry> [size]: a part of a screenshot, resized smoothly when asked.
part() {
  if [ $# -gt 3 ]; then
    convert "$work/$2.png" -crop "$3" +repage -filter Triangle -resize "$4!" "$work/$1.png"
  else
    convert "$work/$2.png" -crop "$3" +repage "$work/$1.png"
  fi
}
less_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

[ "$(identify -format %wx%h "$work/zoom2.png")" = 1600x1144 ] || fail "zoom 2 is not 1600x1144"
d=$(mae twice zoom2)
echo "zoom 2 against the 200% panel: mean difference $d"
less_than "$d" 3 || fail "zoom 2 is not the 2x art drawn one to one"

# The board at 1.5 (630 px) against the 200% board (840 px) scaled down, and against the 1x
# board (420 px) blown up: near the first, sharper than the second.
part board15 zoom15 630x630+126+119  # 84 and 79 logical pixels at 1.5, rounded away from 0
part from2x twice 840x840+168+158 630x630
part from1x plain 420x420+84+79 630x630
near=$(mae board15 from2x); blown=$(mae board15 from1x)
s15=$(sharpness board15); s1x=$(sharpness from1x)
echo "zoom 1.5 board: $near from the 2x art scaled, $blown from the 1x blown up;" \
  "sharpness $s15 against $s1x for the 1x blown up"
less_than "$near" 3 || fail "zoom 1.5 is not the 2x art scaled down"
less_than "$near" "$blown" || fail "zoom 1.5 is nearer the 1x art blown up than the 2x art"
less_than "$(awk -v s="$s1x" 'BEGIN { print 1.1 * s }')" "$s15" ||
  fail "zoom 1.5 is as soft as the 1x art blown up"

[ "$(identify -format %wx%h "$work/hidpi125.png")" = 2000x1430 ] || fail "zoom 1.25 at 200% is not 2000x1430"
part board125 hidpi125 1050x1050+210+198  # 84 and 79 at 1.25, twice
part up2x twice 840x840+168+158 1050x1050
d=$(mae board125 up2x)
echo "zoom 1.25 at 200%: $d from the 2x art scaled"
less_than "$d" 3 || fail "zoom 1.25 at 200% is not the 2x art scaled"
echo "1 passed, 0 failed"
