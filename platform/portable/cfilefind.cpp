/*
 * Lists the entries of one folder that match a name or mask, reading one entry ahead of the
 * caller. FindFile puts the first match in m_next; each FindNextFile moves it to m_current and
 * fetches the one after. FindNextFile must therefore run once before the getters, which read
 * m_current. On Windows the system's search handle supplies the entries, while elsewhere FindFile
 * reads the whole folder into m_pending, already matched and sorted.
 */
#include "platform/portable/cfilefind.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/portable/diag.h"
#include "platform/portable/filepath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace {

#ifndef _WIN32
// Bytes outside A to Z pass unchanged, so accented letters match only in the same case, whatever
// the locale.
char FoldAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? (char)(ch - 'A' + 'a') : ch; }

// '*' matches any run of characters and '?' exactly one. After a mismatch,
// matching resumes at the last '*' with one more character swallowed by it;
// with only these two wildcards, earlier stars never need to be revisited, so
// the match takes linear space and no recursion.
bool WildcardMatch(const char* pattern, const char* name) {
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name) {
    // Tested before the literal comparison, because a file name on these systems may itself
    // contain '*'.
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' || (*pattern && FoldAscii(*pattern) == FoldAscii(*name))) {
      ++pattern;
      ++name;
    } else if (starPattern) {
      // For "a*bc" and "abbc" the star first takes nothing, and "bc" fails at the second b. The
      // star then takes one b, and "bc" matches the rest.
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  // The name is used up, so only stars may have been left: "ab*" takes "ab", "ab?" does not.
  return *pattern == '\0';
}

// Windows lets a final ".*" match a name with no extension at all, so "*.*"
// finds every file and "readme.*" finds "readme".
bool MaskMatches(const std::string& mask, const char* name) {
  if (WildcardMatch(mask.c_str(), name)) return true;
  // The test for a dot in the name keeps "a.b.*" from finding "a.b", which the shortened mask
  // would match.
  if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 && !std::strchr(name, '.'))
    return WildcardMatch(mask.substr(0, mask.size() - 2).c_str(), name);
  return false;
}

bool IsDotsName(const CString& name) { return name == "." || name == ".."; }

// "." and ".." first, then ASCII case-insensitive order, then byte order.
bool ListedBefore(const CString& a, const CString& b) {
  if (IsDotsName(a) != IsDotsName(b)) return IsDotsName(a);
  int folded = a.CompareNoCase(b);
  // Names such as "README" and "readme" can stand in one folder; byte order settles such ties, so
  // the listing does not depend on the order readdir gives.
  return folded != 0 ? folded < 0 : a.Compare(b) < 0;
}
#endif

}  // namespace

#ifdef _WIN32
CFileFind::CFileFind() : m_find(INVALID_HANDLE_VALUE) {}
#else
CFileFind::CFileFind() = default;
#endif

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close() {
#ifdef _WIN32
  if (m_find != INVALID_HANDLE_VALUE) FindClose(m_find);
  // Reset at once, so that a second Close, such as the destructor's, does not free the handle
  // again.
  m_find = INVALID_HANDLE_VALUE;
#else
  m_pending.clear();
#endif
  m_hasCurrent = m_hasNext = false;
  m_current = Entry();
  m_next = Entry();
  m_root.Empty();
}

