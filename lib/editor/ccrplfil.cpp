#include "lib/editor/ccrplfil.h"

#include "lib/editor/cctmpfil.h"
#include "platform/portable/diag.h"
#include "platform/portable/filepath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

namespace {

// The prefix of the scratch files beside a document being saved.
const char kScratchPrefix[] = "eds";

enum TargetKind { TARGET_MISSING, TARGET_WRITABLE, TARGET_READ_ONLY, TARGET_FOLDER };

TargetKind KindOf(const char* path) {
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return TARGET_MISSING;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return TARGET_FOLDER;
  return (attributes & FILE_ATTRIBUTE_READONLY) ? TARGET_READ_ONLY : TARGET_WRITABLE;
#else
  struct stat info;
  if (stat(filepath::ToNative(path).c_str(), &info) != 0) return TARGET_MISSING;
  if (S_ISDIR(info.st_mode)) return TARGET_FOLDER;
  // The file's own marks decide, as the read-only attribute does on Windows:
  // a user who may write anyway (the superuser) is still refused.
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? TARGET_WRITABLE : TARGET_READ_ONLY;
#endif
}

}  // namespace

CCReplacementFile::CCReplacementFile(const char* target) : m_strTarget(target ? target : "") {}

CCReplacementFile::~CCReplacementFile() = default;

bool CCReplacementFile::Create() {
  if (m_strTarget.IsEmpty()) {
    REPORT_ERROR("Editor Buffer Error : No file name to save to");
    return false;
  }
  switch (KindOf(m_strTarget)) {
    case TARGET_READ_ONLY:
      REPORT_ERROR("Editor Buffer Error : The file is read-only\nFile name : %s", (const char*)m_strTarget);
      return false;
    case TARGET_FOLDER:
      REPORT_ERROR("Editor Buffer Error : The name is a folder's\nFile name : %s", (const char*)m_strTarget);
      return false;
    default:
      break;
  }
  // Beside the target, so that putting it in place is a rename within one
  // folder, which the system does in one step.
  const CString full = filepath::FullPath(m_strTarget);
  const CString folder = full.Left(filepath::NameStart(full));
  m_pScratchFiles.reset(new CCTempFiles(folder.IsEmpty() ? "." : (const char*)folder, kScratchPrefix));
  const char* name = m_pScratchFiles->NewName();
  if (!name) {
    REPORT_ERROR("Editor Buffer Error : The new version cannot be written beside the file\nFile name : %s",
                 (const char*)m_strTarget);
    return false;
  }
  m_strScratch = name;
  return true;
}

bool CCReplacementFile::Commit() {
  if (m_strScratch.IsEmpty() || m_bCommitted) {
    ASSERT(!"CCReplacementFile::Commit without a scratch file");
    return false;
  }
#ifdef _WIN32
  if (!MoveFileExA(m_strScratch, m_strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    REPORT_ERROR("Editor Buffer Error : The file cannot be replaced (system error %lu)\nFile name : %s",
                 (unsigned long)GetLastError(), (const char*)m_strTarget);
    return false;
  }
#else
  if (std::rename(filepath::ToNative(m_strScratch).c_str(), filepath::ToNative(m_strTarget).c_str()) != 0) {
    REPORT_ERROR("Editor Buffer Error : The file cannot be replaced (%s)\nFile name : %s", std::strerror(errno),
                 (const char*)m_strTarget);
    return false;
  }
#endif
  m_bCommitted = true;
  return true;
}
