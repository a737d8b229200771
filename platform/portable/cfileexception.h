// The failure of a file operation: what went wrong (m_cause, in the class
// library's terms), the operating system's own error code, and the file.
// CFile throws it by value; catch it as const CFileException&.
#pragma once

#include "platform/portable/cstring.h"
#include "platform/portable/wintypes.h"

class CFileException {
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr);

  // The cause for an error code of this operating system: a GetLastError()
  // value on Windows, an errno value elsewhere.
  static int OsErrorToException(LONG osError);
  [[noreturn]] static void ThrowOsError(LONG osError, LPCTSTR fileName = nullptr);

  // A sentence naming the fault and the file, cut to fit maxError bytes with
  // its NUL. Returns FALSE (and an empty text) when there is no error to
  // describe or no room.
  BOOL GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext = nullptr) const;

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};
