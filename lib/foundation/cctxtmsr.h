// Width of a text written in the library's backslash markup, read through the
// markup reader: format instructions take no room, and codes that the face
// table calls zero-width (the diacritics of Persian-script fonts) add nothing.
// It measures on a filled font record, so it needs no font manager: the font
// manager's GetTextWidth allocates the font and asks here.
#pragma once

#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccfsm.h"

class CCTextMeasure {
 public:
  int GetMarkupWidth(const char* pszText, const CCFontInfo& info, int nLanguage);

 private:
  CCFSM m_reader;
};
