#!/usr/bin/env bash
# Instructions a user costs when users enter a room one message each, counted by callgrind over the applying
# alone: scripts/usercost.sh [USERS...] (1000 10000 50000 by default). The figure must stay flat.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/default/bench/lobby_room_bench
[ -x "$bench" ] || { echo "$bench is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in "${@:-1000 10000 50000}"; do
  for users in $n; do
    valgrind --tool=callgrind --callgrind-out-file="$work/cg" --toggle-collect='*EnterUsers*' "$bench" \
      --benchmark_filter="BM_UsersEntering/$users\$" --benchmark_min_time=0 >/dev/null 2>"$work/log" ||
      { cat "$work/log" >&2; exit 1; }
    awk -v n="$users" '/Collected :/ { printf "%d users: %d instructions a user\n", n, $4 / n }' "$work/log"
  done
done
