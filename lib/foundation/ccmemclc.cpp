/*
 * Holds a bounded list of distinct texts in a vector, with m_nCount kept equal to its size for the
 * index checks. Add appends at the end or finds the text already there and returns its index; it
 * doesn't reorder, so a caller that wants the text first passes that index to MoveToFront.
 */
#include "lib/foundation/ccmemclc.h"

#include <algorithm>

CCMemCollect::CCMemCollect(int nCapacity, short nPadWidth, CCFontInfo* pFont) : CCSuperCollect(std::max(0, nCapacity)) {
  m_szOutput[0] = '\0';
  m_nPadWidth = nPadWidth;
  m_pFont = pFont;
  m_aItems.reserve(static_cast<size_t>(m_nCapacity));
}

CCMemCollect::~CCMemCollect() = default;

int CCMemCollect::Add(const char* pszText, BOOL bReplaceLast) {
  std::string text(pszText != nullptr ? pszText : "");
  for (size_t i = 0; i < m_aItems.size(); ++i)
    if (m_aItems[i] == text) return static_cast<int>(i);
  if (static_cast<int>(m_aItems.size()) < m_nCapacity) {
    m_aItems.push_back(text);
  } else {
    // With capacity 0 there is no last item to overwrite, so the answer is -1 even when replacing
    // is allowed.
    if (!bReplaceLast || m_aItems.empty()) return -1;
    m_aItems.back() = text;
  }
  m_nCount = static_cast<int>(m_aItems.size());
  return m_nCount - 1;
}

void CCMemCollect::RemoveAll() {
  m_aItems.clear();
  m_nCount = 0;
}

BOOL CCMemCollect::MoveToFront(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nCount) return FALSE;
  // Items a, b, c with index 2 become c, a, b.
  std::rotate(m_aItems.begin(), m_aItems.begin() + nIndex, m_aItems.begin() + nIndex + 1);
  return TRUE;
}

const char* CCMemCollect::GetItemText(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  const std::string& item = m_aItems[static_cast<size_t>(nIndex)];
  if (m_nPadWidth > 0 && m_pFont != nullptr) return PadInto(item.c_str(), m_szOutput, sizeof m_szOutput);
  return item.c_str();
}

const char* CCMemCollect::GetItemKey(int nIndex, int nKeyLen) {
  (void)nKeyLen;
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  return m_aItems[static_cast<size_t>(nIndex)].c_str();
}
