#!/usr/bin/env bash
# Builds if needed and runs the game headless: the host runner on the built-in game data with the
# in-process scripted server and the demo scenario; frames go to out/. Options given to run.sh are passed
# on to tovhost and override these defaults (for example ./run.sh --frames 1000 --shot-every 5).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
if [ ! -x build/default/host/tovhost ]; then
  echo "nothing to run yet: the host runner is not built"
  exit 0
fi
rm -f out/frame_*.png
rm -rf out/save
mkdir -p out/save
exec build/default/host/tovhost --scenario data/scenarios/demo.scn --keys data/scenarios/demo.keys \
  --user 1001,7 --name Ann --frames 1000 --save out/save --shots out --shot-every 10 --log out/traffic.log "$@"
