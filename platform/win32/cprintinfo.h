// What a print job knows of the pages it prints: their range, the page being
// printed and whether to go on.
#pragma once

#include "platform/portable/wintypes.h"

class CPrintInfo {
 public:
  CPrintInfo();

  void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
  void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
  UINT GetMinPage() const { return m_nMinPage; }
  UINT GetMaxPage() const { return m_nMaxPage; }
  void SetFromPage(UINT nFromPage) { m_nFromPage = nFromPage; }
  void SetToPage(UINT nToPage) { m_nToPage = nToPage; }
  UINT GetFromPage() const { return m_nFromPage; }
  UINT GetToPage() const { return m_nToPage; }

  UINT m_nCurPage;
  BOOL m_bContinuePrinting;

 private:
  UINT m_nMinPage;
  UINT m_nMaxPage;
  UINT m_nFromPage;
  UINT m_nToPage;
};
