#!/usr/bin/env bash
# Instructions of one call of a benchmark's measured function, counted by callgrind, beside one call of the
# full-screen copy in the same program: scripts/benchcost.sh BENCH FUNCTION [FILTER]
#   scripts/benchcost.sh lobby_bench MeasuredLobbyFrame 'BM_LobbyFrame/1000'
#   scripts/benchcost.sh lobby_bench MeasuredHalo
#   scripts/benchcost.sh fade_bench MeasuredFade
# FILTER picks the benchmarks that run (all of the program by default).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 BENCH FUNCTION [FILTER]" >&2; exit 2; }
bench=build/default/bench/$1
[ -x "$bench" ] || { echo "$bench is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions per call of function $1 while the benchmarks matching $2 run.
per_call() {
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" --collect-atstart=no --toggle-collect="*$1(*" \
    "$bench" --benchmark_filter="$2" --benchmark_min_time=0.05 >/dev/null 2>"$work/log" ||
    { cat "$work/log" >&2; exit 1; }
  callgrind_annotate --tree=caller --inclusive=yes "$work/cg" 2>/dev/null | awk -v fn="$1" '
    /^ *[0-9,]+ .* < / { line = $0; sub(/.*\(/, "", line); sub(/x\).*/, "", line); gsub(/,/, "", line); calls += line; next }
    /^ *[0-9,]+ .* \* / { if (index($0, fn "(")) { total = $1; gsub(/,/, "", total); found = 1; exit } calls = 0 }
    END { if (!found || calls == 0) exit 1; printf "%d %d\n", total / calls, calls }'
}

read -r copy _ < <(per_call framebench::MeasuredScreenCopy 'BM_ScreenCopy') ||
  { echo "cannot count the copy" >&2; exit 1; }
read -r cost calls < <(per_call "$2" "${3:-.}") || { echo "cannot count $2" >&2; exit 1; }
awk -v f="$2" -v c="$cost" -v n="$calls" -v k="$copy" \
  'BEGIN { printf "%s: %d instructions a call (%d calls), %.2f x one full-screen copy (%d)\n", f, c, n, c / k, k }'
