#!/usr/bin/env bash
# The tree view beside Wine's SysTreeView32 over 100,000 records, in one
# process under Wine (build/win/bench/tree_bench.exe, built by the Windows
# tree). Prints each side's times, their ratios and whether the goals are
# met: opening at least 10 times faster, paging, thumb jumps and Down keys
# no slower. Then the genealogy view's click, Left, Up and Down on a chart of
# 3,280 people, each against the fastest key repeat (about 33 ms).
#
#   bench/treebench.sh
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

bench="$BUILD/win/bench/tree_bench.exe"
[ -x "$bench" ] || { echo "treebench: build the Windows tree first ($bench)" >&2; exit 1; }
trap 'wineserver -k >/dev/null 2>&1 || true; stop_xvfb' EXIT
start_bench_wine
"$WINE" "$bench"
