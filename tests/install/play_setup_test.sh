#!/usr/bin/env bash
# ./play.sh asks scripts/setup.sh for the game's list alone, which holds no package of the test
# tools', and the game's build configures with none of the tools' packages there (the test
# framework, the benchmarks, Python), as on a player's fresh machine.
# Usage: play_setup_test.sh <source folder>
set -euo pipefail
src=$(realpath "$1")
fail() { echo "FAIL: $*"; exit 1; }

game=$("$src/scripts/setup.sh" --print game | sort)
tools=$("$src/scripts/setup.sh" --print test | sort)
[ -n "$game" ] && [ -n "$tools" ] || fail "an empty list"
both=$(comm -12 <(echo "$game") <(echo "$tools"))
[ -z "$both" ] || fail "in both lists: $both"
[ "$("$src/scripts/setup.sh" --print all | sort)" = "$(printf '%s\n' "$game" "$tools" | sort)" ] ||
  fail "all is not the game's list and the tools'"
grep -qx 'scripts/setup.sh game' "$src/play.sh" || fail "play.sh asks for more than the game's list"
grep -qx 'scripts/setup.sh all' "$src/test.sh" || fail "test.sh does not ask for both lists"

build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKLK_BUILD_TESTS=OFF \
  -DKLK_BUILD_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON \
  >"$build/configure.log" 2>&1 || { tail -20 "$build/configure.log"; fail "the game's build needs a test tool"; }
python3 - "$src/CMakePresets.json" <<'PY' || fail "the play preset builds tests or benchmarks"
import json, sys
presets = {p["name"]: p for p in json.load(open(sys.argv[1]))["configurePresets"]}
v = presets["play"]["cacheVariables"]
sys.exit(0 if v.get("KLK_BUILD_TESTS") == "OFF" and v.get("KLK_BUILD_BENCH") == "OFF" else 1)
PY
echo "1 passed, 0 failed"
