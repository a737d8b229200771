// What every member of the converter family shares with the converter object:
// the size of the output buffer, the pending run buffer and the end-of-input
// flag. The members themselves are declared by the header of their group.
#pragma once

#include <cstddef>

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

// The joining converters of types 87 to 93 keep a mode from one call to the
// next within a conversion: each plain member whether it is inside a marked
// Latin stretch, each Zarnegar member how many bytes its Latin run holds.
// Indexed by the type less 87.
const int CONV_JOIN_FIRST_TYPE = 87;
const int CONV_JOIN_TYPES = 7;
extern int g_anJoinLatinMode[CONV_JOIN_TYPES];
extern int g_anZarRunCount[CONV_JOIN_TYPES];

// Empties the run buffer, marks the input as complete and starts the joining
// converters' modes afresh: the state every conversion starts from. (Only the
// chunks of one file conversion share a run and a mode.)
void ResetConvRun();

// The bytes around a position as every member sees them: up to three before
// it (a blank before the start of the text) and up to three after it (0 from
// the text's NUL on, never read past it).
struct CCConvNeighbours {
  CCConvNeighbours(const BYTE* start, const BYTE* p)
      : prev1(p - start >= 1 ? p[-1] : ' '),
        prev2(p - start >= 2 ? p[-2] : ' '),
        prev3(p - start >= 3 ? p[-3] : ' '),
        next1(p[1]),
        next2(next1 ? p[2] : 0),
        next3(next2 ? p[3] : 0) {}
  BYTE prev1, prev2, prev3, next1, next2, next3;
};

// A type's fast walk over a string, beside its member: converts the text
// (which begins at start and ends at end, a NUL) from p on exactly as the
// member would, position after position, changing *latinMode where the
// member would, and writes at most room bytes (no NUL) to out. It stops at
// any position that it leaves to the member. Returns the input bytes taken
// (0 when the member must take the one at p) and the bytes written in
// *written. Only the string conversion calls it: the run buffer is empty
// and the input complete.
typedef size_t (*CCConvSpan)(const BYTE* start, const BYTE* p, const BYTE* end, char* out,
                             size_t room, int* latinMode, size_t* written);

// Writes bytes and a NUL into a member's output buffer.
inline int WriteConvOut(char* out, const BYTE* bytes, int count) {
  for (int i = 0; i < count; ++i) out[i] = (char)bytes[i];
  out[count] = '\0';
  return count;
}
