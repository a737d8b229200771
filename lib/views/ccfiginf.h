// One figure met while a view draws its lines: frames, circles, lines, fills,
// bitmaps and icons are drawn over the text once every line is drawn.
#pragma once

#include "lib/foundation/cccolor.h"
#include "platform/core.h"

struct CCFigureInfo {
  enum {
    KIND_AREA = 0,    // a
    KIND_BITMAP = 1,  // B
    KIND_FRAME = 2,   // b
    KIND_CIRCLE = 3,  // c
    KIND_FILL = 4,    // X
    KIND_NONE = 5,
    KIND_ICON = 6,  // W
    KIND_LINE = 7,  // l
  };

  CCColor clrFigure;
  CCColor clrBorder;  // where a fill stops
  int nKind = KIND_NONE;
  int nLanguage = 0;  // base language of the paragraph
  CPoint ptFirst{0, 0};
  CPoint ptSecond{0, 0};
  int nBitmap = 0;
  int nIconNumber = 0;
  int nAreaP4 = 0;
  int nFillP6 = 0;
  int nHeight = 0;
  int nPenStyle = 0;
  int nThickness = 0;  // one-pixel frames or lines drawn side by side
  int nAreaP3 = 0;
  int nAreaP5 = 0;
  int nWidth = 0;
  int nIconId = 0;
};
