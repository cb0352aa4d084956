#!/usr/bin/env bash
# Instructions per frame of the demo, counted by callgrind: the module's Update and its scene's Render of
# every frame (the host's own work, the peer and the input are not counted). Prints the busiest frame, the
# median and the ten busiest, beside one full-screen copy (144,000 instructions). Extra arguments go to
# tovhost, so another scenario or key script can be measured the same way.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed (scripts/deps.sh installs it)" >&2
  exit 1
fi
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A scene's Render is reached by a tail call, so the count of a frame is taken when the next Update begins.
valgrind --tool=callgrind --callgrind-out-file="$work/cg" --collect-atstart=no \
  --toggle-collect='GameApp::Update(int)' --toggle-collect='*UI::Render()' \
  --dump-before='GameApp::Update(int)' \
  build/default/host/tovhost --scenario data/scenarios/demo.scn --keys data/scenarios/demo.keys \
  --user 1001,7 --name Ann --frames 1000 --frame-ms 20 "$@" 2> "$work/stderr.log" ||
  { cat "$work/stderr.log" >&2; exit 1; }
for f in "$work"/cg.*; do
  part=${f##*.}
  awk -v part="$part" '/^summary:/ { print part - 1, $2; exit }' "$f"
done | sort -n | awk '$1 >= 0' > "$work/frames"
sort -k2,2n "$work/frames" | awk -v copy=144000 '
  { v[NR] = $2; f[NR] = $1 }
  END {
    if (NR == 0) { print "no frames counted"; exit 1 }
    med = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "frames %d  busiest %d (%.2f x copy, frame %d)  median %d (%.2f x copy)\n",
      NR, v[NR], v[NR] / copy, f[NR], med, med / copy
    printf "busiest:"
    for (i = NR; i > NR - 10 && i > 0; --i) printf " %d:%d", f[i], v[i]
    printf "\n"
  }'
