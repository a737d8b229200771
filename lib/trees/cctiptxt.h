// The text of the tree view's hover tip, written in the library's backslash
// markup: a colour token sets the text colour, a language token switches
// between the row font's English and Persian-script faces, and a font token
// takes another font number. Characters advance by their widths in the
// font's width table, so the tip measures exactly as wide as it draws.
#pragma once

#include <windows.h>

#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccfsm.h"
#include "platform/gui.h"

class CCTipText {
 public:
  // The row font's number and the view's language.
  void SetFont(short fontNumber, int language);
  // Width and greatest height of the text as Draw lays it out; nothing is
  // drawn.
  CSize Measure(HDC dc, const char* text);
  // Draws the text inside box in colour until a colour token changes it:
  // language 2 from the box's left edge, the others ending at its right
  // edge. Nothing is drawn outside the box.
  CSize Draw(HDC dc, const char* text, const RECT& box, COLORREF colour);

 private:
  // Lays the text out from x (left to right; the right-to-left languages'
  // texts are stored in their drawn order) and draws it when box is given.
  CSize Run(HDC dc, const char* text, int x, int y, const RECT* box);
  // The font of a number in a language; false (and info untouched) when
  // the font manager cannot give it.
  static bool LookUp(int fontNumber, int language, CCFontInfo* info);

  CCFSM m_reader;
  short m_nFontNumber = -1;
  int m_nLanguage = 0;
};
