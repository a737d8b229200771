// One open format group of the layout and the drawing: what the group's
// closing E restores.
#pragma once

#include "lib/foundation/ccfntinf.h"
#include "lib/textview/ccpalrow.h"

struct CCCurState {
  int nSavedAlign = 0;   // alignment before the group
  CCFontInfo osAltFont;  // the group language's alternate font record
  CCFontInfo osFont;     // its normal font record
  CCPaletteRow aPalette;
  int nCode = 0;  // code of the token that opened the group
};
