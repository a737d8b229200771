#include "platform/portable/ccfileid.h"

#include <cstdio>

#include "platform/portable/filepath.h"

CCFileIdentity CCFileIdentity::OfOpenFile(const CFile& file, const char* path) {
  CCFileIdentity identity;
  if (!path || !*path) return identity;
  identity.m_strPath = filepath::ResolvedPath(path);
  identity.m_bKnown = filepath::ReadOpenFileIdentity(file.m_hFile, &identity.m_nVolume, &identity.m_nIndex);
  return identity;
}

bool CCFileIdentity::IsReachedBy(const char* path) const {
  if (IsNone() || !path || !*path) return false;
  if (m_bKnown) {
    unsigned long long volume = 0, index = 0;
    if (filepath::ReadFileIdentity(path, &volume, &index)) return volume == m_nVolume && index == m_nIndex;
    if (!filepath::Exists(path)) return false;
  }
  return filepath::NamesSameFile(path, m_strPath);
}

std::string CCFileIdentity::IdentityToStored() const {
  if (IsNone() || !m_bKnown) return std::string();
  char line[48];
  std::snprintf(line, sizeof line, "%llX %llX", m_nVolume, m_nIndex);
  return line;
}

CCFileIdentity CCFileIdentity::FromStored(const char* path, const std::string& identity) {
  CCFileIdentity result;
  if (!path || !*path) return result;
  result.m_strPath = path;
  unsigned long long volume = 0, index = 0;
  char rest = 0;
  if (std::sscanf(identity.c_str(), "%llX %llX %c", &volume, &index, &rest) == 2 && index != 0) {
    result.m_bKnown = true;
    result.m_nVolume = volume;
    result.m_nIndex = index;
  }
  return result;
}
