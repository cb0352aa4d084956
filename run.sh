#!/usr/bin/env bash
# Builds if needed and runs the game headless: the host runner on the built-in game data with the
# in-process scripted server and the demo scenario; frames go to out/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
if [ ! -x build/default/host/tovhost ]; then
  echo "nothing to run yet: the host runner is not built"
  exit 0
fi
mkdir -p out
exec build/default/host/tovhost --shots out "$@"
