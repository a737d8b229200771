#include "platform/portable/cfile.h"

#include "platform/portable/diag.h"
#include "platform/portable/filepath.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32
const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;
#else
const HANDLE CFile::hFileNull = (HANDLE)(intptr_t)-1;
#endif

namespace {

LONG LastOsError() {
#ifdef _WIN32
  return (LONG)GetLastError();
#else
  return (LONG)errno;
#endif
}

// The cause of the last error of the system for a file name. A name whose
// folder does not exist is a bad path on Windows, where the system says so; on
// other systems it is only "no such file", so the folder is looked at here to
// give the same cause.
int CauseFor(LONG osError, const char* fileName) {
  int cause = CFileException::OsErrorToException(osError);
#ifndef _WIN32
  if (osError == ENOENT && fileName) {
    std::string native = filepath::ToNative(fileName);
    size_t slash = native.rfind('/');
    if (slash != std::string::npos && slash > 0) {
      struct stat folder;
      native.resize(slash);
      if (stat(native.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) cause = CFileException::badPath;
    }
  }
#else
  (void)fileName;
#endif
  return cause;
}

[[noreturn]] void ThrowFailure(const char* operation, int cause, LONG osError, const char* fileName) {
  REPORT_ERROR("CFile::%s: '%s' failed (cause %d, system error %ld)", operation, fileName ? fileName : "",
               cause, (long)osError);
  throw CFileException(cause, osError, fileName);
}

#ifndef _WIN32
int Descriptor(HANDLE handle) { return (int)(intptr_t)handle; }
#endif

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR fileName, UINT openFlags) : CFile() {
  CFileException error;
  if (!Open(fileName, openFlags, &error)) throw error;
}

CFile::~CFile() {
  if (m_hFile != hFileNull && m_bCloseOnDelete) CloseHandleOnly();
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
  auto fail = [&](int cause, LONG osError) -> BOOL {
    REPORT_ERROR("CFile::Open: cannot open '%s' (cause %d, system error %ld)", fileName ? fileName : "", cause,
                 (long)osError);
    if (error) *error = CFileException(cause, osError, fileName);
    return FALSE;
  };

  if (m_hFile != hFileNull) {
    ASSERT(!"CFile::Open on a file that is already open");
    return fail(CFileException::genericException, -1);
  }
  if (!fileName || !*fileName) return fail(CFileException::badPath, -1);
  const UINT access = openFlags & 0x3;
  const UINT share = openFlags & 0x70;
  if (access == 0x3 || share > shareDenyNone) {
    ASSERT(!"CFile::Open: invalid access or share flags");
    return fail(CFileException::genericException, -1);
  }

#ifdef _WIN32
  DWORD desiredAccess = access == modeRead ? GENERIC_READ
                        : access == modeWrite ? GENERIC_WRITE
                                              : GENERIC_READ | GENERIC_WRITE;
  DWORD shareMode = 0;
  switch (share) {
    case shareDenyWrite: shareMode = FILE_SHARE_READ; break;
    case shareDenyRead: shareMode = FILE_SHARE_WRITE; break;
    case shareDenyNone: shareMode = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: shareMode = 0; break;  // shareCompat and shareExclusive
  }
  DWORD disposition = OPEN_EXISTING;
  if (openFlags & modeCreate) disposition = (openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
  SECURITY_ATTRIBUTES security = {};
  security.nLength = sizeof security;
  security.bInheritHandle = (openFlags & modeNoInherit) ? FALSE : TRUE;

  HANDLE handle = CreateFileA(fileName, desiredAccess, shareMode, &security, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    LONG osError = LastOsError();
    return fail(CauseFor(osError, fileName), osError);
  }
#else
  int flags = access == modeRead ? O_RDONLY : access == modeWrite ? O_WRONLY : O_RDWR;
  if (openFlags & modeCreate) flags |= O_CREAT | ((openFlags & modeNoTruncate) ? 0 : O_TRUNC);
  if (openFlags & modeNoInherit) flags |= O_CLOEXEC;
  const std::string native = filepath::ToNative(fileName);
  int fd;
  do {
    fd = open(native.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    LONG osError = LastOsError();
    return fail(CauseFor(osError, fileName), osError);
  }
  // Windows refuses to open a folder as a file; so does this build.
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    return fail(CFileException::accessDenied, EISDIR);
  }
  HANDLE handle = (HANDLE)(intptr_t)fd;
#endif

  m_hFile = handle;
  m_bCloseOnDelete = TRUE;
  m_strFileName = filepath::FullPath(fileName);
  return TRUE;
}

void CFile::ThrowLastError(const char* operation) const {
  LONG osError = LastOsError();
  ThrowFailure(operation, CauseFor(osError, nullptr), osError, m_strFileName);
}

void CFile::RequireOpen(const char* operation) const {
  if (m_hFile == hFileNull) ThrowFailure(operation, CFileException::invalidFile, -1, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count) {
  RequireOpen("Read");
  if (count == 0) return 0;
  if (!buffer) {
    ASSERT(buffer != nullptr);
    return 0;
  }
  BYTE* out = static_cast<BYTE*>(buffer);
  UINT total = 0;
  // A read may deliver less than asked before the end; only no bytes at all
  // means the end of the file.
  while (total < count) {
#ifdef _WIN32
    DWORD got = 0;
    if (!ReadFile(m_hFile, out + total, count - total, &got, nullptr)) ThrowLastError("Read");
#else
    ssize_t got = read(Descriptor(m_hFile), out + total, count - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowLastError("Read");
    }
#endif
    if (got == 0) break;
    total += (UINT)got;
  }
  return total;
}

void CFile::Write(const void* buffer, UINT count) {
  RequireOpen("Write");
  if (count == 0) return;
  if (!buffer) {
    ASSERT(buffer != nullptr);
    ThrowFailure("Write", CFileException::genericException, -1, m_strFileName);
  }
  const BYTE* in = static_cast<const BYTE*>(buffer);
  UINT total = 0;
  while (total < count) {
#ifdef _WIN32
    DWORD put = 0;
    if (!WriteFile(m_hFile, in + total, count - total, &put, nullptr)) ThrowLastError("Write");
#else
    ssize_t put = write(Descriptor(m_hFile), in + total, count - total);
    if (put < 0) {
      if (errno == EINTR) continue;
      ThrowLastError("Write");
    }
#endif
    // A write that makes no progress is a full disk.
    if (put == 0) ThrowFailure("Write", CFileException::diskFull, -1, m_strFileName);
    total += (UINT)put;
  }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  RequireOpen("Seek");
  if (from > end) {
    ASSERT(from <= end);
    ThrowFailure("Seek", CFileException::badSeek, -1, m_strFileName);
  }
#ifdef _WIN32
  LARGE_INTEGER distance, position;
  distance.QuadPart = offset;
  if (!SetFilePointerEx(m_hFile, distance, &position, from)) ThrowLastError("Seek");
  return (ULONGLONG)position.QuadPart;
#else
  static_assert(sizeof(off_t) == 8, "file positions must be 64-bit");
  const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
  off_t position = lseek(Descriptor(m_hFile), (off_t)offset, whence);
  if (position < 0) {
    LONG osError = LastOsError();
    // A target before the start is EINVAL here and a bad seek on Windows.
    ThrowFailure("Seek", osError == EINVAL ? CFileException::badSeek : CauseFor(osError, nullptr), osError,
                 m_strFileName);
  }
  return (ULONGLONG)position;
#endif
}

ULONGLONG CFile::GetPosition() const {
  RequireOpen("GetPosition");
#ifdef _WIN32
  LARGE_INTEGER distance, position;
  distance.QuadPart = 0;
  if (!SetFilePointerEx(m_hFile, distance, &position, FILE_CURRENT)) ThrowLastError("GetPosition");
  return (ULONGLONG)position.QuadPart;
#else
  off_t position = lseek(Descriptor(m_hFile), 0, SEEK_CUR);
  if (position < 0) ThrowLastError("GetPosition");
  return (ULONGLONG)position;
#endif
}

ULONGLONG CFile::GetLength() const {
  RequireOpen("GetLength");
#ifdef _WIN32
  LARGE_INTEGER size;
  if (!GetFileSizeEx(m_hFile, &size)) ThrowLastError("GetLength");
  return (ULONGLONG)size.QuadPart;
#else
  struct stat info;
  if (fstat(Descriptor(m_hFile), &info) != 0) ThrowLastError("GetLength");
  return (ULONGLONG)info.st_size;
#endif
}

void CFile::SetLength(ULONGLONG newLength) {
  RequireOpen("SetLength");
  if (newLength > (ULONGLONG)0x7FFFFFFFFFFFFFFFLL)
    ThrowFailure("SetLength", CFileException::badSeek, -1, m_strFileName);
  Seek((LONGLONG)newLength, begin);
#ifdef _WIN32
  if (!SetEndOfFile(m_hFile)) ThrowLastError("SetLength");
#else
  if (ftruncate(Descriptor(m_hFile), (off_t)newLength) != 0) ThrowLastError("SetLength");
#endif
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
#ifdef _WIN32
  if (!FlushFileBuffers(m_hFile)) ThrowLastError("Flush");
#else
  if (fsync(Descriptor(m_hFile)) != 0 && errno != EINVAL && errno != EROFS) ThrowLastError("Flush");
#endif
}

BOOL CFile::CloseHandleOnly() {
  if (m_hFile == hFileNull) return TRUE;
#ifdef _WIN32
  BOOL closed = CloseHandle(m_hFile);
#else
  // close is not retried after EINTR: the descriptor is released either way.
  BOOL closed = close(Descriptor(m_hFile)) == 0;
#endif
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  return closed;
}

void CFile::Close() {
  const CString name = m_strFileName;
  const BOOL closed = CloseHandleOnly();
  const LONG osError = LastOsError();
  m_strFileName.Empty();
  if (!closed) ThrowFailure("Close", CauseFor(osError, nullptr), osError, name);
}

void CFile::Abort() {
  CloseHandleOnly();
  m_strFileName.Empty();
}

CString CFile::GetFilePath() const { return m_strFileName; }
CString CFile::GetFileName() const { return filepath::NameOf(m_strFileName); }
CString CFile::GetFileTitle() const { return filepath::TitleOf(m_strFileName); }

void CFile::Remove(LPCTSTR fileName) {
  if (!fileName || !*fileName) ThrowFailure("Remove", CFileException::badPath, -1, fileName);
#ifdef _WIN32
  if (!DeleteFileA(fileName)) {
#else
  if (unlink(filepath::ToNative(fileName).c_str()) != 0) {
#endif
    LONG osError = LastOsError();
    ThrowFailure("Remove", CauseFor(osError, fileName), osError, fileName);
  }
}

void CFile::Rename(LPCTSTR oldName, LPCTSTR newName) {
  if (!oldName || !*oldName || !newName || !*newName)
    ThrowFailure("Rename", CFileException::badPath, -1, oldName);
#ifdef _WIN32
  if (!MoveFileA(oldName, newName)) {
    LONG osError = LastOsError();
    ThrowFailure("Rename", CauseFor(osError, oldName), osError, oldName);
  }
#else
  const std::string from = filepath::ToNative(oldName);
  const std::string to = filepath::ToNative(newName);
  struct stat existing;
  // rename would replace an existing file silently; MoveFile refuses.
  if (lstat(to.c_str(), &existing) == 0) ThrowFailure("Rename", CFileException::accessDenied, EEXIST, oldName);
  if (rename(from.c_str(), to.c_str()) != 0) {
    LONG osError = LastOsError();
    ThrowFailure("Rename", CauseFor(osError, oldName), osError, oldName);
  }
#endif
}
