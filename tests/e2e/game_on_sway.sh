# Sourced by the end-to-end tests that drive the real game on a private headless sway: the
# compositor, wayvnc for real pointer and key events (tests/e2e/vnc_input.py), grim for
# screenshots, all run as the unprivileged user nobody (sway refuses root) with a runtime folder
# and a home of their own under $wl. Expects $work and $game, as game_on_xvfb.sh sets them;
# sway_ready says whether the tools are there. $drag_source, if set, is the drag source's
# binary (tests/e2e/drag_source.cpp).
wl=$work/wayland
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
vnc_port=
sway_pid=
vnc_pid=

sway_ready() {
  command -v sway >/dev/null && command -v swaymsg >/dev/null && command -v grim >/dev/null &&
    command -v wayvnc >/dev/null && command -v setpriv >/dev/null &&
    [ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ]
}

# wl_env <command…>: runs the command as nobody in the compositor's session and nothing else
# of the tester's: no X display, no platform chosen for Qt.
wl_env() {
  "${as_nobody[@]}" env -i PATH=/usr/bin:/bin HOME="$wl/home" XDG_RUNTIME_DIR="$wl/run" \
    WAYLAND_DISPLAY=wayland-1 ${SWAYSOCK:+SWAYSOCK="$SWAYSOCK"} "$@"
}

# start_private_sway: a 1024×768 headless output like the Xvfb's screen (SWAY_OUTPUT sets
# another: "resolution 2048x1536 position 0 0 scale 2" for the same screen at 200%); the game's
# window tiled alone, without borders or gaps, as a desktop shows a maximised window; sets
# SWAYSOCK and vnc_port, returns once both answer.
start_private_sway() {
  mkdir -p "$wl/run" "$wl/home"
  chmod 0700 "$wl/run"
  cat >"$wl/config" <<CONF
output HEADLESS-1 ${SWAY_OUTPUT:-resolution 1024x768 position 0 0 scale 1}
default_border none
default_floating_border none
gaps inner 0
focus_follows_mouse no
for_window [app_id="klockownia-drag-source"] floating enable, move position 0 0
CONF
  chown -R 65534:65534 "$wl"
  chmod 0755 "$work"
  # The build may lie in a folder only root can enter.
  cp "$game" "$wl/klockownia" && chmod 0755 "$wl/klockownia"
  [ -z "${drag_source:-}" ] || { cp "$drag_source" "$wl/drag-source" && chmod 0755 "$wl/drag-source"; }
  (cd "$wl" && exec "${as_nobody[@]}" env -i PATH=/usr/bin:/bin HOME="$wl/home" \
    XDG_RUNTIME_DIR="$wl/run" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$wl/config") >"$work/sway.log" 2>&1 &
  sway_pid=$!
  also_kill+=("$sway_pid")
  poll 10 wl_socket || { cat "$work/sway.log"; fail "sway did not start"; }
  SWAYSOCK=$(find "$wl/run" -name 'sway-ipc.*.sock' -print -quit)
  export SWAYSOCK
  vnc_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  (cd "$wl" && exec "${as_nobody[@]}" env -i PATH=/usr/bin:/bin HOME="$wl/home" \
    XDG_RUNTIME_DIR="$wl/run" WAYLAND_DISPLAY=wayland-1 wayvnc 127.0.0.1 "$vnc_port") \
    >"$work/wayvnc.log" 2>&1 &
  vnc_pid=$!
  also_kill+=("$vnc_pid")
  poll 10 vnc_answers || { cat "$work/wayvnc.log"; fail "wayvnc did not start"; }
}
wl_socket() { [ -S "$wl/run/wayland-1" ] && [ -n "$(find "$wl/run" -name 'sway-ipc.*.sock')" ]; }
vnc_answers() { python3 -c "import socket; socket.create_connection(('127.0.0.1', $vnc_port)).close()" 2>/dev/null; }

# game_on_sway: from now on start_game (game_on_xvfb.sh) runs the game as a Wayland client of
# that compositor, as nobody, with nothing of the tester's environment: no X display, no
# platform chosen for Qt; a Wayland session, as a desktop's login sets it, from which Qt picks
# its platform. Give it XDG_DATA_HOME="$wl/data", and the state and config folders under
# $wl/home: nobody may not write $work.
game_on_sway() {
  game=$wl/klockownia
  runner=("${as_nobody[@]}" env -i PATH=/usr/bin:/bin HOME="$wl/home" XDG_RUNTIME_DIR="$wl/run"
          WAYLAND_DISPLAY=wayland-1 XDG_SESSION_TYPE=wayland)
}

# wl_windows: app_id, shell and geometry of every window on the compositor, one a line.
wl_windows() {
  wl_env swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("pid"):
        r = node["rect"]
        print(node.get("app_id"), node.get("shell"), "%dx%d+%d+%d" % (r["width"], r["height"], r["x"], r["y"]))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# wl_input <action…>: pointer and key events through wayvnc (see vnc_input.py).
wl_input() { python3 "$(dirname "${BASH_SOURCE[0]}")/vnc_input.py" "$vnc_port" "$@"; }
wl_click_at() { wl_input click $((px + $1)) $((py + $2)); }

# wl_shot <name> <geometry>: a screenshot of part of the output, as shot does on Xvfb.
wl_shot() {
  local g=$2 size x y
  size=${g%%+*}; x=${g#*+}; y=${x#*+}; x=${x%%+*}
  wl_env grim -g "$x,$y ${size}" "$wl/home/shot.png" || return 1
  convert "$wl/home/shot.png" -alpha off "$work/$1.png"
}
wl_settled() { wl_shot a "$1"; sleep 0.3; wl_shot b "$1"; same a b; }