BOOL CFileFind::FindFile(LPCTSTR name, DWORD) {
  Close();
  if (!name || !*name) name = "*.*";

  CString full = filepath::FullPath(name);
  // GetFilePath joins this to an entry's name with nothing between, so it has to keep its closing
  // separator.
  m_root = full.Left(filepath::NameStart(full));

#ifdef _WIN32
  WIN32_FIND_DATAA data;
  m_find = FindFirstFileA(name, &data);
  if (m_find == INVALID_HANDLE_VALUE) {
    m_root.Empty();
    return FALSE;
  }
  m_next.name = data.cFileName;
  // The size comes in two 32-bit halves. The high one is widened before the shift, or its bits
  // would be lost: high 1 and low 5 give 4294967301.
  m_next.length = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
  m_next.directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  m_next.hidden = (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
  m_next.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  m_hasNext = true;
  return TRUE;
#else
  const std::string native = filepath::ToNative(name);
  const size_t slash = native.rfind('/');
  const std::string mask = slash == std::string::npos ? native : native.substr(slash + 1);
  // The slash stays with the folder, so that "/x" opens "/" and not an empty name.
  std::string folder = slash == std::string::npos ? std::string(".") : native.substr(0, slash + 1);
  if (mask.empty()) {
    m_root.Empty();
    return FALSE;
  }

  DIR* directory = opendir(folder.c_str());
  if (!directory) {
    m_root.Empty();
    return FALSE;
  }
  if (folder.back() != '/') folder += '/';
  while (dirent* item = readdir(directory)) {
    // A name without wildcards takes this way too, so it also finds files that differ from it in
    // ASCII case.
    if (!MaskMatches(mask, item->d_name)) continue;
    Entry entry;
    entry.name = item->d_name;
    struct stat info;
    const std::string path = folder + item->d_name;
    // A link is described by what it points to; a broken one by itself.
    if (stat(path.c_str(), &info) == 0 || lstat(path.c_str(), &info) == 0) {
      entry.directory = S_ISDIR(info.st_mode);
      entry.length = entry.directory ? 0 : (ULONGLONG)info.st_size;
      // Read-only means that nobody has a write bit: mode 0444 counts, 0644 does not, even if this
      // user may not write the file.
      entry.readOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    }
    entry.hidden = item->d_name[0] == '.' && !IsDotsName(entry.name);
    m_pending.push_back(entry);
  }
  closedir(directory);

  // The arguments are swapped to sort backwards, since FetchNext takes entries from the end of the
  // vector, where removal moves no others.
  std::sort(m_pending.begin(), m_pending.end(),
            [](const Entry& a, const Entry& b) { return ListedBefore(b.name, a.name); });
  if (!FetchNext()) {
    m_root.Empty();
    return FALSE;
  }
  return TRUE;
#endif
}

bool CFileFind::FetchNext() {
#ifdef _WIN32
  WIN32_FIND_DATAA data;
  if (m_find == INVALID_HANDLE_VALUE || !::FindNextFileA(m_find, &data)) {
    // m_next keeps its old value here; m_hasNext alone says whether it counts.
    m_hasNext = false;
    return false;
  }
  m_next.name = data.cFileName;
  m_next.length = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
  m_next.directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  m_next.hidden = (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
  m_next.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  m_hasNext = true;
  return true;
#else
  if (m_pending.empty()) {
    m_hasNext = false;
    return false;
  }
  m_next = m_pending.back();
  m_pending.pop_back();
  m_hasNext = true;
  return true;
#endif
}

// The result says whether another entry follows, not whether this step worked. With two matches
// the first call returns TRUE and the second FALSE, yet both leave an entry to read, so a loop
// must handle the entry before it stops.
BOOL CFileFind::FindNextFile() {
  if (!m_hasNext) {
    ASSERT(!"CFileFind::FindNextFile without a file left to step onto");
    return FALSE;
  }
  m_current = m_next;
  m_hasCurrent = true;
  return FetchNext();
}

// Guards the getters: before the first step it reports the getter named by member and returns
// null, which they turn into an empty string, 0 or FALSE.
const CFileFind::Entry* CFileFind::Current(const char* member) const {
  if (!m_hasCurrent) {
    DiagReport(DIAG_ASSERT, __FILE__, __LINE__, "CFileFind::%s before FindNextFile stepped onto a file", member);
    return nullptr;
  }
  return &m_current;
}

CString CFileFind::GetFileName() const {
  const Entry* entry = Current("GetFileName");
  return entry ? entry->name : CString();
}

CString CFileFind::GetFilePath() const {
  const Entry* entry = Current("GetFilePath");
  return entry ? m_root + entry->name : CString();
}

CString CFileFind::GetFileTitle() const {
  const Entry* entry = Current("GetFileTitle");
  return entry ? filepath::TitleOf(entry->name) : CString();
}

CString CFileFind::GetRoot() const { return m_root; }

ULONGLONG CFileFind::GetLength() const {
  const Entry* entry = Current("GetLength");
  return entry ? entry->length : 0;
}

BOOL CFileFind::IsDirectory() const {
  const Entry* entry = Current("IsDirectory");
  return entry && entry->directory;
}

BOOL CFileFind::IsDots() const {
  const Entry* entry = Current("IsDots");
  return entry && entry->directory && (entry->name == "." || entry->name == "..");
}

BOOL CFileFind::IsHidden() const {
  const Entry* entry = Current("IsHidden");
  return entry && entry->hidden;
}

BOOL CFileFind::IsReadOnly() const {
  const Entry* entry = Current("IsReadOnly");
  return entry && entry->readOnly;
}
