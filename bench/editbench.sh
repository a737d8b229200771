#!/usr/bin/env bash
# The editor window beside Wine's rich edit control on ten megabytes of
# mixed Persian and English text (bench/editbench.cpp says what is timed).
#
#   bench/editbench.sh [--editor-only | --open-only | --long-line-only]   (after the Windows tree is built)
#
# Prints the figures of both and their ratios with the goals: the median key
# and the median Page Down at most those of the rich edit, the slowest key of
# the editor at most twice one write and read-back of the text in a file;
# then each act on a megabyte in one unwrapped line right to left at most
# 1.5 times its time left to right.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

bench="$BUILD/win/bench/edit_bench.exe"
[ -x "$bench" ] || { echo "editbench: build the Windows tree first ($bench)" >&2; exit 1; }
trap 'wineserver -k >/dev/null 2>&1 || true; stop_xvfb' EXIT
start_bench_wine
"$WINE" "$bench" "$@"
