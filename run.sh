#!/usr/bin/env bash
# Builds what a run needs (the host runner, the module and the game data) and plays the whole table session
# headless: the logo, the lobby, sitting down, loading, three hands, play again, leaving, the new lobby and the
# quit, with the in-process scripted server and the session's key script. Frames, the contact sheet, the
# message log and the save file go to out/.
#   ./run.sh                 headless, on the virtual clock: the same frames every run
#   ./run.sh --window [N]    the same session in a window (scale N, default 2), played with your own keys
#   ./run.sh OPTIONS         anything else goes on to tovhost and overrides these defaults; with --scenario or
#                            --connect the session's scenario and key script are left out
set -euo pipefail
cd "$(dirname "$0")"
say() { echo "run.sh: $*"; }

window=0
ownServer=0
for a in "$@"; do
  case "$a" in
    --window) window=1 ;;
    --scenario | --connect) ownServer=1 ;;
  esac
done

say "checking the Debian packages (scripts/deps.sh)"
scripts/deps.sh
say "configuring build/default"
cmake --preset default >/dev/null
say "building the host runner, the module and the game data"
cmake --build --preset default --target tovhost | tail -n 1

args=(--user 1001,7 --name Ann --save out/save --log out/traffic.log)
[ $ownServer -eq 1 ] || args+=(--scenario data/scenarios/table.scn)
rm -rf out/save
mkdir -p out/save
if [ $window -eq 1 ]; then
  say "playing in a window: arrows move, Enter or Space selects, F1 and F2 (or Escape) are the soft keys"
else
  [ $ownServer -eq 1 ] || args+=(--keys data/scenarios/table.keys)
  args+=(--frames 6000 --shots out --shot-every 10 --sheet out/session.png)
  rm -f out/frame_*.png out/session.png
  say "playing the session headless: frames, out/session.png, out/traffic.log and out/save"
fi
exec build/default/host/tovhost "${args[@]}" "$@"
