#!/usr/bin/env bash
# Brings a catalogue up to date with the texts marked in the game's code: new texts come in
# unfinished, texts no longer in the code are marked vanished. Polish is the source language;
# its own catalogue holds only the texts whose words follow a count (plural forms).
# Usage: scripts/update-translations.sh [catalogue.ts]   (default: every catalogue in translations/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
update() {
  local ts language only=()
  ts=$(realpath -m "$1")
  language=$(basename "$ts" .ts)
  language=${language#klockownia_}
  [ "$language" = pl ] && only=(-pluralonly)
  # Every folder of the game; the tools, tests and benchmarks show the player nothing.
  (cd "$root" && "$lupdate" -silent -locations none ${only[@]+"${only[@]}"} -source-language pl \
    -target-language "$language" -I "$root" \
    -extensions h,cpp app board classic gamedata images photos picture solver toolkit -ts "$ts")
}
if [ $# -gt 0 ]; then
  update "$1"
else
  for ts in "$root"/translations/klockownia_*.ts; do update "$ts"; done
fi
