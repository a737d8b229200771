// The class library's CFile: an unbuffered binary file that owns its handle.
//
// Failures throw CFileException by value (the class library throws a heap
// pointer; a value needs no Delete and cannot leak): catch it as
// const CFileException&. Open is the one call that reports failure through its
// result (and an optional CFileException) instead.
//
// The open flags have the class library's values and meaning. On Windows the
// share flags become CreateFile share modes; without one (shareCompat) the
// file is opened exclusively, as the class library does. Other systems have no
// share modes, and the share flags are ignored there.
#pragma once

#include "platform/portable/cfileexception.h"
#include "platform/portable/cstring.h"
#include "platform/portable/wintypes.h"

class CFile {
 public:
  enum OpenFlags {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000
  };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

  // The value of m_hFile while no file is open.
  static const HANDLE hFileNull;

  CFile();
  // Opens at once; throws CFileException when the file cannot be opened.
  CFile(LPCTSTR fileName, UINT openFlags);
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Without modeCreate the file must exist; modeCreate alone creates or
  // truncates it; modeCreate | modeNoTruncate opens or creates it.
  virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);

  // Returns the number of bytes read, less than count only at the end of the
  // file.
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  // from is begin, current or end; returns the new position. A position
  // before the start of the file throws badSeek; one past its end is allowed.
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  // Cuts or extends the file (with zeros); the position moves to the new end.
  virtual void SetLength(ULONGLONG newLength);
  virtual ULONGLONG GetPosition() const;
  virtual void Flush();
  virtual void Close();
  // Closes without throwing, for clean-up after a failure.
  virtual void Abort();

  // Of the open file: its name ("name.ext"), full path, and title ("name").
  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;
  virtual CString GetFileTitle() const;

  static void Remove(LPCTSTR fileName);
  // Fails when newName exists, as on Windows.
  static void Rename(LPCTSTR oldName, LPCTSTR newName);

  operator HANDLE() const { return m_hFile; }

  HANDLE m_hFile;

 protected:
  BOOL m_bCloseOnDelete;
  CString m_strFileName;

 private:
  [[noreturn]] void ThrowLastError(const char* operation) const;
  void RequireOpen(const char* operation) const;
  BOOL CloseHandleOnly();
};
