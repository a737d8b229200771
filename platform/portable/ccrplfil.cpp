#include "platform/portable/ccrplfil.h"

#include <cerrno>
#include <cstring>

#include "platform/portable/diag.h"
#include "platform/portable/filepath.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The prefix of the scratch files beside a file being replaced.
const char kScratchPrefix[] = "rpl";

// Room for a scratch file's full name.
const int kScratchNameSize = 4096;

enum TargetKind { TARGET_MISSING, TARGET_WRITABLE, TARGET_READ_ONLY, TARGET_FOLDER, TARGET_NOT_A_FILE };

#ifdef _WIN32

// Devices (NUL, CON, COM1, \\.\...) and pipes answer an open for no access;
// only a file on a disk can be replaced by a rename.
bool IsDiskFile(const char* path) {
  HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;
  const DWORD type = GetFileType(file);
  CloseHandle(file);
  return type == FILE_TYPE_DISK;
}

TargetKind KindOf(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return IsDiskFile(path) ? TARGET_MISSING : TARGET_NOT_A_FILE;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return TARGET_FOLDER;
  if (!IsDiskFile(path)) return TARGET_NOT_A_FILE;
  return (attributes & FILE_ATTRIBUTE_READONLY) ? TARGET_READ_ONLY : TARGET_WRITABLE;
}

CString SystemError() {
  CString text;
  text.Format("system error %lu", (unsigned long)GetLastError());
  return text;
}

// The file's blocks on the disk before its name moves over the old one.
bool SyncToDisk(FILE* stream) { return _commit(_fileno(stream)) == 0; }

#else

TargetKind KindOf(const char* path) {
  struct stat info;
  if (stat(filepath::ToNative(path).c_str(), &info) != 0) return TARGET_MISSING;
  if (S_ISDIR(info.st_mode)) return TARGET_FOLDER;
  if (!S_ISREG(info.st_mode)) return TARGET_NOT_A_FILE;
  // The file's own marks decide, as the read-only attribute does on Windows:
  // a user who may write anyway (the superuser) is still refused.
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? TARGET_WRITABLE : TARGET_READ_ONLY;
}

CString SystemError() { return CString(std::strerror(errno)); }

bool SyncToDisk(FILE* stream) {
  return fsync(fileno(stream)) == 0 || errno == EINVAL || errno == EROFS;
}

// The new version gets the old one's permissions, or those a new file would
// get; the scratch file was made private.
void TakeOverPermissions(const char* target, const char* scratch) {
  struct stat info;
  mode_t mode;
  if (stat(filepath::ToNative(target).c_str(), &info) == 0) {
    mode = info.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  chmod(filepath::ToNative(scratch).c_str(), mode);
}

#endif

}  // namespace

CCReplacementFile::CCReplacementFile(const char* target) : m_strTarget(target ? target : "") {
  if (m_strTarget.IsEmpty()) return;
  // A link is replaced by the file it leads to: renaming over the link
  // itself would put a plain file in its place and leave that file as it
  // was.
  const CCWriteTarget reached(m_strTarget);
  m_strTarget = reached.GetName();
  m_nReached = reached.GetKind();
  m_strReachedCause = reached.GetCause();
}

CCReplacementFile::~CCReplacementFile() {
  if (m_pStream) std::fclose(m_pStream);
  if (!m_bCommitted) RemoveScratch();
}

