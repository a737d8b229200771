#include "platform/portable/ccfileid.h"

#include <cstdio>
#include <string>

#include "platform/portable/ccwrtarg.h"
#include "platform/portable/filepath.h"

namespace {

// The volume is a 32-bit serial number on Windows, a 64-bit device number
// elsewhere; the index is 64 bits on both.
#ifdef _WIN32
const unsigned long long kMostVolume = 0xFFFFFFFFULL;
#else
const unsigned long long kMostVolume = ~0ULL;
#endif

// One number of the stored identity at *at: hexadecimal digits alone, at
// most as many as a 64-bit number has, of a value up to most; *at moves
// past them.
bool ReadStoredNumber(const std::string& text, size_t* at, unsigned long long most, unsigned long long* value) {
  const size_t kMostDigits = 16;
  unsigned long long number = 0;
  size_t digits = 0;
  for (; *at < text.size(); ++*at, ++digits) {
    const char c = text[*at];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      break;
    if (digits == kMostDigits) return false;
    number = number << 4 | (unsigned long long)digit;
  }
  if (digits == 0 || number > most) return false;
  *value = number;
  return true;
}

}  // namespace

CCFileIdentity CCFileIdentity::OfOpenFile(const CFile& file, const char* path) {
  CCFileIdentity identity;
  if (!path || !*path) return identity;
  identity.m_strPath = filepath::ResolvedPath(path);
  identity.m_bKnown = filepath::ReadOpenFileIdentity(file.m_hFile, &identity.m_nVolume, &identity.m_nIndex);
  return identity;
}

bool CCFileIdentity::IsReachedBy(const char* path) const {
  if (IsNone() || !path || !*path) return false;
  // The file the write would reach, links followed as the writer follows
  // them; a name that leads to no file reaches none (the write fails).
  const CCWriteTarget reached(path);
  if (reached.GetKind() == CCWriteTarget::LEADS_NOWHERE || reached.GetKind() == CCWriteTarget::CANNOT_BE_WRITTEN)
    return false;
  const char* name = reached.GetName();
  if (m_bKnown) {
    unsigned long long volume = 0, index = 0;
    if (filepath::ReadFileIdentity(name, &volume, &index)) {
      if (volume == m_nVolume && index == m_nIndex) return true;
      if (!m_bNameToo) return false;
    } else if (!m_bNameToo && !filepath::Exists(name)) {
      return false;
    }
  }
  // The names the links lead to: a link to the file, or one to where it
  // stood, is that file.
  return filepath::NamesSameFile(name, CCWriteTarget(m_strPath).GetName());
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
  // Only two hexadecimal numbers of the sizes the file system gives, as
  // IdentityToStored writes them: a value taken loosely (a sign, an
  // overflow that saturates) would stand for no file at all, and the save
  // over the very file the open could not keep would go through. Anything
  // else is no identity, so the name decides.
  unsigned long long volume = 0, index = 0;
  size_t at = 0;
  const bool whole = ReadStoredNumber(identity, &at, kMostVolume, &volume) && at < identity.size() &&
                     identity[at++] == ' ' && ReadStoredNumber(identity, &at, ~0ULL, &index) &&
                     at == identity.size();
  if (whole && index != 0) {
    result.m_bKnown = true;
    result.m_nVolume = volume;
    result.m_nIndex = index;
    // Another file at the name than the one the identity names: the line
    // may be another file's (a well-formed value is not always a true one),
    // or the file was replaced while nobody watched it. Nothing tells which,
    // so a write over either is refused.
    unsigned long long nowVolume = 0, nowIndex = 0;
    if (filepath::ReadFileIdentity(path, &nowVolume, &nowIndex) && (nowVolume != volume || nowIndex != index))
      result.m_bNameToo = true;
  }
  return result;
}
