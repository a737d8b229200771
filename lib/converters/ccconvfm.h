// What every member of the converter family shares with the converter object:
// the size of the output buffer, the pending run buffer and the end-of-input
// flag. The members themselves are declared by the header of their group.
#pragma once

#include "platform/portable/wintypes.h"

// The converter object's work buffer, which every member writes into.
const int CONV_OUT_SIZE = 1000;
// The pending run buffer holds at most this many bytes and its NUL.
const int CONV_RUN_SIZE = 1000;

// A Latin or digit run being gathered; non-empty between two calls only while
// a run that reached the end of one chunk of a file waits for the next.
extern char g_szConvRun[CONV_RUN_SIZE];
// 1: the input now being converted ends the text; 0: more chunks follow.
extern int g_bConvFinal;

// Empties the run buffer and marks the input as complete: the state every
// string conversion starts from.
void ResetConvRun();

// Writes bytes and a NUL into a member's output buffer.
inline int WriteConvOut(char* out, const BYTE* bytes, int count) {
  for (int i = 0; i < count; ++i) out[i] = (char)bytes[i];
  out[count] = '\0';
  return count;
}