bool CCReplacementFile::Create() {
  if (m_bCreated) return true;
  if (m_strTarget.IsEmpty()) {
    REPORT_ERROR("File Error : No file name to write to");
    return false;
  }
  if (m_nReached == CCWriteTarget::LEADS_NOWHERE) {
    REPORT_ERROR("File Error : The name leads to no file: its links go round in a loop or are more than the "
                 "system follows\nFile name : %s",
                 (const char*)m_strTarget);
    return false;
  }
  if (m_nReached == CCWriteTarget::CANNOT_BE_WRITTEN) {
    REPORT_ERROR("File Error : The file the name leads to cannot be written (%s)\nFile name : %s",
                 (const char*)m_strReachedCause, (const char*)m_strTarget);
    return false;
  }
  switch (KindOf(m_strTarget)) {
    case TARGET_READ_ONLY:
      REPORT_ERROR("File Error : The file is read-only\nFile name : %s", (const char*)m_strTarget);
      return false;
    case TARGET_FOLDER:
      REPORT_ERROR("File Error : The name is a folder's\nFile name : %s", (const char*)m_strTarget);
      return false;
    case TARGET_NOT_A_FILE:
      m_strScratch = m_strTarget;
      m_bInPlace = true;
      m_bCreated = true;
      return true;
    default:
      break;
  }
  // Beside the target, so that putting it in place is a rename within one
  // folder, which the system does in one step.
  const CString full = filepath::FullPath(m_strTarget);
  CString folder = full.Left(filepath::NameStart(full));
  if (folder.IsEmpty()) folder = ".\\";
  char name[kScratchNameSize];
  if (!filepath::CreateUniqueFile(folder, kScratchPrefix, name, (int)sizeof name)) {
    REPORT_ERROR("File Error : The new version cannot be written beside the file (%s)\nFile name : %s",
                 (const char*)SystemError(), (const char*)m_strTarget);
    return false;
  }
  m_strScratch = name;
  m_bScratchMade = true;
#ifndef _WIN32
  TakeOverPermissions(m_strTarget, m_strScratch);
#endif
  m_bCreated = true;
  return true;
}

FILE* CCReplacementFile::Open(const char* mode) {
  if (m_bCommitted) {
    ASSERT(!"CCReplacementFile::Open after Commit");
    return nullptr;
  }
  if (!Create()) return nullptr;
  if (m_pStream && !CloseStream()) return nullptr;
  m_pStream = std::fopen(filepath::ToNative(m_strScratch).c_str(), mode ? mode : "wb");
  if (!m_pStream) {
    REPORT_ERROR("File Error : The new version cannot be opened (%s)\nFile name : %s", (const char*)SystemError(),
                 (const char*)m_strTarget);
    m_bFailed = true;
    return nullptr;
  }
  return m_pStream;
}

bool CCReplacementFile::Write(const void* data, size_t count) {
  if (!m_pStream) {
    ASSERT(!"CCReplacementFile::Write without an open stream");
    return false;
  }
  if (count == 0) return true;
  if (std::fwrite(data, 1, count, m_pStream) == count) return true;
  if (!m_bFailed)
    REPORT_ERROR("File Error : The file cannot be written (%s)\nFile name : %s", (const char*)SystemError(),
                 (const char*)m_strTarget);
  m_bFailed = true;
  return false;
}

bool CCReplacementFile::CloseStream() {
  if (!m_pStream) return !m_bFailed;
  FILE* stream = m_pStream;
  m_pStream = nullptr;
  // The last buffer goes to the file only here: a disk that fills up under
  // it fails this flush, not any write before it.
  bool whole = std::fflush(stream) == 0 && !std::ferror(stream);
  if (whole && !m_bInPlace) whole = SyncToDisk(stream);
  const CString cause = whole ? CString() : SystemError();
  if (std::fclose(stream) != 0 && whole) whole = false;
  if (!whole) {
    if (!m_bFailed)
      REPORT_ERROR("File Error : The file cannot be written (%s)\nFile name : %s",
                   cause.IsEmpty() ? (const char*)SystemError() : (const char*)cause, (const char*)m_strTarget);
    m_bFailed = true;
  }
  return whole;
}

bool CCReplacementFile::Commit() {
  if (!m_bCreated || m_bCommitted) {
    ASSERT(!"CCReplacementFile::Commit without a new version");
    return false;
  }
  if (!CloseStream() || m_bFailed) {
    RemoveScratch();
    return false;
  }
  if (!m_bInPlace && !ReplaceTarget()) {
    RemoveScratch();
    return false;
  }
  m_bCommitted = true;
  return true;
}

bool CCReplacementFile::ReplaceTarget() {
#ifdef _WIN32
  if (!MoveFileExA(m_strScratch, m_strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
#else
  if (std::rename(filepath::ToNative(m_strScratch).c_str(), filepath::ToNative(m_strTarget).c_str()) != 0) {
#endif
    REPORT_ERROR("File Error : The file cannot be replaced (%s)\nFile name : %s", (const char*)SystemError(),
                 (const char*)m_strTarget);
    return false;
  }
  m_bScratchMade = false;  // it is the target now
  return true;
}

void CCReplacementFile::RemoveScratch() {
  if (!m_bScratchMade) return;
  std::remove(filepath::ToNative(m_strScratch).c_str());
  m_bScratchMade = false;
}
