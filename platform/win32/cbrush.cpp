/*
 * Makes GDI brushes of several kinds. Each creator hands its new handle, or null, to TakeCreated
 * with a label that names the kind of brush. The constructors call the same creators and drop the
 * BOOL, so after construction the handle itself tells whether it worked.
 */
#include "platform/win32/cbrush.h"

#include "platform/win32/cbitmap.h"

CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
CBrush::CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
CBrush::CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }

CBrush* CBrush::FromHandle(HBRUSH hBrush) { return TemporaryFor<CBrush>(hBrush); }

BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return TakeCreated(::CreateSolidBrush(crColor), "solid brush"); }

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
  return TakeCreated(::CreateHatchBrush(nIndex, crColor), "hatch brush");
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  // A missing or empty bitmap goes down the same path as a failed GDI call, which also keeps the
  // next line from reading through a null pBitmap.
  if (pBitmap == nullptr || pBitmap->m_hObject == nullptr) return TakeCreated(nullptr, "pattern brush (no bitmap)");
  return TakeCreated(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)), "pattern brush");
}

BOOL CBrush::CreateSysColorBrush(int nIndex) { return TakeCreated(::GetSysColorBrush(nIndex), "system colour brush"); }

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
  if (lpLogBrush == nullptr) return TakeCreated(nullptr, "brush (no description given)");
  return TakeCreated(::CreateBrushIndirect(lpLogBrush), "brush");
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
