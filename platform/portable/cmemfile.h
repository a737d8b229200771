// The class library's CMemFile: a CFile over a block of memory.
//
// Memory the file allocates itself comes from malloc, so that the block that
// Detach hands over is released with free(), as with the class library. An
// attached block stays the caller's: when a write needs more room than it
// has and growth is allowed, the contents move to a block of the file's own
// and the caller's block is left untouched from then on. With growBytes 0 a
// write past the end of the block throws CFileException (diskFull).
#pragma once

#include <cstddef>

#include "platform/portable/cfile.h"

class CMemFile : public CFile {
 public:
  explicit CMemFile(UINT growBytes = 1024);
  CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
  ~CMemFile() override;

  // With growBytes 0 the file holds bufferSize bytes of data and cannot grow;
  // otherwise it starts empty and uses the block as room to grow into.
  void Attach(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
  // Hands over the block and leaves the file empty. Read GetLength first:
  // the block may be larger than the data.
  BYTE* Detach();

  // A memory file is not opened by name.
  BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetLength() const override { return m_fileSize; }
  void SetLength(ULONGLONG newLength) override;
  ULONGLONG GetPosition() const override { return m_position; }
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }

 private:
  void EnsureRoom(ULONGLONG needed);
  void ReleaseBlock();

  BYTE* m_buffer = nullptr;
  size_t m_bufferSize = 0;
  size_t m_fileSize = 0;
  size_t m_position = 0;
  UINT m_growBytes;
  bool m_ownsBuffer = false;
};
