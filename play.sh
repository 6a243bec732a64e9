#!/usr/bin/env bash
# Sets up what is missing, builds a release build and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target klockownia
# The game places its windows at absolute positions, which Wayland does not allow: use XWayland.
if [ -n "${WAYLAND_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then export QT_QPA_PLATFORM=xcb; fi
exec build/release/klockownia "$@"
