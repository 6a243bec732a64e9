# Sourced by the scripts that run the game on an X server of their own (the end-to-end test, the
# README's screenshots, the start-up bench): an Xvfb on a free display, 1024×768 unless
# XVFB_SIZE says otherwise (2560x1600 for a HiDPI screen), Qt on xcb.

poll() {  # poll <seconds> <command…>: retries the command every 0.1 s until it succeeds
  local deadline=$(( $(date +%s%N) + $1 * 1000000000 )); shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# start_private_xvfb <log file>: sets DISPLAY and xvfb_pid; returns once the server answers.
start_private_xvfb() {
  # -displayfd: the server takes the first free display itself, so runs side by side never share one.
  # -noreset: by default the server resets when its last client leaves (here the probe below),
  # and a client connecting during that reset is refused.
  local fifo n
  fifo=$(mktemp -u /tmp/klk-xvfb.XXXXXX)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${XVFB_SIZE:-1024x768}x24" -nolisten tcp -noreset 3>"$fifo" >"$1" 2>&1 &
  xvfb_pid=$!
  n=$(timeout 10 head -n1 "$fifo" || true)
  rm -f "$fifo"
  [ -n "$n" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$n"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  poll 10 xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; return 1; }
}
