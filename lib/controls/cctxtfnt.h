// The caption font of a control: a font of the product's font manager, taken
// by font number and language with a lock when the control is built or
// attached and never released, and the extent of a text in it.
#pragma once

#include <windows.h>

#include "lib/foundation/ccfntinf.h"
#include "platform/gui.h"

class CCTextFont {
 public:
  CCTextFont() = default;
  // Takes the font of that number for that language from the font manager;
  // −1 means no font. Without a font manager, or when the manager cannot
  // give the font, the control draws in the device context's own font.
  bool Take(short fontNumber, int language);
  bool IsSet() const { return m_font != nullptr; }
  HFONT Handle() const { return m_font; }
  short GetNumber() const { return m_number; }
  int GetLanguage() const { return m_language; }
  const CCFontInfo& GetInfo() const { return m_info; }
  // (width, height) of text: the font manager's extent for the number and
  // language; without one, the extent in the system font; (0, 0) for no
  // text.
  CSize Extent(const char* text) const;

 private:
  CCFontInfo m_info;
  HFONT m_font = nullptr;
  short m_number = -1;
  int m_language = 0;
};
