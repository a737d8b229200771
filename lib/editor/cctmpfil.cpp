/*
 * Hands out scratch files from one folder and uses them to move a block of text into a larger one.
 * NewName creates a file and records its name in a list; Remove deletes a file and drops its name,
 * and the destructor deletes what the list still holds. MoveBlockThroughScratch runs the whole
 * cycle on the manager in g_pTempFiles: it takes a name, writes the text, reads it back, compares
 * it and removes the file.
 */
#include "lib/editor/cctmpfil.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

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
  // GetTempPathA returns the needed size when the buffer is too small, so a length of size or more
  // means failure.
  return length > 0 && length < (DWORD)size;
#else
  const char* base = std::getenv("TMPDIR");
  if (!base || !*base) base = "/tmp";
  int written = std::snprintf(folder, (size_t)size, "%s", base);
  // snprintf returns the uncut length, so a folder that was truncated to fit is refused here.
  return written > 0 && written < size;
#endif
}

}  // namespace

CString CCTempFiles::WithTrailingBackslash(const char* folder) {
  CString copy(folder ? folder : "");
  // The empty test comes first because an empty string has no last character to index. A null or
  // empty folder becomes a lone backslash.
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
  // The name is built in a local buffer, so a failure leaves the name last returned from m_szName
  // intact.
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

bool CCTempFiles::Remove(const char* name) {
  if (!name) return false;
  for (size_t i = 0; i < m_aNames.size(); ++i) {
    if (m_aNames[i] != name) continue;
    const bool removed = std::remove(filepath::ToNative(name).c_str()) == 0;
    // A file that could not be deleted stays in the list, and the destructor tries it once more.
    if (removed) m_aNames.erase(m_aNames.begin() + (std::ptrdiff_t)i);
    return removed;
  }
  return false;
}

char* MoveBlockThroughScratch(const char* text, int length, int capacity) {
  if (!g_pTempFiles) {
    REPORT_ERROR("Editor Error : No temporary-file manager is installed");
    return nullptr;
  }
  if (length < 0 || capacity < length) {
    REPORT_ERROR("Editor Error : A text of %d bytes does not fit %d bytes", length, capacity);
    return nullptr;
  }
  const char* made = g_pTempFiles->NewName();
  if (!made) return nullptr;
  // A copy is needed because the returned pointer is the manager's own buffer, which a later
  // NewName overwrites.
  const CString scratch(made);
  const std::string native = filepath::ToNative(scratch);
  bool written = false;
  if (FILE* file = std::fopen(native.c_str(), "wb")) {
    written = std::fwrite(text, 1, (size_t)length, file) == (size_t)length;
    // fclose stands first so that it runs even after a short write; its result counts because
    // buffered bytes may fail only then.
    written = std::fclose(file) == 0 && written;
  }
  char* block = nullptr;
  // With length 5 and capacity 8, the last three bytes of the block stay uninitialised.
  if (written) block = new (std::nothrow) char[(size_t)capacity > 0 ? (size_t)capacity : 1];
  bool complete = false;
  if (block) {
    if (FILE* file = std::fopen(native.c_str(), "rb")) {
      // The extra fgetc must hit the end, so a file longer than the text fails too.
      complete = std::fread(block, 1, (size_t)length, file) == (size_t)length && std::fgetc(file) == EOF;
      std::fclose(file);
    }
    // The old block is freed by the caller on the strength of this copy, so
    // it must be the whole text.
    complete = complete && std::memcmp(block, text, (size_t)length) == 0;
  }
  g_pTempFiles->Remove(scratch);
  if (!complete) {
    REPORT_ERROR("Editor Error : The text cannot be moved through a scratch file\nFile name : %s\nBytes : %d",
                 (const char*)scratch, length);
    delete[] block;
    return nullptr;
  }
  return block;
}
