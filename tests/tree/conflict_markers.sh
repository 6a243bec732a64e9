#!/usr/bin/env bash
# Fails when a tracked file holds a merge's conflict markers.
set -euo pipefail
cd "$1"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git checkout: nothing to check"; exit 0
fi
if git grep -nI -E '^(<<<<<<<|>>>>>>>|\|\|\|\|\|\|\|)( |$)|^=======$' -- .; then
  echo "conflict markers found above"; exit 1
fi
