// The file list's filter: the patterns taken from a file-type description
// or a typed pattern, and the test of one name.
#include <cstring>

#include "lib/controls/ccfdlist.h"
#include "lib/controls/ccwildcd.h"

namespace {

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// Upper case by the current code page's rules, multibyte characters
// included.
std::string Upper(const std::string& text) {
  std::string upper = text;
  if (!upper.empty()) ::CharUpperBuffA(&upper[0], DWORD(upper.size()));
  return upper;
}

}  // namespace

int CCFDList::SetFilter(const char* text, BOOL fromDescription) {
  m_patterns.clear();
  const std::string given = text ? text : "";
  if (fromDescription) {
    // Each "(" and the first ")" after it enclose one pattern; nothing is
    // split at ";".
    const std::string description = Trimmed(given);
    size_t position = 0;
    for (;;) {
      const size_t open = description.find('(', position);
      if (open == std::string::npos) break;
      const size_t close = description.find(')', open + 1);
      if (close == std::string::npos) break;
      m_patterns.push_back(Trimmed(description.substr(open + 1, close - open - 1)));
      position = close + 1;
    }
  } else {
    m_patterns.push_back(given);
  }
  for (const std::string& pattern : m_patterns) {
    if (pattern == "*" || pattern == "*.*") {
      m_patterns.clear();  // every file is shown
      break;
    }
  }
  return FillList(m_bShowFiles);
}

int CCFDList::MatchFilter(const char* name) const {
  if (m_patterns.empty()) return 1;
  const std::string upperName = Upper(name ? name : "");
  for (const std::string& pattern : m_patterns)
    if (WildcardMatch(Upper(pattern).c_str(), upperName.c_str())) return 1;
  return 0;
}
