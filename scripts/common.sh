# Shared settings of the project's scripts; sourced, not run.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
export WINEPREFIX="${PROJECT_WINEPREFIX:-$BUILD/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer prompts in the project's prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# The 64-bit loader, called directly: Debian's "wine" wrapper prefers the
# 32-bit loader whenever wine32 is installed, and that one cannot start here.
export WINE=/usr/lib/wine/wine64
export WINELOADER="$WINE"

log() { printf '== %s\n' "$*" >&2; }

# Creates the project's Wine prefix once; later calls find it ready. Every
# call also makes sure that a crash starts no debugger, in a prefix made
# before that setting existed too.
ensure_wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    log "creating the Wine prefix in $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    # Without a window manager (Xvfb has none) Wine waits about two seconds
    # for one at every window shown or closed, unless its windows are
    # unmanaged. The setup's windows are undecorated popups anyway.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
    wineserver -w
  fi
  ensure_no_debugger
}

# A program that crashes under Wine starts the debugger named by the AeDebug
# key, Wine's own by default, which opens a crash dialog on the display and
# holds the program until someone closes it: a crashing test would wait for
# its time-out and the dialog would outlive it and take the focus from the
# window tests after it. With an empty command and automatic start, Wine
# finds no debugger to start and ends the program at once, with its one-line
# report of the fault on stderr and the exception code as the exit code.
AEDEBUG_KEY='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
prefix_starts_no_debugger() {
  # The key as the prefix's registry file holds it, read without starting
  # Wine: the check costs nothing on a prefix already set.
  awk -v key='[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\AeDebug]' '
    index($0, key) == 1 { inKey = 1; next }
    /^\[/ { inKey = 0 }
    inKey && $0 == "\"Debugger\"=\"\"" { noDebugger = 1 }
    inKey && $0 == "\"Auto\"=\"1\"" { automatic = 1 }
    END { exit !(noDebugger && automatic) }' "$WINEPREFIX/system.reg" 2>/dev/null
}

ensure_no_debugger() {
  prefix_starts_no_debugger && return 0
  log "setting the Wine prefix to start no debugger on a crash"
  "$WINE" reg add "$AEDEBUG_KEY" /v Debugger /d '' /f >/dev/null 2>&1 || true
  # "Auto" 0 would ask in a message box first, which waits as long.
  "$WINE" reg add "$AEDEBUG_KEY" /v Auto /d 1 /f >/dev/null 2>&1 || true
  # Programs that the same server starts see the setting at once; the server
  # writes it to the registry file when it ends (wineserver -k too). No
  # wait here: a persistent server of the developer's would never end.
}

XVFB_PID=
# Starts a private Xvfb and exports DISPLAY. Xvfb writes its display number to
# the descriptor given by -displayfd once it accepts connections, so reading
# that number is the wait: no sleeps.
start_xvfb() {
  local fifo="$BUILD/.xvfb-display.$$"
  mkdir -p "$BUILD"
  rm -f "$fifo"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local display
  read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
  log "Xvfb ready on $DISPLAY"
}

stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}

