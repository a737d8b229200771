#!/usr/bin/env bash
# Builds the setup program and runs it under Wine, in English and install
# mode by default, on the user's display or on a private Xvfb display when
# there is none. Arguments, when given, replace the part of the command line
# behind the program path (for example: scripts/run.sh '2, 2').
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$ROOT/scripts/deps.sh"
# Configuring takes seconds at every start; Ninja runs it again by itself
# when a CMake file changes, so only a new tree needs it here.
[ -f "$BUILD/win/build.ninja" ] || configure_win
ninja -C "$BUILD/win" Setup launch

trap 'wineserver -k 2>/dev/null || true; stop_xvfb' EXIT
if ! display_answers; then
  start_xvfb
  log "no display answered; the program runs on the virtual display $DISPLAY"
fi
ensure_wine_prefix

setup_exe=$("$WINE" winepath -w "$BUILD/win/setup/Setup.exe" 2>/dev/null)
tail_args="${*:-2, 1}"
# The setup reads a positional command line that starts with its own path in
# double quotes. Wine rebuilds a command line from argv, so the project's
# launcher starts the program with the exact line instead.
export LAUNCH_COMMAND_LINE="\"$setup_exe\" $tail_args"
log "running: $LAUNCH_COMMAND_LINE"
"$WINE" "$BUILD/win/tools/launch/launch.exe"
