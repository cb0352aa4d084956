#!/usr/bin/env bash
# A short host run under valgrind: the module, the platform and the runner must neither leak nor touch
# memory they do not own. Uses the default build (built here if needed).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed (scripts/deps.sh installs it)" >&2
  exit 1
fi
cmake --preset default >/dev/null
cmake --build --preset default --target tovhost
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The whole session of ./run.sh: logo, lobby, sitting down, loading, three hands, leaving, the new lobby and
# quit, with the peer, the key script, screenshots, the message log and the save file. It must end by itself
# (status 0) before the frame limit.
valgrind --leak-check=full --error-exitcode=1 --errors-for-leak-kinds=definite,indirect,possible \
  --show-leak-kinds=definite,indirect,possible --track-origins=yes --quiet \
  build/default/host/tovhost --scenario data/scenarios/table.scn --keys data/scenarios/table.keys \
  --user 1001,7 --name Ann --frames 6000 --frame-ms 20 \
  --shots "$work/shots" --shot-at 0,300,600,1200,2400,3800 --log "$work/traffic.log" --save "$work/save" \
  2> "$work/stderr.log" || { cat "$work/stderr.log" >&2; exit 1; }
if grep -q 'frame limit' "$work/stderr.log"; then
  echo "valgrind: the demo did not end by itself" >&2
  exit 1
fi
[ -f "$work/save/Q72Cobalt/GameSave.cfg" ] || { echo "valgrind: no save file written" >&2; exit 1; }
echo "valgrind: clean"
