// The class library's CFileFind: the files of a folder that match a pattern.
//
//   CFileFind finder;
//   for (BOOL more = finder.FindFile("dir\\*.txt"); more;) {
//     more = finder.FindNextFile();      // FALSE when this one is the last
//     ... finder.GetFilePath() ...
//   }
//
// On Windows this is FindFirstFile/FindNextFile. Elsewhere the folder is read
// and its names matched against the last component of the pattern with '*'
// and '?', ignoring ASCII case as Windows does ("*.*" also matches names
// without a dot); "." and ".." come first, then the names in order. '\\' and
// '/' both separate folders in the pattern.
#pragma once

#include <vector>

#include "platform/portable/cstring.h"
#include "platform/portable/wintypes.h"

class CFileFind {
 public:
  CFileFind();
  virtual ~CFileFind();
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // Starts a search (ending any earlier one); null means "*.*". TRUE when at
  // least one file matches; call FindNextFile to step onto it.
  BOOL FindFile(LPCTSTR name = nullptr, DWORD unused = 0);
  // Steps onto the next file; returns FALSE when that file is the last one.
  BOOL FindNextFile();
  void Close();

  // Of the file stepped onto: its name, its folder's path joined to the name,
  // and the name without its extension.
  CString GetFileName() const;
  CString GetFilePath() const;
  CString GetFileTitle() const;
  // The full path of the searched folder, ending with a separator.
  CString GetRoot() const;
  ULONGLONG GetLength() const;
  BOOL IsDirectory() const;
  BOOL IsDots() const;
  BOOL IsHidden() const;
  BOOL IsReadOnly() const;

 private:
  struct Entry {
    CString name;
    ULONGLONG length = 0;
    bool directory = false;
    bool hidden = false;
    bool readOnly = false;
  };

  bool FetchNext();
  const Entry* Current(const char* member) const;

  CString m_root;
  Entry m_current;
  Entry m_next;
  bool m_hasCurrent = false;
  bool m_hasNext = false;
#ifdef _WIN32
  HANDLE m_find;
#else
  std::vector<Entry> m_pending;  // matches not yet reached, last first
#endif
};
