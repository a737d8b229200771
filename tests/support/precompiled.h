// The headers nearly every test source includes, compiled once per build
// tree and read by every test program's sources before their own lines.
// GoogleTest and <windows.h> take most of the compiler's time over a test
// source; parsed afresh in each of some two hundred sources they were about
// half the time the test command spent building. A source that needs
// something included before them (winsock2.h before windows.h) opts out in
// its CMakeLists.txt (SKIP_PRECOMPILE_HEADERS).
#ifndef TESTS_SUPPORT_PRECOMPILED_H
#define TESTS_SUPPORT_PRECOMPILED_H

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#endif
