// Style, width and colour of a pen the view creates when it draws.
#pragma once

#include "lib/foundation/cccolor.h"

struct CCPenInfo {
  int nStyle = 0;
  int nWidth = 1;
  CCColor clrColor;
};
