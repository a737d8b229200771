// Recognises the lead bytes of the control records in Zarnegar documents: a
// small table-driven state machine fed one byte at a time. The code that Feed
// returns names the record kind (see ParseZarControl).
#pragma once

#include "platform/portable/wintypes.h"

class CCCodeState {
 public:
  static constexpr int NO_ROW = 32767;

  CCCodeState() = default;
  void Reset() { m_nState = 0; }
  // Moves the state on by one byte and returns the code of what was seen;
  // 0 when no record is recognised.
  int Feed(BYTE byte);
  // The next state for state and byte from the transition table, or NO_ROW.
  static int Lookup(int state, BYTE byte);
  int GetState() const { return m_nState; }

 private:
  int m_nState = 0;
};
