#!/usr/bin/env bash
# Installs what the build and the tests need and is missing, and only that.
# Safe to run again: when everything is present it changes nothing.
set -euo pipefail
source "$(dirname "$0")/common.sh"

# The Windows tree that runs is 64-bit, under wine64: the machines this runs
# on cannot execute 32-bit Linux programs, so wine32 would not start. The
# 32-bit compilers build the product's own 32-bit tree, which is not run.
# nsis builds the peer installer that bench/wizard measures the wizard against;
# pango-view (pango1.0-tools) is what bench/viewbench.sh measures the view against;
# ghostscript renders the print tests' PostScript job on the host.
# libfribidi-dev: the native editor tests compare its lines with FriBidi's.
# xdotool drives the wizard by hand on the private display (README).
packages=(cmake ninja-build clang libclang-rt-14-dev googletest
          g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
          binutils-mingw-w64-x86-64
          g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev
          binutils-mingw-w64-i686
          wine wine64 xvfb x11-utils xdotool imagemagick librsvg2-bin
          python3-fonttools fonts-noto-core fonts-dejavu-core python3-gi gir1.2-pango-1.0
          pango1.0-tools nsis ghostscript libfribidi-dev)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)


missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  log "installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q \
    --no-install-recommends "${missing[@]}" >/dev/null
fi
