#!/usr/bin/env bash
# Regenerates the README's pictures under docs/ from the headless table session: the lobby, the table in a
# hand, a showdown and the contact sheet of the whole session. Look at them before committing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target tovhost | tail -n 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/default/host/tovhost --scenario data/scenarios/table.scn --keys data/scenarios/table.keys \
  --user 1001,7 --name Ann --frames 6000 --shots "$work" --shot-every 10 --sheet "$work/session.png"
cp "$work/frame_000360.png" docs/lobby.png
cp "$work/frame_001000.png" docs/table.png
cp "$work/frame_001560.png" docs/showdown.png
cp "$work/session.png" docs/session.png
echo "pictures: docs/lobby.png, docs/table.png, docs/showdown.png, docs/session.png"
