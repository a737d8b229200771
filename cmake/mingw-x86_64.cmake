# Cross-compile for 64-bit Windows with the posix-thread flavour of mingw-w64,
# so that std::thread and std::mutex exist. The machines we build and test on
# run no 32-bit Linux programs (the kernel has no 32-bit support), so Wine's
# 32-bit half cannot start; the Windows tree is therefore a 64-bit program run
# by wine64. mingw-i686.cmake builds the same sources as a 32-bit program. Everything links statically: the
# program and its tests run under Wine with no run-time DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER   x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER  x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Test executables are run through the project's Wine wrapper.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
