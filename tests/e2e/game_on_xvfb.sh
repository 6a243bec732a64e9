# Sourced by the end-to-end tests that drive the real game on a private Xvfb: a scratch folder
# $work, starting the game, finding its windows, clicking at the main window's design positions,
# comparing screenshots. Expects $game (the binary) to be set. At exit the game, every process
# in also_kill and the X server end, and $work goes.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-xvfb.sh"

work=$(mktemp -d)
also_kill=()
end_run() {
  stop_game
  local pid
  for pid in ${also_kill[@]+"${also_kill[@]}"}; do kill "$pid" 2>/dev/null || true; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true  # folders a test made read-only
  rm -rf "$work"
}
trap end_run EXIT

# The background panel is centred in the 1024×768 screen: (1024-800)/2, (768-572)/2.
px=112; py=98

# start_game [env…]: runs the game in $work with the given extra environment, through the
# command in the array runner if one is set (another user, say), with the arguments in the
# array game_args; sets game_pid. Its results go to $work/data unless the environment says
# otherwise, never to the tester's own.
runner=()
game_args=()
start_game() {
  (cd "$work" && exec ${runner[@]+"${runner[@]}"} env XDG_DATA_HOME="$work/data" "$@" "$game" ${game_args[@]+"${game_args[@]}"}) \
    >>"$work/game.log" 2>&1 &
  game_pid=$!
}

stop_game() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  wait "${game_pid:-}" 2>/dev/null || true
  game_pid=
}

find_main_window() {
  win=$(xdotool search --onlyvisible --name '^Klockownia$' 2>/dev/null | head -n1)
  [ -n "$win" ]
}

# A move with --sync to where the pointer already is waits for a motion that never comes.
click() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  if [ "$X" = "$1" ] && [ "$Y" = "$2" ]; then xdotool click 1; else xdotool mousemove --sync "$1" "$2" click 1; fi
}
# click_at <x> <y>: a point of the background panel.
click_at() { click $((px + $1)) $((py + $2)); }

# shot <name> <geometry>: a screenshot of part of the screen.
shot() { import -window root -crop "$2" +repage "$work/$1.png"; }
pixels_apart() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
same() { [ "$(pixels_apart "$1" "$2")" = "0" ]; }
differ() { local n; n=$(pixels_apart "$1" "$2"); [[ "$n" =~ ^[0-9]+$ ]] && [ "$n" != 0 ]; }
# settled <geometry>: that part of the screen looks the same in two screenshots a moment apart.
settled() { shot a "$1"; sleep 0.3; shot b "$1"; same a b; }
# painted <geometry>: that part shows a picture, not one colour.
painted() { shot now "$1"; [ "$(identify -format %k "$work/now.png")" -gt 100 ]; }

# start_openbox: a real window manager on the private screen, with a configuration of its own
# (the user's must not change what is tested).
start_openbox() {
  mkdir -p "$work/config/openbox"
  cp /etc/xdg/openbox/rc.xml "$work/config/openbox/rc.xml"
  XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  also_kill+=($!)
  poll 10 wm_running || { cat "$work/openbox.log"; fail "openbox did not start"; }
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# rgb_at <name> <x> <y>: "r g b" of a pixel of a screenshot.
rgb_at() {
  convert "$work/$1.png" -format "%[fx:round(255*p{$2,$3}.r)] %[fx:round(255*p{$2,$3}.g)] %[fx:round(255*p{$2,$3}.b)]" info:
}
# looks_like <name> <x> <y> <r> <g> <b>: that pixel is the colour, give or take a JPEG's error.
looks_like() {
  local r g b
  read -r r g b < <(rgb_at "$1" "$2" "$3")
  local dr=$((r - $4)) dg=$((g - $5)) db=$((b - $6))
  [ $((dr * dr + dg * dg + db * db)) -le 300 ] || { echo "  $1 at $2,$3: $r $g $b, not $4 $5 $6"; return 1; }
}

# Message boxes carry the application's title; the game's own windows are titled "Klockownia".
error_box_shown() { xdotool search --onlyvisible --name '^Klockownia 3\.0$' >/dev/null 2>&1; }

fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" | head -20; exit 1; }
