#!/usr/bin/env bash
# Brings a catalogue up to date with the texts marked in the game's code: new texts come in
# unfinished, texts no longer in the code are marked vanished. Polish is the source language.
# Usage: scripts/update-translations.sh [catalogue.ts]   (default: translations/klockownia_en.ts)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ts=$(realpath -m "${1:-$root/translations/klockownia_en.ts}")
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
language=$(basename "$ts" .ts)
language=${language#klockownia_}
cd "$root"
# Every folder of the game; the tools, tests and benchmarks show the player nothing.
"$lupdate" -silent -locations none -source-language pl -target-language "$language" -I "$root" \
  -extensions h,cpp app board classic gamedata images photos picture solver toolkit -ts "$ts"
