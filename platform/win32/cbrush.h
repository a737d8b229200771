// A brush that owns its HBRUSH. A brush from CreateSysColorBrush belongs to
// the system; deleting it is harmless.
#pragma once

#include "platform/win32/cgdiobject.h"

class CBitmap;

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  // These create the brush at once; a failure is reported and leaves the
  // object empty.
  explicit CBrush(COLORREF crColor);
  CBrush(int nIndex, COLORREF crColor);
  explicit CBrush(CBitmap* pBitmap);

  static CBrush* FromHandle(HBRUSH hBrush);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

  BOOL CreateSolidBrush(COLORREF crColor);
  BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
  BOOL CreatePatternBrush(CBitmap* pBitmap);
  BOOL CreateSysColorBrush(int nIndex);
  BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
  int GetLogBrush(LOGBRUSH* pLogBrush) const;
};
