/*
 * Recognises short control records by feeding bytes one at a time through a transition table. Feed
 * looks up the next state, then picks the code from the state it was in; a record ends after two
 * or three bytes, and the machine is back in state 0.
 */
#include "lib/conversion/cccodest.h"

namespace {

struct Transition {
  int state;
  int byte;
  int next;
};

const Transition kTransitions[] = {
    {0, 1, 1},     {0, 2, 1},     {0, 5, 1},     {0, 28, 2},    {0, 215, 3},   {0, 214, 7},
    {0, 216, 26},  {0, 219, 23},  {0, 218, 5},   {0, 220, 15},  {0, 242, 21},  {0, 222, 4},
    {0, 241, 4},   {0, 223, 5},   {0, 224, 7},   {0, 225, 6},   {0, 226, 25},  {0, 228, 11},
    {0, 230, 7},   {0, 231, 7},   {0, 233, 14},  {0, 234, 8},   {0, 235, 9},   {0, 236, 9},
    {0, 244, 9},   {0, 243, 10},  {0, 245, 12},  {0, 254, 12},  {0, 246, 13},  {0, 250, 14},
    {0, 252, 14},  {0, 255, 14},  {0, 253, 15},  {0, 247, 16},  {0, 248, 17},  {0, 229, 22},
    {0, 213, 27},  {2, 125, 18},  {2, 127, 18},  {2, 126, 19},  {18, 8, 0},    {18, 15, 0},
    {18, 19, 0},   {18, 26, 0},   {18, 7, 0},    {18, 16, 0},   {24, 7, 0},    {24, 16, 0},
    {24, 26, 0},   {-1, 0, 0},
};

// Codes of states 3 to 17 when they see byte 255.
const int kCodesAfter255[] = {26, 6, 8, 62, 43, 11, 101, 68, 16, 14, 19, 4, 5, 32, 41};

}  // namespace

int CCCodeState::Lookup(int state, BYTE byte) {
  for (const Transition* row = kTransitions; row->state != -1; ++row)
    if (row->state == state && row->byte == byte) return row->next;
  return NO_ROW;
}

int CCCodeState::Feed(BYTE byte) {
  const int next = Lookup(m_nState, byte);
  const bool found = next != NO_ROW;
  const int state = m_nState;
  if (state == 0) {
    m_nState = found ? next : 0;
    return found ? 1 : 0;
  }
  if (state == 2) {
    // Bytes other than 125, 126 and 127 go to state 24. The bytes 28, 125, 15 return 1, 201 and
    // 202 in turn.
    m_nState = found ? next : 24;
    return 201;
  }
  int code = 0;
  if (state == 1) {
    code = byte == 0 ? 3 : 0;
  } else if (state >= 3 && state <= 17) {
    // The array starts at state 3: byte 218 leads to state 5, so a following 255 gives entry 2,
    // code 8.
    code = byte == 255 ? kCodesAfter255[state - 3] : 0;
  } else if (state == 18) {
    if (byte == 15) code = 202;
    else if (byte == 7 || byte == 8) code = 205;
    else if (byte == 16 || byte == 19 || byte == 26) code = 1;
    else if (!found) code = 203;
  } else if (state == 19) {
    code = 10;
  } else if (state == 21 || state == 23 || state == 25 || state == 26 || state == 27) {
    // The entries for 22 and 24 only fill the gaps, as those states have branches of their own.
    static const int codes[] = {10, 0, 501, 0, 601, 770, 248};  // states 21 to 27
    code = byte == 255 ? codes[state - 21] : 0;
  } else if (state == 22) {
    code = byte == 255 ? 56 : 99;
  } else if (state == 24) {
    if (byte == 7) code = 205;
    else if (byte == 16 || byte == 26) code = 1;
    else if (!found) code = 203;
  } else {
    return 0;  // a state with no row of its own stays as it is
  }
  // The byte that ends a record is used up even when it gives code 0; it is not tried again as a
  // lead byte.
  m_nState = 0;
  return code;
}
