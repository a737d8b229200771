#include "setup/setupgrouplist.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/portable/cfilefind.h"
#include "platform/portable/diag.h"

namespace {

// Every byte stands for itself but the ASCII capitals, which stand for their
// small letters, as the C library's stricmp folds them. The base list takes
// only a table of 256 non-zero bytes; byte 0 is never looked up, since a
// compared string ends there.
const char* CaseFoldingTable() {
  static const std::array<char, CCSuperList::COLLATION_SIZE + 1> table = [] {
    std::array<char, CCSuperList::COLLATION_SIZE + 1> folding{};
    folding[0] = 1;
    for (int b = 1; b < CCSuperList::COLLATION_SIZE; ++b) folding[b] = char(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
    folding[CCSuperList::COLLATION_SIZE] = 0;
    return folding;
  }();
  return table.data();
}

std::string SpecialFolder(int csidl) {
  char path[MAX_PATH] = "";
  if (!::SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE)) return std::string();
  return path;
}

}  // namespace

CSetupGroupList::CSetupGroupList() {
  m_szText[0] = '\0';
  SetCollation(CaseFoldingTable());
}

CSetupGroupList::~CSetupGroupList() = default;

void CSetupGroupList::Fill() {
  m_names.clear();
  m_nCount = 0;
  // The current user's groups first: of two names that differ only in case,
  // the user's spelling stays.
  if (!AddGroupsOf(SpecialFolder(CSIDL_PROGRAMS).c_str())) return;
  AddGroupsOf(SpecialFolder(CSIDL_COMMON_PROGRAMS).c_str());
}

bool CSetupGroupList::AddGroupsOf(const char* folder) {
  if (!folder || !*folder) return false;
  const std::string pattern = std::string(folder) + "\\*";
  CFileFind finder;
  for (BOOL more = finder.FindFile(pattern.c_str()); more;) {
    more = finder.FindNextFile();
    // The shortcuts that lie in the Programs folder itself are no groups.
    if (!finder.IsDirectory() || finder.IsDots()) continue;
    InsertSorted(finder.GetFileName());
  }
  return true;
}

int CSetupGroupList::InsertSorted(const char* name) {
  if (!name) {
    REPORT_ERROR("Group List Error : A group without a name cannot be listed");
    return 0;
  }
  // The list's own comparison, the one its prefix search uses.
  const auto sortsBefore = [this](const std::string& listed, const char* added) {
    return Compare(listed.c_str(), added) < 0;
  };
  const auto place = std::lower_bound(m_names.begin(), m_names.end(), name, sortsBefore);
  if (place != m_names.end() && Compare(place->c_str(), name) == 0) return 0;
  m_names.insert(place, name);
  m_nCount = int(m_names.size());
  return 1;
}

const char* CSetupGroupList::GetAt(int nIndex) {
  if (nIndex < 0 || nIndex >= int(m_names.size())) {
    REPORT_ERROR("Group List Error : Item number is out of range\nItem number : %d", nIndex);
    m_szText[0] = '\0';
    return m_szText;
  }
  const std::string& name = m_names[size_t(nIndex)];
  const size_t length = std::min(name.size(), size_t(TEXT_BUFFER_SIZE - 1));
  std::memcpy(m_szText, name.data(), length);
  m_szText[length] = '\0';
  return m_szText;
}
