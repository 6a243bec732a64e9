#!/usr/bin/env bash
# How long a screen reader takes to read the game's whole tree over AT-SPI: on a private Xvfb
# with a session bus and the accessibility bus of its own, the client of the screen reader test
# (tests/e2e/atspi_reader.py) walks every object of the running game, asking each its role,
# name, description, states and actions, as Orca does on a first look; the first reading, which
# makes the game's accessible objects, and a second one. The baseline, in the same rounds: a
# Qt window with as many plain push buttons as the game has objects at start, read by the same
# client. "classic" is the game read once its classic board is on (49 cells more).
# Usage: bench/screen_reader.sh [rounds] [path to klockownia]
set -euo pipefail
if [ -z "${KLK_OWN_BUS:-}" ]; then
  exec env KLK_OWN_BUS=1 dbus-run-session -- "$0" "$@" 2> >(grep -v "^dbus-daemon" >&2)
fi
cd "$(dirname "$0")/.."
rounds=${1:-7}
game=$(realpath "${2:-build/release/klockownia}")
work=$(mktemp -d)
trap 'kill ${pids[@]+"${pids[@]}"} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
pids=()
g++ -O2 -fPIC -std=c++20 -o "$work/button_window" bench/screen_reader/button_window.cpp \
  $(pkg-config --cflags --libs Qt6Widgets)
source scripts/private-xvfb.sh
start_private_xvfb /dev/null
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
reader=tests/e2e/atspi_reader.py

# read_once <name> <mode> <command…>: starts the program, reads its tree, ends it; "objects first
# second".
read_once() {
  local name=$1 mode=$2 pid out
  shift 2
  (cd "$work" && exec "$@") >/dev/null 2>&1 &
  pid=$!
  out=$(/usr/bin/python3 "$reader" time "$name" $mode)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$out"
}
objects=$(read_once klockownia "" "$game" | cut -d' ' -f1)
for r in $(seq "$rounds"); do
  echo "klockownia $(read_once klockownia "" "$game")" >>"$work/results"
  echo "classic $(read_once klockownia classic "$game")" >>"$work/results"
  echo "qt-buttons $(read_once button_window "" "$work/button_window" "$objects")" >>"$work/results"
done
median() { sort -n | awk '{a[NR]=$1} END {if (NR % 2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }
base_1=$(awk '$1=="qt-buttons"{print $3}' "$work/results" | median)
base_2=$(awk '$1=="qt-buttons"{print $4}' "$work/results" | median)
printf '%-12s %8s %14s %8s %14s %8s\n' program objects "first reading" ratio "second" ratio
for name in qt-buttons klockownia classic; do
  n=$(awk -v n="$name" '$1==n{print $2}' "$work/results" | median)
  t1=$(awk -v n="$name" '$1==n{print $3}' "$work/results" | median)
  t2=$(awk -v n="$name" '$1==n{print $4}' "$work/results" | median)
  awk -v n="$name" -v o="$n" -v a="$t1" -v b="$t2" -v ba="$base_1" -v bb="$base_2" \
    'BEGIN {printf "%-12s %8d %11.1f ms %7.2fx %11.1f ms %7.2fx\n", n, o, a, a / ba, b, b / bb}'
done
echo "rounds: $rounds, medians; $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
