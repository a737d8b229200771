// Which Windows the program runs on, as one small class number that the font
// manager and the shell-namespace class decide by. The class is worked out
// once from the version information and kept; the classification itself is a
// pure function so that every version row can be checked anywhere.
#pragma once

#include "platform/portable/wintypes.h"

class CCWinVersion {
 public:
  // The platform identifiers of the version information.
  enum Platform { PLATFORM_WIN32S = 0, PLATFORM_WIN32_WINDOWS = 1, PLATFORM_WIN32_NT = 2 };

  enum OSClass {
    OS_UNKNOWN = 0,       // not cached: the next call asks again
    OS_NT_N0 = 1,         // NT family 5 or later, minor version 0 (2000, Vista, 10 ...)
    OS_NT3 = 2,
    OS_NT4 = 3,
    OS_WIN32S = 4,
    OS_WIN95 = 5,
    OS_WIN98 = 6,
    OS_WINME = 7,
    OS_NT_LATER = 8       // NT family 5 or later, another minor version (XP, 7 ...)
  };

  static int Classify(DWORD platformId, DWORD majorVersion, DWORD minorVersion);

#ifdef _WIN32
  // The class of the running system, cached after the first known answer.
  static int GetOSClass();
  // Replaces the cached class; OS_UNKNOWN makes the next call ask the system
  // again. Tests take the paths of other systems with it.
  static void SetCachedClass(int osClass = OS_UNKNOWN) { s_nOSClass = osClass; }

 private:
  static int s_nOSClass;
#endif
};

#ifdef _WIN32
inline int GetOSClass() { return CCWinVersion::GetOSClass(); }
#endif
