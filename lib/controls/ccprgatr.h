// The settings a pooled progress bar copies when it is attached, and the
// position it hands back when it is detached. No tab page item of this kind
// exists, so this record is what a caller fills to drive a borrowed bar.
#pragma once

#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"

class CCImage;

struct CCProgressAttr {
  short nFontNumber = -1;
  int bSolid = 1;
  int bReverse = 0;
  CCImage* pBackPicture = nullptr;  // not owned
  CCImage* pBarPicture = nullptr;   // not owned
  int nBarThickness = 10;
  CCColor clrText;
  CCColor clrBack;
  CCColor clrBar;
  int nPosition = 0;  // thousandths of the bar
  int bHorizontal = 1;
  int nTextPosition = 4;
  int nRangeLow = 0;
  int nRangeHigh = 100;
  int nStep = 10;  // in the caller's units
  int nTextWidth = 40;
  int nTextHeight = 16;
  int nMargin = 0;
  CCRect rect;
};
