#!/usr/bin/env bash
# The program started as the engine starts it, on a display that names no
# server: no window can be made, in the wizard or in the relay. The program
# must end at once with its failure code (4), not as a success, and leave
# ProgramStatus 2 for the engine. Run by CTest under the test command's
# Wine session: nodisplay_test.sh <Setup.exe> <launch.exe>.
set -u
setup_exe=$("$WINE" winepath -w "$1" 2>/dev/null)
launch_exe=$2
key='HKLM\Software\Tavo\CorvanelNotes Setup'
failed=0
# A display that no server answers.
no_display=:9876
for tail in '2, 1' '2, 6, 4" IDS_RebootMsg"$$$'; do
  "$WINE" reg delete "$key" /f >/dev/null 2>&1
  code=0
  DISPLAY=$no_display LAUNCH_COMMAND_LINE="\"$setup_exe\" $tail" timeout 60 "$WINE" "$launch_exe" >/dev/null 2>&1 || code=$?
  status=$("$WINE" reg query "$key\\Setup\\Install" /v ProgramStatus 2>/dev/null | tr -d '\r' |
           awk '$1 == "ProgramStatus" { print $3 }')
  if [ "$code" != 4 ] || [ "$status" != 0x2 ]; then
    echo "FAILED: [$tail] exit code $code (want 4), ProgramStatus ${status:-none} (want 0x2)"
    failed=1
  else
    echo "ok: [$tail] exit code 4, ProgramStatus 2"
  fi
done
"$WINE" reg delete "$key" /f >/dev/null 2>&1
# When no other program of the session held the desktop, the program above
# started its window manager (explorer.exe) itself, with no display either;
# every window program started while that one lives would fail to make a
# window. End it, so that the next program starts the desktop afresh on the
# test display.
for pid in $(pgrep -f 'explorer\.exe'); do
  if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "DISPLAY=$no_display"; then
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
done
exit $failed
