#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer + ASan + UBSan) and runs each for the given
# number of seconds (default 20). New inputs go to build/fuzz/corpus, crashes to build/fuzz.
# FUZZ_TARGETS picks some of the targets (default: jpeg pak pack photo png svg).
# The seed is fixed (FUZZ_SEED, default 1) so that a test run is repeatable; pick others to explore.
set -euo pipefail
seconds=${1:-20}
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/build/fuzz
cxx=${FUZZ_CXX:-clang++}
mkdir -p "$out/obj"

flags=(-std=c++20 -g -O1 -I"$root" -fno-omit-frame-pointer
       -fsanitize=address,undefined -fno-sanitize-recover=undefined)
core=(board/PlayerText.cpp images/Bitmap.cpp images/Colors.cpp images/Cp1250.cpp images/Jpeg.cpp images/JpegResource.cpp images/JpegPrefetch.cpp
      images/ResourceStore.cpp images/UPaker.cpp images/VfsPAK.cpp tests/fuzz/NoResources.cpp)
headers=$(ls -t "$root"/board/*.h "$root"/images/*.h "$root"/gamedata/*.h "$root"/photos/*.h "$root"/tests/fuzz/*.h | head -1)
qt_cflags=$(pkg-config --cflags Qt6Gui)
qt_libs=$(pkg-config --libs Qt6Gui)

# Rebuilds an object when its source or any header is newer.
objects=()
for src in "${core[@]}"; do
  obj=$out/obj/$(basename "${src%.cpp}").o
  if [[ ! -f $obj || $root/$src -nt $obj || $headers -nt $obj ]]; then
    "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link -c "$root/$src" -o "$obj"
  fi
  objects+=("$obj")
done
# The photo reader is Qt's: its objects take Qt's flags (Qt's headers want -fPIC).
photo_objects=()
for src in photos/PhotoCut.cpp photos/ReadBudget.cpp photos/PngChunks.cpp photos/SvgCheck.cpp; do
  obj=$out/obj/$(basename "${src%.cpp}").o
  if [[ ! -f $obj || $root/$src -nt $obj || $headers -nt $obj ]]; then
    # shellcheck disable=SC2086
    "$cxx" "${flags[@]}" -fPIC $qt_cflags -fsanitize=fuzzer-no-link -c "$root/$src" -o "$obj"
  fi
  photo_objects+=("$obj")
done

# Qt keeps process-lifetime caches that the leak checker would take for leaks.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp}

# The targets write their input to a file each run; memory-backed files keep them fast.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi

status=0
for target in ${FUZZ_TARGETS:-jpeg pak pack photo png svg}; do
  bin=$out/fuzz_$target
  if [[ $target == photo || $target == png || $target == svg ]]; then
    # shellcheck disable=SC2086
    "$cxx" "${flags[@]}" -fPIC $qt_cflags -fsanitize=fuzzer "$root/tests/fuzz/fuzz_$target.cpp" \
      "${photo_objects[@]}" "${objects[@]}" -ljpeg -lz $qt_libs -o "$bin"
  else
    "$cxx" "${flags[@]}" -fsanitize=fuzzer "$root/tests/fuzz/fuzz_$target.cpp" "${objects[@]}" -ljpeg -o "$bin"
  fi
  mkdir -p "$out/corpus/$target"
  echo "== fuzz_$target for ${seconds}s =="
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/klk-fuzz-XXXXXX")
  if ! KLK_FUZZ_SCRATCH=$scratch "$bin" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/fuzz_$target-" "$out/corpus/$target" "$root/tests/fuzz/seeds/$target" \
      >"$out/fuzz_$target.log" 2>&1; then
    echo "fuzz_$target FAILED, see $out/fuzz_$target.log"
    tail -40 "$out/fuzz_$target.log"
    status=1
  fi
  rm -rf "$scratch"
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$out/fuzz_$target.log" || true
done
exit $status
