#!/usr/bin/env bash
# Start-up speed and memory on a real X server (Xvfb): time from starting a program to its first
# mapped window, its peak resident memory, and the time to its first frame (the first drawing on
# the screen after the map), in interleaved runs of the game, a minimal Qt 6 frameless window
# over the work area like the game's (built here as the baseline), the same window at 800x572 and
# a work-area window with one line of text (built here, for reference) and, when installed,
# gnome-taquin and sgt-puzzles' fifteen. Prints medians and the ratios against the baseline.
# Usage: bench/startup.sh [runs] [path to klockownia] [path to another klockownia, e.g. an older
# build, run in the same rounds as "klockownia-b"] [a third, as "klockownia-c"].
# NO_SESSION_BUS=1 runs without a session bus.
# PHOTOS=<folder> adds the game started with that folder of photos ("klockownia-photos").
# Every round also starts the game with an unfinished 4×4 picture game to put back
# ("klockownia-resume", its save made here and laid down afresh before each start), and prints
# what the resume adds to the plain start of the same rounds.
# HIDPI=1 runs on a 2560×1600 screen and adds the game at Qt's scale factor 2 ("klockownia-2x"),
# and the second build at 2 too when one is given ("klockownia-b-2x").
set -euo pipefail
# A desktop session always has a session bus, and every Qt program reaches for it while it starts
# (the accessibility bridge). Without one, every start forks an autolaunch attempt instead, which
# no desktop user pays; so the rounds run under a private bus of their own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${NO_SESSION_BUS:-}" ] &&
  command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@" 2> >(grep -v "^dbus-daemon" >&2)
fi
cd "$(dirname "$0")/.."
runs=${1:-15}
game=$(realpath "${2:-build/release/klockownia}")
work=$(mktemp -d)
trap 'kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
# Every start the first of its kind: no game of the tester's put back, no choices, no cached tables.
export XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config \
  XDG_CACHE_HOME=$work/cache

