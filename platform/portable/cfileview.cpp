/*
 * Maps a whole regular file read-only, through the file mapping calls on Windows and through open
 * and mmap elsewhere. Open first drops any earlier view, and pointer and size are set together
 * only once a mapping exists, so a failed Open leaves an empty view. The file itself is closed
 * before Open returns; the mapping alone carries the view until Close or the destructor removes
 * it.
 */
#include "platform/portable/cfileview.h"

#include "platform/portable/diag.h"
#include "platform/portable/filepath.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

CFileView::~CFileView() { Close(); }

void CFileView::Close() {
  if (m_data) {
#ifdef _WIN32
    ::UnmapViewOfFile(m_data);
#else
    ::munmap(const_cast<BYTE*>(m_data), m_size);
#endif
  }
  // Clearing both fields lets a second Close, or the destructor after it, do nothing. This comes
  // last because munmap needs the size.
  m_data = nullptr;
  m_size = 0;
}

#ifdef _WIN32

bool CFileView::Open(const char* fileName) {
  Close();
  if (!fileName) return false;
  HANDLE file = ::CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    REPORT_ERROR("File view: cannot open '%s' (system error %lu)", fileName, ::GetLastError());
    return false;
  }
  LARGE_INTEGER length = {};
  bool ok = ::GetFileSizeEx(file, &length) != FALSE;
  // CreateFileMapping refuses an empty file, so a length of zero skips the mapping while ok stays
  // true.
  if (ok && length.QuadPart > 0) {
    // The view keeps the mapping, and the mapping the file: both handles
    // can go once the view is made.
    HANDLE mapping = ::CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    const void* view = mapping ? ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (mapping) ::CloseHandle(mapping);
    ok = view != nullptr;
    if (ok) {
      m_data = static_cast<const BYTE*>(view);
      m_size = size_t(length.QuadPart);
    }
  }
  if (!ok) REPORT_ERROR("File view: cannot map '%s' (system error %lu)", fileName, ::GetLastError());
  ::CloseHandle(file);
  return ok;
}

#else

bool CFileView::Open(const char* fileName) {
  Close();
  if (!fileName) return false;
  const std::string native = filepath::ToNative(fileName);
  const int file = ::open(native.c_str(), O_RDONLY);
  if (file < 0) {
    REPORT_ERROR("File view: cannot open '%s'", fileName);
    return false;
  }
  struct stat info;
  // A directory can be opened with O_RDONLY, so the type is checked here before anything is
  // mapped.
  bool ok = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode);
  if (ok && info.st_size > 0) {
    void* view = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, file, 0);
    ok = view != MAP_FAILED;
    if (ok) {
      m_data = static_cast<const BYTE*>(view);
      m_size = size_t(info.st_size);
    }
  }
  if (!ok) REPORT_ERROR("File view: cannot map '%s'", fileName);
  ::close(file);
  return ok;
}

#endif
