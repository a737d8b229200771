// One palette row of a text view: 12 colours with fixed roles.
#pragma once

#include "lib/foundation/cccolor.h"
#include "platform/portable/diag.h"

struct CCPaletteRow {
  enum {
    ACTIVE_LINK_TEXT = 0,
    CURRENT_BACKGROUND = 1,
    MARKS = 2,
    TEXT = 3,
    BACKGROUND = 4,
    OTHER_MARKS = 5,
    OTHER_TEXT = 6,
    FIGURES = 7,
    LINK_TEXT = 8,
    SELECTION_BACKGROUND = 9,
    SELECTED_MARKS = 10,
    SELECTED_TEXT = 11,
    COLORS = 12
  };

  // An index outside the row is a programming error; it lands on a spare
  // colour that no drawing reads.
  CCColor& operator[](int i) {
    if (i < 0 || i >= COLORS) {
      ASSERT(!"palette entry out of range");
      m_clrSpare = CCColor();
      return m_clrSpare;
    }
    return aColors[i];
  }
  const CCColor& operator[](int i) const {
    static const CCColor black;
    if (i < 0 || i >= COLORS) {
      ASSERT(!"palette entry out of range");
      return black;
    }
    return aColors[i];
  }

  CCColor aColors[COLORS];

 private:
  CCColor m_clrSpare;
};
