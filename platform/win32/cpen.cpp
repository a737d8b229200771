/*
 * Creates pens in three ways, from a colour, a brush or a LOGPEN, and passes each handle to
 * TakeCreated. The constructors drop the result of CreatePen, so their callers have to check the
 * handle.
 */
#include "platform/win32/cpen.h"

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle) {
  CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
}

CPen* CPen::FromHandle(HPEN hPen) { return TemporaryFor<CPen>(hPen); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return TakeCreated(::CreatePen(nPenStyle, nWidth, crColor), "pen");
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle) {
  if (pLogBrush == nullptr) return TakeCreated(nullptr, "pen (no brush given)");
  // ExtCreatePen reads lpStyle only for PS_USERSTYLE, as nStyleCount dash and gap lengths; other
  // styles need 0 and null.
  return TakeCreated(::ExtCreatePen((DWORD)nPenStyle, (DWORD)nWidth, pLogBrush, (DWORD)nStyleCount, lpStyle), "pen");
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) {
  if (lpLogPen == nullptr) return TakeCreated(nullptr, "pen (no description given)");
  return TakeCreated(::CreatePenIndirect(lpLogPen), "pen");
}

int CPen::GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
