/*
 * Creates logical palettes and reads or changes their entries. Both create methods hand their
 * result to TakeCreated, null included, so missing input takes the same path as a failed system
 * call. The entry methods test for an empty object themselves and return a failure value.
 */
#include "platform/win32/cpalette.h"

#include "platform/win32/cdc.h"

CPalette* CPalette::FromHandle(HPALETTE hPalette) { return TemporaryFor<CPalette>(hPalette); }

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) {
  if (lpLogPalette == nullptr) return TakeCreated(nullptr, "palette (no description given)");
  return TakeCreated(::CreatePalette(lpLogPalette), "palette");
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC) {
  if (pDC == nullptr || pDC->m_hDC == nullptr) return TakeCreated(nullptr, "halftone palette (no device context)");
  return TakeCreated(::CreateHalftonePalette(pDC->m_hDC), "halftone palette");
}

// For a palette GetObject yields just a 16-bit entry count, hence the WORD; a failed query counts
// as 0.
int CPalette::GetEntryCount() const {
  WORD count = 0;
  return GetObject(sizeof(count), &count) != 0 ? count : 0;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
  if (m_hObject == nullptr || lpPaletteColors == nullptr) return 0;
  return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) {
  if (m_hObject == nullptr || lpPaletteColors == nullptr) return 0;
  return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const {
  // The same value the system call returns on failure, so callers need one test.
  if (m_hObject == nullptr) return CLR_INVALID;
  return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), crColor);
}
