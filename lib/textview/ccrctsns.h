// One hot rectangle found while drawing: a link, an icon or the picture of a
// mark, in the view's text coordinates.
#pragma once

#include "platform/core.h"

class CCRectSense {
 public:
  enum { KIND_LINK = 0, KIND_ICON = 1, KIND_MARK_C = 2, KIND_MARK_B = 3, KIND_NONE = 4 };

  CCRectSense() = default;
  CCRectSense(int kind, int left, int top, int right, int bottom, int value)
      : nKind(kind), rcRect(left, top, right, bottom), nValue(value) {}

  int nKind = KIND_NONE;
  CRect rcRect{0, 0, 0, 0};
  int nValue = 0;  // link value, icon id or mark id
};