# libXdamage may be there without its development files: link the library itself then.
damage=-lXdamage
[ -e /usr/lib/x86_64-linux-gnu/libXdamage.so ] || damage=$(ls /usr/lib/*/libXdamage.so.1 2>/dev/null | head -1)
cc -O2 -o "$work/first_window" bench/startup/first_window.c -lX11 $damage
for ref in minimal_window text_window; do
  g++ -O2 -fPIC -std=c++20 -o "$work/$ref" "bench/startup/$ref.cpp" $(pkg-config --cflags --libs Qt6Widgets)
done

source scripts/private-xvfb.sh
[ -n "${HIDPI:-}" ] && export XVFB_SIZE=2560x1600
start_private_xvfb /dev/null

declare -A cmd
cmd[klockownia]="$game"
cmd[klockownia-resume]="env XDG_STATE_HOME=$work/resume $game"
# A game as a player leaves it: a shuffle of 300 steps from the solved board, three moves back.
python3 - >"$work/saved-game" <<'PY'
import random
random.seed(38)
side, gap = 4, 15
board = list(range(1, 16)) + [0]
def near(g):
    r, c = divmod(g, side)
    return [(r + dr) * side + c + dc for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1))
            if 0 <= r + dr < side and 0 <= c + dc < side]
def slide(cell):
    global gap
    board[gap], board[cell] = board[cell], 0
    gap = cell
walk, before = [], None
while len(walk) < 300:
    # Never straight back to where the gap just was.
    cell = random.choice([n for n in near(gap) if n != before])
    before = gap
    walk.append(cell + 1)
    slide(cell)
done = []
for back in range(3):
    cell = walk[-2 - back] - 1
    done.append(cell + 1)
    slide(cell)
print("klockownia-game 1\nmode picture\nlevel 4\nset 1\npicture 1\nfrom builtin\nnumbers 0")
print("board " + " ".join(map(str, board)))
print("shuffle " + " ".join(map(str, walk)))
print("done " + " ".join(map(str, done)))
print("undone \ntime 4200\nhint 0\nshortest 40")
PY
cmd[qt-minimal]="$work/minimal_window"
cmd[qt-800x572]="$work/minimal_window 800x572"
cmd[qt-text]="$work/text_window"
[ -n "${3:-}" ] && cmd[klockownia-b]=$(realpath "$3")
[ -n "${4:-}" ] && cmd[klockownia-c]=$(realpath "$4")
[ -n "${PHOTOS:-}" ] && cmd[klockownia-photos]="$game $(realpath "$PHOTOS")"
if [ -n "${HIDPI:-}" ]; then
  cmd[klockownia-2x]="env QT_SCALE_FACTOR=2 $game"
  [ -n "${3:-}" ] && cmd[klockownia-b-2x]="env QT_SCALE_FACTOR=2 $(realpath "$3")"
fi
for p in gnome-taquin /usr/games/gnome-taquin; do command -v "$p" >/dev/null && { cmd[gnome-taquin]="$p"; break; }; done
[ -x /usr/games/sgt-fifteen ] && cmd[sgt-fifteen]="/usr/games/sgt-fifteen"
names=("${!cmd[@]}")
# A build linked a moment ago is in the page cache as the linker wrote it, and a start maps more
# of such a file than of one read from the disk (up to 0.5 MB of peak memory here): each game
# binary is written back and dropped from the cache first, so every build is read in alike.
for bin in "$game" ${3:+"$(realpath "$3")"} ${4:+"$(realpath "$4")"}; do
  sync "$bin" && dd if="$bin" iflag=nocache count=0 status=none
done

cd "$work"   # no packs folder: the game's own start only
for r in $(seq "$runs"); do
  for name in "${names[@]}"; do
    # A quiet start for each: the X server is still freeing what the previous program held.
    sleep 0.3
    if [ "$name" = klockownia-resume ]; then
      rm -rf "$work/resume" && mkdir -p "$work/resume/klockownia"
      cp "$work/saved-game" "$work/resume/klockownia/game"
    fi
    # shellcheck disable=SC2086
    if out=$("$work/first_window" 1500 ${cmd[$name]} 2>/dev/null); then
      echo "$name $out" >>"$work/results"
    fi
  done
done

median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print "nan"; else if (NR % 2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }
base_t=$(awk '$1=="qt-minimal"{print $2}' "$work/results" | median)
base_m=$(awk '$1=="qt-minimal"{print $3}' "$work/results" | median)
base_f=$(awk '$1=="qt-minimal"{print $4}' "$work/results" | median)
printf '%-18s %14s %8s %14s %8s %14s %8s\n' program "first window" ratio "peak memory" ratio \
  "first frame" ratio
for name in qt-minimal qt-800x572 qt-text klockownia klockownia-resume klockownia-b klockownia-c klockownia-2x \
  klockownia-b-2x klockownia-photos gnome-taquin sgt-fifteen; do
  grep -q "^$name " "$work/results" 2>/dev/null || continue
  t=$(awk -v n="$name" '$1==n{print $2}' "$work/results" | median)
  m=$(awk -v n="$name" '$1==n{print $3}' "$work/results" | median)
  f=$(awk -v n="$name" '$1==n{print $4}' "$work/results" | median)
  awk -v n="$name" -v t="$t" -v m="$m" -v f="$f" -v bt="$base_t" -v bm="$base_m" -v bf="$base_f" \
    'BEGIN {printf "%-18s %11.1f ms %7.2fx %11d kB %7.2fx %11.1f ms %7.2fx\n", n, t, t / bt, m, m / bm, f, (bf > 0 ? f / bf : 0)}'
done
if grep -q "^klockownia-resume " "$work/results"; then
  for col in 2:"first window" 4:"first frame"; do
    c=${col%%:*}
    plain=$(awk -v c="$c" '$1=="klockownia"{print $c}' "$work/results" | median)
    resumed=$(awk -v c="$c" '$1=="klockownia-resume"{print $c}' "$work/results" | median)
    awk -v p="$plain" -v r="$resumed" -v what="${col#*:}" \
      'BEGIN {printf "the resume adds %.1f ms to the %s (%.1f against %.1f ms)\n", r - p, what, r, p}'
  done
  # The resumed game's board must have been put back, not started afresh.
  grep -q "^shuffle " "$work/resume/klockownia/game" 2>/dev/null ||
    echo "warning: the resumed start left no unfinished game: it did not put it back" >&2
fi
echo "runs: $runs each, interleaved; $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg);" \
  "session bus: $([ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && echo yes || echo no)"
