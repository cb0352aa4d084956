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
# The logo's fades and the switch to the lobby, with the peer, screenshots and the message log.
valgrind --leak-check=full --error-exitcode=1 --errors-for-leak-kinds=definite,indirect,possible \
  --show-leak-kinds=definite,indirect,possible --track-origins=yes --quiet \
  build/default/host/tovhost --scenario data/scenarios/demo.scn --frames 300 --frame-ms 20 \
  --shots "$work/shots" --shot-at 0,40,150,299 --log "$work/traffic.log" --save "$work/save"
echo "valgrind: clean"
