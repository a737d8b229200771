#include "lib/foundation/ccfstrm.h"

#include <cstring>
#include <string>

#include "platform/core.h"
#include "platform/portable/diag.h"

namespace {

// The platform's path limit, terminator included.
const size_t kBaseFolderBufferSize = MAX_PATH;

// The base folder with its trailing backslash, followed by the name of the
// last MakeFullPath; empty until the application sets it.
char g_szBaseFolder[kBaseFolderBufferSize] = "";
WORD g_nBaseFolderLength = 0;
// Whether the buffer holds a folder. Without one a name is not resolved at
// all: joined to nothing it would name a file of whatever the current folder
// is, and data would be read from there.
bool g_bBaseFolderSet = false;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where a program's folder ends: after its last backslash or slash.
bool IsFolderSeparator(char c) { return c == '\\' || c == '/'; }

// One command-line token: quoted (up to the closing quote) or bare (up to
// the next blank). Returns the position after it.
const char* ReadToken(const char* p, std::string& token) {
  const char* begin;
  const char* end;
  if (*p == '"') {
    begin = ++p;
    while (*p && *p != '"') ++p;
    end = p;
    if (*p) ++p;
  } else {
    begin = p;
    while (*p && !IsBlank(*p)) ++p;
    end = p;
  }
  token.assign(begin, end);
  return p;
}

}  // namespace

CCFileStream::CCFileStream(LPCTSTR fileName, int mode) : m_bOpen(1) {
  mode &= 0xFF;
  const int access = mode & kAccessMask;
  // Invalid access fails before anything touches the file system.
  if (access == 0) {
    m_bOpen = 0;
    return;
  }
  ASSERT(fileName != nullptr);
  if (!fileName) {
    m_bOpen = 0;
    return;
  }
  const char* path = (mode & kNameUnchanged) ? fileName : MakeFullPath(fileName);
  if (!*path) {  // a relative name that did not fit beside the base folder
    m_bOpen = 0;
    return;
  }

  UINT flags;
  if (access == kRead) {
    flags = CFile::modeRead | CFile::shareDenyNone;
  } else {
    // Writers get the file to themselves.
    flags = access == kWrite ? CFile::modeWrite : CFile::modeReadWrite;
    flags |= (mode & kKeepContents) ? CFile::modeNoTruncate : CFile::modeCreate;
  }

  try {
    m_pFile = std::make_unique<CFile>(path, flags);
  } catch (const CFileException&) {
    // Callers ask IsFailed and give up; a missing or locked file is not a
    // fault of the library.
    m_pFile.reset();
    m_bOpen = 0;
  }
}

CCFileStream::~CCFileStream() = default;

bool CCFileStream::CheckOpen(const char* operation) const {
  ASSERT(m_bOpen && m_pFile);
  if (m_bOpen && m_pFile) return true;
  REPORT_ERROR("File Error : Stream is not open\nOperation : %s", operation);
  return false;
}

ULONGLONG CCFileStream::Seek(LONG offset, int origin) {
  if (!CheckOpen("Seek")) return 0;
  ASSERT(origin >= 0 && origin <= 2);
  UINT from;
  switch (origin) {
    case 0: from = CFile::begin; break;
    case 1: from = CFile::current; break;
    case 2: from = CFile::end; break;
    default: return m_pFile->GetPosition();  // a bad origin moves nothing
  }
  return m_pFile->Seek(offset, from);
}

ULONGLONG CCFileStream::GetLength() const {
  if (!CheckOpen("GetLength")) return 0;
  return m_pFile->GetLength();
}

ULONGLONG CCFileStream::GetPosition() const {
  if (!CheckOpen("GetPosition")) return 0;
  return m_pFile->GetPosition();
}

UINT CCFileStream::Read(void* buffer, UINT count) {
  if (!CheckOpen("Read")) return 0;
  return m_pFile->Read(buffer, count);
}

void CCFileStream::Write(const void* buffer, UINT count) {
  if (!CheckOpen("Write")) return;
  m_pFile->Write(buffer, count);
}

void SetBaseFolder(LPCTSTR folder) {
  ASSERT(folder != nullptr);
  if (!folder) return;
  const size_t length = strlen(folder);
  const bool needsBackslash = length == 0 || folder[length - 1] != '\\';
  const size_t newLength = length + (needsBackslash ? 1 : 0);
  if (newLength >= kBaseFolderBufferSize) {
    REPORT_ERROR("File Error : Base folder too long; data paths stay unresolved\nFolder : %s", folder);
    // The folder the application meant cannot be used; an older one would
    // be the wrong folder just as well.
    g_szBaseFolder[0] = '\0';
    g_nBaseFolderLength = 0;
    g_bBaseFolderSet = false;
    return;
  }
  memmove(g_szBaseFolder, folder, length);  // the folder may come from the buffer itself
  if (needsBackslash) g_szBaseFolder[length] = '\\';
  g_szBaseFolder[newLength] = '\0';
  g_nBaseFolderLength = static_cast<WORD>(newLength);
  g_bBaseFolderSet = true;
}

LPCTSTR MakeFullPath(LPCTSTR name) {
  if (!name) name = "";
  if (!g_bBaseFolderSet) {
    REPORT_ERROR("File Error : No base folder is set\nName : %s", name);
    return "";
  }
  const size_t length = strlen(name);
  if (g_nBaseFolderLength + length >= kBaseFolderBufferSize) {
    REPORT_ERROR("File Error : Path too long\nPath : %.*s%s", static_cast<int>(g_nBaseFolderLength), g_szBaseFolder,
                 name);
    // The buffer keeps the base folder alone; the caller gets a name that no
    // open accepts instead of a cut one that might name another file.
    g_szBaseFolder[g_nBaseFolderLength] = '\0';
    return "";
  }
  memmove(g_szBaseFolder + g_nBaseFolderLength, name, length);
  g_szBaseFolder[g_nBaseFolderLength + length] = '\0';
  return g_szBaseFolder;
}

void InitBaseFolderFromCommandLine(LPCTSTR commandLine) {
  ASSERT(commandLine != nullptr);
  if (!commandLine) return;

  const char* p = commandLine;
  while (IsBlank(*p)) ++p;
  std::string programPath;
  p = ReadToken(p, programPath);

  // The folder is everything up to the last separator of the path, so that
  // file names with blanks or hyphens do not end up in it. A bare program
  // name was found in the current folder.
  size_t folderLength = programPath.size();
  while (folderLength > 0 && !IsFolderSeparator(programPath[folderLength - 1])) --folderLength;
  const std::string programFolder = folderLength > 0 ? programPath.substr(0, folderLength) : std::string(".\\");
  SetBaseFolder(programFolder.c_str());

  while (IsBlank(*p)) ++p;
  if (!*p) return;
  std::string argument;
  ReadToken(p, argument);
  if (!argument.empty()) SetBaseFolder(argument.c_str());
}

#ifdef _WIN32
void InitBaseFolderFromCommandLine() { InitBaseFolderFromCommandLine(GetCommandLineA()); }
#endif
