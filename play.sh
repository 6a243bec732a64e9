#!/usr/bin/env bash
# Sets up what the game needs and is missing (no test tool), builds the game alone and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh game
cmake --preset play >/dev/null
cmake --build --preset play --target klockownia
exec build/play/klockownia "$@"
