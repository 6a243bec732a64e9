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
# array game_args; sets game_pid. Its results go to $work/data, its choices and unfinished game
# to $work/config and $work/state, unless the environment says
# otherwise, never to the tester's own.
runner=()
game_args=()
start_game() {
  (cd "$work" && exec ${runner[@]+"${runner[@]}"} env XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" "$@" "$game" ${game_args[@]+"${game_args[@]}"}) \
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
# looks <shot> <geometry>, looks_unlike <shot> <geometry>: that part of the screen looks as in
# the shot, or not.
looks() { shot now "$2"; same now "$1"; }
looks_unlike() { shot now "$2"; differ now "$1"; }
# settled <geometry>: that part of the screen looks the same in two screenshots a moment apart.
# The moment is what "settled" means: a frame of an animation lasts less.
settled() { shot a "$1"; sleep 0.3; shot b "$1"; same a b; }
# changes_and_settles <shot> <geometry> [seconds]: that part of the screen comes to look unlike
# the shot, then settles, within the seconds (10) each; the settled look is in $work/b.png. What
# a click or a key starts may not have begun when the next screenshot is taken.
changes_and_settles() {
  poll "${3:-10}" looks_unlike "$1" "$2" && poll "${3:-10}" settled "$2"
}
# press_each <geometry> <key…>: each key, once the last one's move is on the screen and over;
# every key must move something there. try_each: the same for keys that may move nothing (1 s
# to show a move: a key that moves nothing can only be given a time to).
press_each() { keys_each 5 "$@"; }
try_each() { keys_each 1 "$@" || true; }
keys_each() {
  local seconds=$1 geometry=$2 key status=0
  shift 2
  for key in "$@"; do
    shot before-key "$geometry"
    xdotool key --clearmodifiers "$key"
    changes_and_settles before-key "$geometry" "$seconds" || { status=1; [ "$seconds" = 1 ] || fail "$key moved nothing"; }
  done
  return $status
}

# stays <shot> <geometry> <seconds>: that part of the screen looks as in the shot all that time.
# What must not happen can only be given a time to show.
stays() { ! poll "$3" looks_unlike "$1" "$2"; }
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

# Message boxes carry the application's title; the game's own window is titled "Klockownia".
error_box_shown() { xdotool search --onlyvisible --name '^Klockownia 3\.0$' >/dev/null 2>&1; }

# The classic board, inside the main window over its board frame.
classic_board="360x360+$((px + 115))+$((py + 105))"

# other_windows: the game's windows on the screen besides its main window and message boxes,
# one id a line.
other_windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
    [ "$w" = "$win" ] && continue
    [[ "$(xdotool getwindowname "$w" 2>/dev/null)" == "Klockownia 3.0" ]] && continue
    echo "$w"
  done
}

# The picture board of the main window, 4x4 cells of 105 pixels.
board="420x420+$((px + 84))+$((py + 79))"

# cell_hashes <shot>: the inside of each of the 16 cells of a 4x4 board shot, one hash a line.
cell_hashes() {
  local k
  for k in $(seq 0 15); do
    convert "$work/$1.png" -crop "95x95+$((k % 4 * 105 + 5))+$((k / 4 * 105 + 5))" +repage rgb:- |
      md5sum | cut -c1-32
  done
}

# shuffle_picture_board: once the game just started shows picture 1 solved, its board goes to
# $work/solved.png; then a new game is shuffled, and its board goes to $work/shuffled.png.
shuffle_picture_board() {
  poll 20 find_main_window || fail "no game window"
  poll 10 painted "$board" || fail "the board was never drawn"
  poll 10 settled "$board"
  cp "$work/b.png" "$work/solved.png"
  click_at $((568 + 104)) $((552 + 6))  # "Pomieszaj elementy na obrazku"
  changes_and_settles solved "$board" 15 || fail "the shuffle did not settle"
  cp "$work/b.png" "$work/shuffled.png"
}

# solved_shown: the picture board shows the solved picture of shuffle_picture_board again, as
# the finale does (the last cell aside, the gap's).
solved_shown() {
  shot now "$board"
  [ "$(cell_hashes now | head -n 15)" = "$(cell_hashes solved | head -n 15)" ]
}

# arrows_to_solve: the arrow keys that bring the shuffled board back to the solved one, one a
# line, in $work/keys.
arrows_to_solve() {
  cell_hashes solved >"$work/solved.hashes"
  cell_hashes shuffled >"$work/shuffled.hashes"
  # Weighted A*: short enough, found at once.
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
}

fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" | head -20; exit 1; }
