/*
 * Supplies what the collections share on top of the storage their subclasses provide: adding at
 * the front, a forward enumeration and padded text output.
 */
#include "lib/foundation/ccsprclc.h"

#include <cstdio>

#include "lib/foundation/ccfntinf.h"
#include "platform/portable/diag.h"

CCSuperCollect::CCSuperCollect(int nCapacity) : m_pFont(nullptr), m_nCapacity(nCapacity), m_nEnum(0), m_nPadWidth(0) {}

CCSuperCollect::~CCSuperCollect() = default;

const char* CCSuperCollect::GetItemKey(int nIndex, int nKeyLen) {
  (void)nKeyLen;
  return GetItemText(nIndex);
}

void CCSuperCollect::SetFont(short nPadWidth, CCFontInfo* pFont) {
  ASSERT(pFont != nullptr);
  m_nPadWidth = nPadWidth;
  m_pFont = pFont;
}

BOOL CCSuperCollect::AddToFront(const char* pszText, BOOL bReplaceLast) {
  // Add may return the index of an item already present, so adding a known text again moves it to
  // the front.
  int index = Add(pszText, bReplaceLast);
  if (index == -1) return FALSE;
  return MoveToFront(index);
}

// The position is a plain index: after the end it gives null until ResetEnum, unless the list
// grows.
const char* CCSuperCollect::GetNext() {
  if (m_nEnum >= GetCount()) return nullptr;
  return GetItemText(m_nEnum++);
}

const char* CCSuperCollect::PadInto(const char* pszText, char* pszBuffer, int nBufferSize) const {
  const char* text = pszText != nullptr ? pszText : "";
  if (m_nPadWidth > 0 && m_pFont != nullptr) return m_pFont->PadToWidth(m_nPadWidth, text, pszBuffer, nBufferSize);
  snprintf(pszBuffer, static_cast<size_t>(nBufferSize), "%s", text);
  return pszBuffer;
}
