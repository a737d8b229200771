#include "lib/foundation/ccsprlst.h"

#include <cstring>
#include <string>

CCSuperList::CCSuperList() : m_bUnique(1), m_nCount(0), m_nSpare(0), m_pCollation(nullptr) {
  m_szItem[0] = 0;
}

CCSuperList::~CCSuperList() = default;

void CCSuperList::SetCollation(const char* table) {
  if (!table) {
    m_pCollation = nullptr;
    return;
  }
  // Counting stops at the first zero or one byte past the size, so a short
  // table is never read beyond its own terminator.
  int length = 0;
  while (length <= COLLATION_SIZE && table[length]) ++length;
  if (length == COLLATION_SIZE) m_pCollation = reinterpret_cast<const BYTE*>(table);
}

// The table maps no byte to 0, so the mapped strings end where the strings
// do: mapping on the fly gives what comparing mapped copies would.
int CCSuperList::Compare(const char* a, const char* b) const {
  const BYTE* left = reinterpret_cast<const BYTE*>(a ? a : "");
  const BYTE* right = reinterpret_cast<const BYTE*>(b ? b : "");
  for (;; ++left, ++right) {
    const int l = *left ? Collate(*left) : 0;
    const int r = *right ? Collate(*right) : 0;
    if (l != r) return l - r;
    if (l == 0) return 0;
  }
}

int CCSuperList::CompareN(const char* a, const char* b, int n) const {
  const BYTE* left = reinterpret_cast<const BYTE*>(a ? a : "");
  const BYTE* right = reinterpret_cast<const BYTE*>(b ? b : "");
  auto mapped = [this](const BYTE* p) { return *p ? static_cast<int>(Collate(*p)) : 0; };
  while (n > 0) {
    if (mapped(left) == ' ') ++left;
    if (mapped(right) == ' ') ++right;
    const int l = mapped(left);
    const int r = mapped(right);
    if (l == 0 && r == 0) return 0;
    if (l != r) return l - r;
    ++left;
    ++right;
    --n;
  }
  return 0;
}

char* CCSuperList::FormatItem(const char* text, int nRow, int nColumn) {
  (void)nRow;
  (void)nColumn;
  // Cutting long texts is the buffer's contract (tips show the start of a
  // cell), so it is not reported.
  const char* source = text ? text : "";
  size_t length = 0;
  while (length < ITEM_BUFFER_SIZE - 1 && source[length]) ++length;
  memcpy(m_szItem, source, length);
  m_szItem[length] = 0;
  return m_szItem;
}

void CCSuperList::Reload(int nValue) {
  (void)nValue;
  Refresh();
}

const char* CCSuperList::KeyAt(int nIndex, int nKeyLen) {
  const char* key = GetItemKey(nIndex, nKeyLen);
  return key ? key : "";
}

BOOL CCSuperList::Find(const char* key) {
  // A copy: the key may be a list's own output buffer, which every
  // GetItemKey call overwrites.
  const std::string wanted = key ? key : "";
  const int length = static_cast<int>(wanted.size());
  const int count = GetCount();

  int low = 0;
  int high = count - 1;
  int found = -1;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    const int c = Compare(KeyAt(mid, length), wanted.c_str());
    if (c < 0) {
      low = mid + 1;
    } else if (c > 0) {
      high = mid - 1;
    } else {
      found = mid;
      break;
    }
  }
  if (found < 0) return FALSE;
  if (m_bUnique) return TRUE;

  // Equal under the collation is not enough when duplicates are allowed:
  // one of the run of equal keys must match byte for byte.
  while (found > 0 && Compare(KeyAt(found - 1, length), wanted.c_str()) == 0) --found;
  for (int i = found; i < count; ++i) {
    const char* itemKey = KeyAt(i, length);
    if (Compare(itemKey, wanted.c_str()) != 0) return FALSE;
    if (strncmp(itemKey, wanted.c_str(), length) == 0) return TRUE;
  }
  return FALSE;
}

int CCSuperList::ComparedLength(const char* key) const {
  int compared = 0;
  for (const BYTE* p = reinterpret_cast<const BYTE*>(key); *p; ++p) {
    if (Collate(*p) == ' ') ++p;  // CompareN skips one blank per step
    if (*p == 0) break;
    ++compared;
  }
  return compared;
}

BOOL CCSuperList::FindPrefix(const char* key, int* pPosition) {
  int position = 0;
  BOOL result = FALSE;
  const std::string wanted = key ? key : "";
  const int length = static_cast<int>(wanted.size());
  const int compared = ComparedLength(wanted.c_str());
  const int count = GetCount();

  if (length == 0) {
    result = TRUE;
  } else {
    int low = 0;
    int high = count - 1;
    while (low <= high) {
      const int mid = low + (high - low) / 2;
      if (Compare(KeyAt(mid, length), wanted.c_str()) < 0)
        low = mid + 1;
      else
        high = mid - 1;
    }
    position = low;
    if (low >= count) {
      position = count - 1;
    } else if (CompareN(KeyAt(low, length), wanted.c_str(), compared) != 0) {
      result = FALSE;
    } else if (m_bUnique) {
      result = TRUE;
    } else {
      // Duplicates allowed: the first item of the run that also starts with
      // the key byte for byte.
      for (; position < count; ++position) {
        const char* itemKey = KeyAt(position, length);
        if (CompareN(itemKey, wanted.c_str(), compared) != 0) break;
        if (strncmp(itemKey, wanted.c_str(), length) == 0) {
          result = TRUE;
          break;
        }
      }
    }
  }
  if (pPosition) *pPosition = position;
  return result;
}
