/*
 * Reduces the Windows version to one class number and remembers it in a static. GetOSClass queries
 * the system while the cache holds OS_UNKNOWN and hands the three numbers to Classify, which
 * touches no state.
 */
#include "lib/foundation/ccwinver.h"

#ifdef _WIN32
#include <windows.h>
#endif

int CCWinVersion::Classify(DWORD platformId, DWORD majorVersion, DWORD minorVersion) {
  switch (platformId) {
    case PLATFORM_WIN32S:
      return OS_WIN32S;
    case PLATFORM_WIN32_WINDOWS:
      // The major version is not examined on this platform; 4.10 gives OS_WIN98 by its minor
      // number.
      if (minorVersion == 0) return OS_WIN95;
      if (minorVersion == 10) return OS_WIN98;
      if (minorVersion == 90) return OS_WINME;
      return OS_UNKNOWN;
    case PLATFORM_WIN32_NT:
      if (majorVersion < 4) return OS_NT3;
      if (majorVersion == 4) return OS_NT4;
      return minorVersion == 0 ? OS_NT_N0 : OS_NT_LATER;
    default:
      return OS_UNKNOWN;
  }
}

#ifdef _WIN32
int CCWinVersion::s_nOSClass = CCWinVersion::OS_UNKNOWN;

int CCWinVersion::GetOSClass() {
  if (s_nOSClass != OS_UNKNOWN) return s_nOSClass;
  OSVERSIONINFOA info = {};
  // GetVersionExA fails unless the structure's size is set beforehand.
  info.dwOSVersionInfoSize = sizeof info;
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
  // The version as the program is told it: the class decides compatibility
  // paths, so the compatibility answer is the one wanted.
  BOOL known = GetVersionExA(&info);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
  if (!known) return OS_UNKNOWN;
  int osClass = Classify(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
  if (osClass != OS_UNKNOWN) s_nOSClass = osClass;
  return osClass;
}
#endif
