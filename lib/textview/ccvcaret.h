// The caret: a position with the pixel height and point at which the view
// shows it.
#pragma once

#include "lib/textview/ccvpos.h"
#include "platform/core.h"

class CCViewCaret : public CCVPos {
 public:
  CCViewCaret() = default;
  // Built from a stored position (a mark, a label): the paragraph address is
  // not trusted and the pixel fields are for the view to recompute.
  explicit CCViewCaret(const CCVPos& pos) : CCVPos(pos.nParagNo, pos.nLineNo, pos.nChNo, pos.nAbsChNo) {}
  CCViewCaret(const CCViewCaret& other) = default;
  CCViewCaret& operator=(const CCViewCaret& other) = default;
  ~CCViewCaret() override = default;

  int nHeight = 0;
  CPoint ptPos{0, 0};
};
