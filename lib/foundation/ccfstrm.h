// The library's data-file stream and its one library-wide base folder.
//
// A stream opens a file by a name relative to the base folder, or by a name
// used unchanged, and turns the platform's open failure into a failed state
// that the caller checks right after construction. Past the open every call
// goes straight to the platform file; its exceptions pass through.
#pragma once

#include <memory>

#include "platform/portable/wintypes.h"

class CFile;

class CCFileStream {
 public:
  // Bits of the mode argument; only the low byte counts.
  enum {
    kAccessMask = 0x03,
    kRead = 0x01,       // read-only, shared with everyone
    kWrite = 0x02,      // created or emptied, exclusive
    kReadWrite = 0x03,  // created or emptied, exclusive
    kKeepContents = 0x04,  // with write access: the file must exist and is not emptied
    kNameUnchanged = 0x80  // otherwise the name is relative to the base folder
  };

  CCFileStream(LPCTSTR fileName, int mode);
  ~CCFileStream();
  CCFileStream(const CCFileStream&) = delete;
  CCFileStream& operator=(const CCFileStream&) = delete;

  BOOL IsFailed() const { return m_bOpen ? FALSE : TRUE; }

  // Origin 0 from the beginning, 1 from the current position, 2 from the end.
  ULONGLONG Seek(LONG offset, int origin);
  ULONGLONG GetLength() const;
  ULONGLONG GetPosition() const;
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);

 private:
  // Reports a call on a stream that did not open; such a call has no file.
  bool CheckOpen(const char* operation) const;

  int m_bOpen;
  std::unique_ptr<CFile> m_pFile;
};

// Sets the base folder, with a trailing backslash added when it has none; an
// empty folder becomes a lone backslash. A folder that does not fit the
// platform's path limit is reported and leaves no base folder set.
void SetBaseFolder(LPCTSTR folder);

// The base folder followed by the name, in the library's one shared buffer:
// valid until the next MakeFullPath or SetBaseFolder, so callers copy it at
// once. An empty name gives the base folder itself. While no base folder is
// set, and for a path that would not fit the platform's path limit, the
// answer is an empty string, which no open accepts (reported): a name is
// never left relative to the current folder.
LPCTSTR MakeFullPath(LPCTSTR name);

// Sets the base folder from a command line that begins with the program's
// path: the program's folder, or the first argument after the path when there
// is one.
void InitBaseFolderFromCommandLine(LPCTSTR commandLine);
#ifdef _WIN32
// The same from the process's own command line.
void InitBaseFolderFromCommandLine();
#endif
