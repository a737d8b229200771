/*
 * Wraps GDI regions. The creators make an HRGN with the Win32 call of the same name and pass it to
 * TakeCreated, together with a text for what was being made. The other methods hand the held
 * handle, m_hObject, to GDI after checking that there is one, so an object without a region
 * answers ERROR or FALSE and GDI is not called. CombineRgn, CopyRgn through it, and SetRectRgn
 * differ: they can start from an empty object and give it a region.
 */
#include "platform/win32/crgn.h"

#include "platform/portable/diag.h"

CRgn* CRgn::FromHandle(HRGN hRgn) { return TemporaryFor<CRgn>(hRgn); }

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
  return TakeCreated(::CreateRectRgn(x1, y1, x2, y2), "rectangular region");
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
  // The null handle still goes through TakeCreated, so a missing rectangle takes the same path as
  // a GDI call that failed.
  if (lpRect == nullptr) return TakeCreated(nullptr, "rectangular region (no rectangle given)");
  return TakeCreated(::CreateRectRgnIndirect(lpRect), "rectangular region");
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  return TakeCreated(::CreateEllipticRgn(x1, y1, x2, y2), "elliptic region");
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) {
  if (lpRect == nullptr) return TakeCreated(nullptr, "elliptic region (no rectangle given)");
  return TakeCreated(::CreateEllipticRgnIndirect(lpRect), "elliptic region");
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
  if (lpPoints == nullptr || nCount < 3) return TakeCreated(nullptr, "polygon region (fewer than 3 points)");
  return TakeCreated(::CreatePolygonRgn(lpPoints, nCount, nMode), "polygon region");
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
  return TakeCreated(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3), "round rectangle region");
}

// GDI combines into a region that already exists, so an empty object gets the empty rectangle
// (0,0)-(0,0) as its destination; a region already held stays as it is.
bool CRgn::EnsureRegion() {
  if (m_hObject != nullptr) return true;
  return CreateRectRgn(0, 0, 0, 0) != FALSE;
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
  // RGN_COPY reads just the first source, so pRgn2 may be null in that mode. The check comes
  // before EnsureRegion; otherwise an empty object used as its own source would pass with a fresh
  // empty region.
  if (pRgn1 == nullptr || pRgn1->m_hObject == nullptr ||
      (nCombineMode != RGN_COPY && (pRgn2 == nullptr || pRgn2->m_hObject == nullptr))) {
    REPORT_ERROR("CRgn::CombineRgn: a source region is missing");
    return ERROR;
  }
  if (!EnsureRegion()) return ERROR;
  return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn1->m_hObject),
                      pRgn2 != nullptr ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr, nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, nullptr, RGN_COPY); }

BOOL CRgn::EqualRgn(const CRgn* pRgn) const {
  // Two objects without regions do not count as equal.
  if (m_hObject == nullptr || pRgn == nullptr || pRgn->m_hObject == nullptr) return FALSE;
  return ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn->m_hObject));
}

int CRgn::OffsetRgn(int x, int y) {
  if (m_hObject == nullptr) return ERROR;
  return ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y);
}

int CRgn::OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }

int CRgn::GetRgnBox(LPRECT lpRect) const {
  // ERROR is 0 while an empty region answers NULLREGION, which is 1, so callers can tell the two
  // apart.
  if (m_hObject == nullptr || lpRect == nullptr) return ERROR;
  return ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect);
}

BOOL CRgn::PtInRegion(int x, int y) const {
  return m_hObject != nullptr && ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}

BOOL CRgn::PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }

BOOL CRgn::RectInRegion(LPCRECT lpRect) const {
  return m_hObject != nullptr && lpRect != nullptr && ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect);
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
  if (m_hObject == nullptr) {
    CreateRectRgn(x1, y1, x2, y2);
    return;
  }
  ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect) {
  if (lpRect != nullptr) SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
