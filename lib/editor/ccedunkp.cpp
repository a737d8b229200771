#include "lib/editor/ccedunkp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/portable/diag.h"

namespace {

// A line end of any kind, as one unit beside the 256 bytes.
const int kLineEnd = 256;

// The characters of a stored document: its bytes behind the header, the
// markers left out, each line end one unit; and where each lies in it.
struct Characters {
  std::vector<int> units;
  std::vector<size_t> offsets;
};

Characters CharactersOf(const std::string& bytes, size_t header, const CCEditUnkept::Markup& markup) {
  Characters out;
  out.units.reserve(bytes.size());
  out.offsets.reserve(bytes.size());
  for (size_t i = std::min(header, bytes.size()); i < bytes.size();) {
    bool marker = false;
    for (const std::string& m : markup.markers) {
      if (!m.empty() && bytes.compare(i, m.size(), m) == 0) {
        i += m.size();
        marker = true;
        break;
      }
    }
    if (marker) continue;
    const char c = bytes[i];
    out.offsets.push_back(i);
    if (markup.lineEndBytes && (c == '\r' || c == '\n')) {
      out.units.push_back(kLineEnd);
      i += c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    out.units.push_back((unsigned char)c);
    ++i;
  }
  return out;
}

// Beyond so many differences the count is given as the least there are:
// the exact one costs time in proportion to the file's size times them.
const long kMostEdits = 2000;

// The fewest characters to drop from a and b so that what is left of them is
// the same (D of the shortest edit script); -1 when it is above limit.
long EditDistance(const int* a, long n, const int* b, long m, long limit) {
  std::vector<long> v((size_t)(2 * limit + 3), 0);
  const long offset = limit + 1;
  for (long d = 0; d <= limit; ++d) {
    for (long k = -d; k <= d; k += 2) {
      long x = (k == -d || (k != d && v[(size_t)(offset + k - 1)] < v[(size_t)(offset + k + 1)]))
                   ? v[(size_t)(offset + k + 1)]
                   : v[(size_t)(offset + k - 1)] + 1;
      long y = x - k;
      while (x < n && y < m && a[x] == b[y]) ++x, ++y;
      v[(size_t)(offset + k)] = x;
      if (x >= n && y >= m) return d;
    }
  }
  return -1;
}

}  // namespace

CCEditUnkept CCEditUnkept::Compare(const std::string& file, const std::string& rewritten, const Markup& markup) {
  // The same bytes behind the headers are the same characters: the common
  // case needs no walk of them.
  const size_t fileHeader = std::min(markup.fileHeader, file.size());
  const size_t rewrittenHeader = std::min(markup.rewrittenHeader, rewritten.size());
  if (file.size() - fileHeader == rewritten.size() - rewrittenHeader &&
      file.compare(fileHeader, std::string::npos, rewritten, rewrittenHeader, std::string::npos) == 0)
    return CCEditUnkept();
  const Characters a = CharactersOf(file, markup.fileHeader, markup);
  const Characters b = CharactersOf(rewritten, markup.rewrittenHeader, markup);
  CCEditUnkept result;
  if (a.units == b.units) return result;

  const size_t n = a.units.size(), m = b.units.size();
  size_t prefix = 0;
  while (prefix < n && prefix < m && a.units[prefix] == b.units[prefix]) ++prefix;
  size_t suffix = 0;
  while (suffix < n - prefix && suffix < m - prefix && a.units[n - 1 - suffix] == b.units[m - 1 - suffix]) ++suffix;
  const long middleA = (long)(n - prefix - suffix), middleB = (long)(m - prefix - suffix);
  const long limit = std::min(kMostEdits, middleA + middleB);
  const long d = EditDistance(a.units.data() + prefix, middleA, b.units.data() + prefix, middleB, limit);
  long long dropped;
  if (d >= 0) {
    // The characters kept are (a + b - d) / 2 of the middle.
    dropped = middleA - (middleA + middleB - d) / 2;
  } else {
    // More than limit differences: at least (a - b + limit + 1) / 2 dropped.
    dropped = std::max<long long>(middleA - middleB, (middleA - middleB + limit + 2) / 2);
    result.m_bCountAtLeast = true;
  }
  // A save that only adds something still writes the file otherwise: the
  // place where it does counts as one character not kept.
  result.m_nCount = std::max<long long>(1, dropped);

  if (prefix < n)
    result.m_nOffset = (long long)a.offsets[prefix];
  else if (n > 0)
    result.m_nOffset = (long long)a.offsets[n - 1];
  else
    result.m_nOffset = (long long)std::min(markup.fileHeader, file.size());
  result.m_nByte = result.m_nOffset < (long long)file.size() ? (unsigned char)file[(size_t)result.m_nOffset] : -1;
  return result;
}

std::string CCEditUnkept::ToStored() const {
  if (KeepsAll()) return std::string();
  char line[96];
  std::snprintf(line, sizeof line, "%lld %d %lld %d", m_nCount, m_bCountAtLeast ? 1 : 0, m_nOffset, m_nByte);
  return line;
}

CCEditUnkept CCEditUnkept::FromStored(const std::string& stored) {
  CCEditUnkept result;
  long long count = 0, offset = -1;
  int atLeast = 0, byte = -1;
  char rest = 0;
  if (std::sscanf(stored.c_str(), "%lld %d %lld %d %c", &count, &atLeast, &offset, &byte, &rest) != 4 || count < 1 ||
      offset < 0 || byte < -1 || byte > 255)
    return result;
  result.m_nCount = count;
  result.m_bCountAtLeast = atLeast != 0;
  result.m_nOffset = offset;
  result.m_nByte = byte;
  return result;
}

void CCEditUnkept::Report(const char* path, const char* what) const {
  if (KeepsAll()) return;
  REPORT_ERROR(
      "Editor Buffer Error : The format cannot keep every character of the document; %s\n"
      "File name : %s\nOffset : %lld\nByte : %d\nCharacters not kept : %s%lld",
      what, path ? path : "(none)", m_nOffset, m_nByte, m_bCountAtLeast ? "at least " : "", m_nCount);
}
