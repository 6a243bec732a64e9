#!/usr/bin/env bash
# The real game read by a screen reader's client over AT-SPI, under a real window manager
# (openbox) on Xvfb, with a session bus and the accessibility bus of its own: every control of
# both modes with a role, a name and a press; the boards read tile by tile, a hard level's fixed
# tiles as such; presses doing what clicks do; the status line's news heard after a move. No
# mouse or key event is sent.
# Usage: xvfb_screen_reader_test.sh <path to klockownia>   (exit 77: the tools are missing)
set -euo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
if ! command -v dbus-run-session >/dev/null || [ ! -x "$launcher" ] ||
   ! /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
  echo "SKIP: dbus-run-session, at-spi2-core or python3-gi with Atspi missing"
  exit 77
fi
# A session bus of its own, so no desktop's bus or screen reader takes part.
if [ -z "${KLK_OWN_BUS:-}" ]; then
  exec env KLK_OWN_BUS=1 dbus-run-session -- "$0" "$@"
fi
source "$here/game_on_xvfb.sh"
start_private_xvfb "$work/xvfb.log"
start_openbox
"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
also_kill+=($!)
# The bridge is on when the bus says a reader runs; the variable makes it so without one.
start_game QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
poll 20 find_main_window || fail "no game window"
/usr/bin/python3 "$here/atspi_reader.py" play || { cat "$work/game.log"; exit 1; }
