#include "setup/setupargs.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "lib/foundation/ccfstrm.h"

namespace {

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

CSetupArgs::CSetupArgs() : m_cLanguage(0), m_cMode(0) { m_szPath[0] = '\0'; }

CSetupArgs::~CSetupArgs() = default;

char CSetupArgs::ParseCommandLine(const char* commandLine) {
  m_cLanguage = 0;
  m_cMode = 0;
  for (CString& s : m_strArg) s.Empty();

  const char* line = commandLine ? commandLine : "";
  const size_t length = strlen(line);
  // Every read below is of a position known to lie before the terminator;
  // a position at or past the end counts as absent.
  size_t pos = 0;
  while (pos < length && !IsAlnum(line[pos])) ++pos;     // start of the program path
  while (pos < length && line[pos] != '"') ++pos;        // its closing quote
  while (pos < length && !IsAlnum(line[pos]) && line[pos] != '_') ++pos;
  const size_t p = pos;

  bool absent = p >= length;
  if (!absent) m_cLanguage = line[p];
  absent = absent || p + 3 >= length;
  if (!absent) m_cMode = line[p + 3];

  // The first string's end is the closing quote, and the following strings
  // are placed relative to it.
  size_t end = 0;
  absent = absent || p + 6 >= length;
  if (!absent) {
    const char* start = line + p + 6;
    const char* quote = strchr(start, '"');
    if (quote) {
      m_strArg[0] = CString(start, static_cast<int>(quote - start));
      end = static_cast<size_t>(quote - line);
    } else {
      m_strArg[0] = start;
      absent = true;  // ran to the end: the rest are absent
    }
  }

  for (int i = 1; i < kStringCount && !absent; ++i) {
    if (end + 1 >= length) break;
    if (line[end + 1] == '$') {  // this string is absent; '$' takes its place
      end += 1;
      continue;
    }
    if (end + 2 >= length) break;
    const char* start = line + end + 2;
    const char* quote = strchr(start, '"');
    const char* stop = quote ? quote : line + length;
    m_strArg[i] = CString(start, static_cast<int>(stop - start));
    if (!quote) break;
    end = static_cast<size_t>(quote - line);
  }

  if (m_cMode == 0) m_cMode = '1';
  return m_cMode;
}

int CSetupArgs::MapLanguageCharacter(BOOL* languagePageFirst) {
  BOOL pageFirst = FALSE;
  if (m_cLanguage >= '3' && m_cLanguage <= '5') {
    pageFirst = TRUE;
    m_cLanguage = static_cast<char>(m_cLanguage - 3);
  }
  if (languagePageFirst) *languagePageFirst = pageFirst;
  if (m_cLanguage == '2') return 2;
  if (m_cLanguage == '1') return 1;
  m_cLanguage = '0';
  return 0;
}

const char* CSetupArgs::FormatPath(const char* format, const char* name, int number) {
  // The base folder comes from the shared buffer; copy it out before
  // formatting, since the buffer may change under a later MakeFullPath.
  char folder[MAX_PATH];
  snprintf(folder, sizeof folder, "%s", MakeFullPath(""));
  // Without a base folder (reported where it was lost) a data file would be
  // looked for in the current folder.
  if (!folder[0]) {
    m_szPath[0] = '\0';
    return m_szPath;
  }
  const int written = name ? snprintf(m_szPath, sizeof m_szPath, format, folder, name)
                           : snprintf(m_szPath, sizeof m_szPath, format, folder, number);
  if (written < 0 || written >= static_cast<int>(sizeof m_szPath)) {
    REPORT_ERROR("Setup Error : Data file path too long\nFolder : %s", folder);
    m_szPath[0] = '\0';
  }
  return m_szPath;
}

const char* CSetupArgs::GetDataFilePath(int fileNumber) {
  return FormatPath("%sEr%05d.cdf", nullptr, fileNumber);
}

const char* CSetupArgs::GetPath(const char* relativeName) {
  return FormatPath("%s%s", relativeName ? relativeName : "", 0);
}

const char* CSetupArgs::GetBaseFolder() { return MakeFullPath(""); }

const char* CSetupArgs::GetUtilityInfPath() { return MakeFullPath("Utility\\Utility.inf"); }

const char* CSetupArgs::GetUtilityFolder() { return MakeFullPath("Utility\\"); }

#ifdef _WIN32
char CSetupArgs::ParseCommandLine() { return ParseCommandLine(GetCommandLineA()); }

void CSetupArgs::SetModuleFolder() {
  // The whole path, however long: a folder that the base folder cannot hold
  // must be refused there, not cut here into a name of another folder.
  std::vector<char> path(32768, '\0');
  const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) {
    REPORT_ERROR("Setup Error : Program path not available\nLength : %lu",
                 static_cast<unsigned long>(length));
    return;
  }
  char* lastBackslash = strrchr(path.data(), '\\');
  if (lastBackslash) *lastBackslash = '\0';
  SetBaseFolder(path.data());
}
#endif
