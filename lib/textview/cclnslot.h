// One character slot of a laid-out line. A line of n slots uses 0..n-1 for
// its characters and slot n for its end x.
#pragma once

#include "platform/portable/wintypes.h"

struct CCLineSlot {
  enum { MARK_A = 1, MARK_C = 2, AFTER_FIGURE = 8, MARK_B = 16 };

  BYTE nFlags = 0;   // mark pictures before the character, figure jumped over
  BYTE chMark1 = 0;  // up to two zero-width marks of the character
  BYTE chMark2 = 0;
  BYTE ch = ' ';
  short nX = 0;       // start x of the slot
  short nExtra = -1;  // justification pixels after the slot; -1 takes none
  int nTextOffset = -1;  // first token read for this slot; -1 = none
};
