#!/usr/bin/env bash
# Fails when the game could open a top-level window besides its main window: the tests' door
# (TestTopLevel) is named only by the tests and the toolkit's key, and the two classes the key
# trusts are defined once each, where the key says.
set -euo pipefail
cd "$1"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git checkout: nothing to check"; exit 0
fi
status=0
if git grep --untracked -nw TestTopLevel -- . ':!tests/' ':!toolkit/Forms.h'; then
  echo "the tests' window door is named outside the tests (above)"; status=1
fi
for pair in TFPuzzle:app/UPuzzle.h TestTopLevel:tests/support/TestWindow.h; do
  name=${pair%%:*} home=${pair#*:}
  found=$(git grep --untracked -lE "^\s*(class|struct)\s+${name}\b[^;]*$" -- '*.h' '*.cpp' || true)
  if [ "$found" != "$home" ]; then
    echo "${name} is defined in: ${found:-nowhere} (only ${home} may)"; status=1
  fi
done
exit $status
