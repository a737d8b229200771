#include "lib/editor/cctmpfil.h"

#include <cstdio>
#include <cstring>

#include "platform/portable/diag.h"
#include "platform/portable/filepath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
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
  if (m_strFolder.IsEmpty() || !filepath::CreateUniqueFile(m_strFolder, m_strPrefix, name, (int)sizeof name)) {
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
