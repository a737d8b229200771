// A logical palette that owns its HPALETTE.
#pragma once

#include "platform/win32/cgdiobject.h"

class CDC;

class CPalette : public CGdiObject {
 public:
  CPalette() = default;

  static CPalette* FromHandle(HPALETTE hPalette);
  // Lends the handle to GDI calls; the object still owns it.
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

  BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
  BOOL CreateHalftonePalette(CDC* pDC);
  int GetEntryCount() const;
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
  UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
  // CLR_INVALID (0xFFFFFFFF) when the object is empty or the lookup fails, so test for it before
  // using the result as an index.
  UINT GetNearestPaletteIndex(COLORREF crColor) const;
};
