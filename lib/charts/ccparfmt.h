// The records of the paragraph engine: a paragraph's format, one laid-out
// line, a margin note and the description of a measured unit that
// pagination keeps. Plain data, copied whole.
#pragma once

#include <cstring>

#include "lib/charts/ccpfnmng.h"

struct CCParaFormat {
  enum { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2, ALIGN_JUSTIFY = 3 };
  enum { DIR_LTR = 0, DIR_RTL = 1 };
  enum { PICTURE_NAME_SIZE = 256 };

  BYTE bFramed = 0;
  BYTE nTextColor = 0;   // palette index the paragraph starts with
  BYTE nShading = 0;     // PT: 0 none, 10..50 grey fills
  CCParaFontKey key = {0, 14, 0};
  int nAlignment = ALIGN_JUSTIFY;
  RECT frame = {0, 0, 0, 0};
  RECT second = {0, 0, 0, 0};  // kept with the format; nothing sets it
  int nDirection = DIR_RTL;
  int nLineSpacing = 150;       // percent of the font scale, in logical units
  int nIndent = 0;
  int nUnread = 100;
  int nUnset = 0;
  int nLineWidth = 0;
  char szPicture[PICTURE_NAME_SIZE] = {0};
};

struct CCParaLine {
  enum { TYPE_FIRST = 0, TYPE_LAST = 1, TYPE_MIDDLE = 2, TYPE_ONLY = 3 };
  int nEnd;     // stream position just after the line's last byte
  int nRemain;  // width left over at the line's last break point
  int nType;
};

// The unit a call of MeasureUnit described: where it starts, its poem line
// number (0 outside a poem), the width of its column and its poem's length.
struct CCParaInf {
  int nStart;
  int nPoemLine;
  int nColumnWidth;
  // The number of lines of the unit's poem (0 outside a poem): the last
  // line of a poem of odd length has no neighbour to share its row with.
  int nPoemTotal;
};
