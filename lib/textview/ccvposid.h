// A position with an id: an entry of the mark lists and of the label list.
#pragma once

#include "lib/textview/ccvpos.h"

class CCVPosId : public CCVPos {
 public:
  CCVPosId() = default;
  CCVPosId(const CCVPos& pos, int id) : CCVPos(pos), nId(id) {}

  int nId = 0;
};
