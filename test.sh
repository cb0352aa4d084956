#!/usr/bin/env bash
# Builds and runs every test (unit, end-to-end, fuzz corpus replays) in the default and the asan builds.
# Usage: ./test.sh [preset...]   (default: default asan)
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(default asan)
for p in "${presets[@]}"; do
  echo "== $p"
  cmake --preset "$p" >/dev/null
  cmake --build --preset "$p"
  ctest --preset "$p" -j "$(nproc)"
done
