// The base of the item collections behind the list controls: adding,
// clearing, move-to-front, a display font with a pad width that right-aligns
// the texts for right-to-left display, and a simple enumeration. None of the
// collections sorts: the order is the order of adding or of use.
#pragma once

#include "lib/foundation/ccsprlst.h"

struct CCFontInfo;

class CCSuperCollect : public CCSuperList {
 public:
  explicit CCSuperCollect(int nCapacity);
  ~CCSuperCollect() override;

  // The list reads items by their text; the key length is not used.
  const char* GetAt(int nIndex) override { return GetItemText(nIndex); }
  const char* GetItemKey(int nIndex, int nKeyLen) override;

  // The index of the item (existing or added), or -1.
  virtual int Add(const char* pszText, BOOL bReplaceLast) = 0;
  virtual void RemoveAll() = 0;
  virtual BOOL MoveToFront(int nIndex) = 0;
  virtual void SetFont(short nPadWidth, CCFontInfo* pFont);

  BOOL AddToFront(const char* pszText, BOOL bReplaceLast);
  void ResetEnum() { m_nEnum = 0; }
  const char* GetNext();

  int GetCapacity() const { return m_nCapacity; }
  int GetPadWidth() const { return m_nPadWidth; }
  CCFontInfo* GetFont() const { return m_pFont; }

 protected:
  // The text right-aligned to the pad width into pszBuffer when a pad width
  // and font are set, otherwise copied; bounded by nBufferSize.
  const char* PadInto(const char* pszText, char* pszBuffer, int nBufferSize) const;

  CCFontInfo* m_pFont;
  int m_nCapacity;
  int m_nEnum;
  int m_nPadWidth;
};
