/*
 * Creates GDI fonts and hands each new handle to CGdiObject::TakeCreated, which stores it or
 * reports the failure. The point-size path runs from CreatePointFont, which fills a LOGFONT,
 * through CreatePointFontIndirect, which converts tenths of a point to logical units, to
 * CreateFontIndirect. A font that already owns a handle keeps it, and the new one is deleted.
 */
#include "platform/win32/cfont.h"

#include <cstring>

#include "platform/win32/cdc.h"

CFont* CFont::FromHandle(HFONT hFont) { return TemporaryFor<CFont>(hFont); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  if (lpLogFont == nullptr) return TakeCreated(nullptr, "font (no description given)");
  return TakeCreated(::CreateFontIndirectA(lpLogFont), "font");
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  return TakeCreated(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                   nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename),
                     "font");
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  LOGFONT logFont;
  std::memset(&logFont, 0, sizeof(logFont));
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfHeight = nPointSize;
  if (lpszFaceName != nullptr) lstrcpynA(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
  return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
  if (lpLogFont == nullptr) return TakeCreated(nullptr, "font (no description given)");
  // A CDC without a handle counts as no CDC: the screen's device context stands in, and the same
  // test below decides whether to release it.
  HDC hDC = pDC != nullptr && pDC->m_hDC != nullptr ? pDC->m_hDC : ::GetDC(nullptr);
  // Tenths of a point to logical units: through device units, so that any
  // mapping mode of the device context is honoured.
  LOGFONT logFont = *lpLogFont;
  // 720 is 72 points per inch times ten. At 96 pixels per inch, 120 (12 points) gives 96 * 120 /
  // 720 = 16 pixels.
  POINT point = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720)};
  ::DPtoLP(hDC, &point, 1);
  // Converting the origin too and subtracting it cancels any shift of the window or viewport
  // origin, leaving a pure length.
  POINT origin = {0, 0};
  ::DPtoLP(hDC, &origin, 1);
  const int height = point.y - origin.y;
  // A negative lfHeight asks GDI for character height rather than cell height. The sign is forced
  // because the difference can be negative when the y axis points up.
  logFont.lfHeight = -(height < 0 ? -height : height);
  if (pDC == nullptr || pDC->m_hDC == nullptr) ::ReleaseDC(nullptr, hDC);
  return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const { return GetObject(sizeof(LOGFONT), pLogFont); }
