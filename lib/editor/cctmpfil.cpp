#include "lib/editor/cctmpfil.h"

#include <cstdio>
#include <cstring>

#include "platform/portable/diag.h"
#include "platform/portable/filepath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#endif

CCTempFiles* g_pTempFiles = nullptr;

namespace {

// The platform's temporary folder into a buffer of size bytes.
bool QueryTempFolder(char* folder, int size) {
#ifdef _WIN32
  DWORD length = GetTempPathA((DWORD)size, folder);
  return length > 0 && length < (DWORD)size;
#else
  const char* base = std::getenv("TMPDIR");
  if (!base || !*base) base = "/tmp";
  int written = std::snprintf(folder, (size_t)size, "%s", base);
  return written > 0 && written < size;
#endif
}

// Creates a new empty file with a unique name in folder (which ends with a
// backslash) and writes its name into name (CCTempFiles::NAME_SIZE bytes).
bool CreateUniqueFile(const char* folder, const char* prefix, char* name) {
#ifdef _WIN32
  return GetTempFileNameA(folder, prefix, 0, name) != 0;
#else
  // The same shape as the Windows names: up to three letters of the prefix,
  // four hexadecimal digits, ".TMP"; created exclusively, so that a name in
  // use by anybody else is never handed out.
  static unsigned counter = ((unsigned)getpid() ^ (unsigned)std::time(nullptr)) & 0xFFFF;
  char shortPrefix[4] = "";
  std::snprintf(shortPrefix, sizeof shortPrefix, "%s", prefix ? prefix : "");
  for (int attempt = 0; attempt < 0xFFFF; ++attempt) {
    counter = (counter + 1) & 0xFFFF;
    if (counter == 0) continue;
    int length = std::snprintf(name, CCTempFiles::NAME_SIZE, "%s%s%04X.TMP", folder, shortPrefix, counter);
    if (length < 0 || length >= CCTempFiles::NAME_SIZE) return false;
    int fd = open(filepath::ToNative(name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      close(fd);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
#endif
}

}  // namespace

CString CCTempFiles::WithTrailingBackslash(const char* folder) {
  CString copy(folder ? folder : "");
  if (copy.IsEmpty() || (copy[copy.GetLength() - 1] != '\\' && copy[copy.GetLength() - 1] != '/'))
    copy += '\\';
  return copy;
}

CCTempFiles::CCTempFiles(const char* prefix) : m_strPrefix(prefix ? prefix : "") {
  char folder[NAME_SIZE] = "";
  if (!QueryTempFolder(folder, (int)sizeof folder)) {
    // A programming error of the set-up; the manager then has no folder and
    // refuses to make names.
    ASSERT(!"the platform reported no temporary folder");
    return;
  }
  m_strFolder = WithTrailingBackslash(folder);
}

CCTempFiles::CCTempFiles(const char* folder, const char* prefix)
    : m_strFolder(WithTrailingBackslash(folder)), m_strPrefix(prefix ? prefix : "") {}

CCTempFiles::~CCTempFiles() {
  for (const CString& name : m_aNames) std::remove(filepath::ToNative(name).c_str());
}

char* CCTempFiles::NewName() {
  char name[NAME_SIZE] = "";
  if (m_strFolder.IsEmpty() || !CreateUniqueFile(m_strFolder, m_strPrefix, name)) {
    REPORT_ERROR("Temporary File Error : A temporary file cannot be made\nFolder : %s",
                 (const char*)m_strFolder);
    return nullptr;
  }
  std::memcpy(m_szName, name, sizeof m_szName);
  m_szName[NAME_SIZE - 1] = '\0';
  m_aNames.push_back(CString(m_szName));
  return m_szName;
}

int CCTempFiles::RemoveAll() {
  int length = std::snprintf(m_szName, sizeof m_szName, "%s*.*", (const char*)m_strFolder);
  if (length < 0 || length >= (int)sizeof m_szName) return -1;
  return std::remove(filepath::ToNative(m_szName).c_str()) == 0 ? 0 : -1;
}
