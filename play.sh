#!/usr/bin/env bash
# Sets up what is missing, builds a release build and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target klockownia
exec build/release/klockownia "$@"