# Two small drives for the tests of the free-space checks, mapped into the
# prefix: M: with 100 MB and N: with 170 MB free, tmpfs mounts of exactly that
# size. Mounting needs root; where it is refused the drives are absent and
# the tests that need them skip, saying why.
SMALL_DRIVES="m:100 n:170"
mount_small_drives() {
  local drive letter size folder
  for drive in $SMALL_DRIVES; do
    letter=${drive%%:*}
    size=${drive##*:}
    folder="$BUILD/small-drives/$letter"
    mkdir -p "$folder" "$WINEPREFIX/dosdevices"
    rm -f "$WINEPREFIX/dosdevices/$letter:"
    mountpoint -q "$folder" && umount "$folder"
    if mount -t tmpfs -o "size=${size}m" tmpfs "$folder" 2>/dev/null; then
      ln -s "$folder" "$WINEPREFIX/dosdevices/$letter:"
    else
      log "cannot mount a ${size} MB drive for ${letter^}: (needs root); its tests will skip"
    fi
  done
}

unmount_small_drives() {
  local drive letter folder
  for drive in $SMALL_DRIVES; do
    letter=${drive%%:*}
    folder="$BUILD/small-drives/$letter"
    rm -f "$WINEPREFIX/dosdevices/$letter:"
    mountpoint -q "$folder" 2>/dev/null && umount "$folder" || true
  done
}

# The tests' saves go through the converter's scratch files, each flushed
# to the disk whole: in a memory file system they wait for no disk (under
# Wine, where every file call is a round trip to the server, a save takes
# a fifth less). The native tests get a folder of their own there through
# TMPDIR; the Windows tests the prefix's temporary folder, mounted as one
# for the run (mounting needs root; without it the folder stays on the
# disk). Both are gone at the end of the run.
make_memory_temp() {
  local base=/dev/shm
  [ -d "$base" ] && [ -w "$base" ] || base="$BUILD"
  mktemp -d "$base/corvanel-tests.XXXXXX"
}

wine_temp_folder() {
  echo "$WINEPREFIX/drive_c/users/$(id -un)/Temp"
}

mount_wine_temp() {
  local folder
  folder=$(wine_temp_folder)
  mkdir -p "$folder"
  mountpoint -q "$folder" && umount "$folder"
  mount -t tmpfs -o size=4g,mode=0700 tmpfs "$folder" 2>/dev/null ||
    log "cannot mount the prefix's temporary folder in memory (needs root); it stays on the disk"
}

unmount_wine_temp() {
  local folder
  folder=$(wine_temp_folder)
  mountpoint -q "$folder" 2>/dev/null && umount "$folder" || true
}

display_answers() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

# For the benchmarks under Wine: a display (a private Xvfb when there is
# none), the prefix, and one wineserver for the run, started before the
# timing, so that a program's time is its own and not the server's start.
# The caller's EXIT trap stops them (wineserver -k, stop_xvfb).
# The set-up the benchmarks beside pango-view share: the driver's path in
# $bench (built by the Windows tree), pango-view present, a scratch folder in
# $work removed at the end with the Wine server and display, and Wine ready.
start_pango_bench() {
  local name=$1 exe=$2
  bench="$BUILD/win/bench/$exe"
  [ -x "$bench" ] || { echo "$name: build the Windows tree first ($bench)" >&2; exit 1; }
  command -v pango-view >/dev/null || { echo "$name: pango-view is missing (scripts/deps.sh)" >&2; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"; wineserver -k >/dev/null 2>&1 || true; stop_xvfb' EXIT
  start_bench_wine
}

start_bench_wine() {
  display_answers || start_xvfb
  ensure_wine_prefix
  wineserver -p </dev/null >/dev/null 2>&1
  "$WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# The 64-bit tree is the product as it ships, optimised, with line tables
# for a backtrace (-g1): full debug information took half the compiler's
# time over the tests' sources and made objects four times as large to
# link, the largest part of a run held to two cores.
configure_win() {
  cmake -S "$ROOT" -B "$BUILD/win" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
}

# The product's own 32-bit build: compiled and linked, never run here. It is
# there to keep anything 64-bit-only out, which the compiler finds without
# optimising or writing debug information; both would more than double the
# time this tree takes, the largest part of a run on a small machine. The
# warnings that need the optimiser come from the 64-bit tree, built -O2.
# Most targets' sources are compiled together, a few to one unit (a unity
# build; the exceptions are listed at the end of the top-level
# CMakeLists.txt): reading the same headers again for every source was a
# quarter of this tree's time. The 64-bit tree compiles every source alone,
# so a source that misses an include still fails there.
configure_win32() {
  cmake -S "$ROOT" -B "$BUILD/win32" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE= -DCMAKE_UNITY_BUILD=ON >/dev/null
}

# Debug, with the assertions, and the sanitizers; optimised a little (-O1),
# as the sanitizers' own guides advise: the tests run in a third of the
# time they take unoptimised. Line tables are all the sanitizers' reports
# need for their files and lines; full debug information cost a sixth of
# the tree's compile.
configure_native() {
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD/native" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-gline-tables-only -O1" -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" >/dev/null
}

# The benchmark tree: the native libraries optimised as the product is (with
# symbols for the profiler) and without the sanitizers, for the timed drivers
# of bench/ (run by hand, never by the tests).
configure_bench() {
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD/bench" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPROJECT_SANITIZERS=OFF >/dev/null
}
