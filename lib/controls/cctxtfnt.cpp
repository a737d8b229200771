/*
 * Takes a control's font from the shared font manager and measures text in it, falling back on the
 * system font when there is no font number or no manager.
 */
#include "lib/controls/cctxtfnt.h"

#include <cstring>

#include "lib/foundation/ccfntman.h"

bool CCTextFont::Take(short fontNumber, int language) {
  // Number and language are kept even when the take fails, so Extent can still ask the manager
  // while IsSet answers false.
  m_number = fontNumber;
  m_language = language;
  m_font = nullptr;
  m_info = CCFontInfo();
  if (fontNumber == -1 || !g_pFontManager) return false;
  if (!g_pFontManager->AllocateFont(fontNumber, &m_info, true, language) || !m_info.pFont) return false;
  m_font = static_cast<HFONT>(m_info.pFont->GetSafeHandle());
  return m_font != nullptr;
}

CSize CCTextFont::Extent(const char* text) const {
  if (!text) return CSize(0, 0);
  if (m_number != -1 && g_pFontManager) {
    CCRect extent = g_pFontManager->GetTextExtent(text, m_number, m_language);
    return CSize(extent.Width(), extent.Height());
  }
  // No font of the manager: the text is drawn in the context's own font,
  // which is the system font.
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(screen, ::GetStockObject(SYSTEM_FONT));
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(screen, text, int(std::strlen(text)), &size);
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  return CSize(size.cx, size.cy);
}
