// The converters from Windows-1256 (the clipboard's code page) into glyph
// codes that hold each letter form in its own byte. They choose every
// letter's form from its neighbours: whether the letter before joins it and
// whether the one after accepts a join, looking through up to two diacritics.
#pragma once

#include <cstddef>

#include "platform/portable/wintypes.h"

// Windows-1256 -> T0, a glyph code with separate tails for the letters that
// end a word. Digit runs reversed; brackets face the way of a number they
// stand in. *state as for type 1.
int ConvertCode00(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int* state);
// Windows-1256 -> L, the paste from the clipboard. Digit runs are written
// reversed; a run that holds a Latin letter sets *state to 1 and returns 0,
// so that the position is converted again as part of a Latin word.
int ConvertCode01(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int* state);
// For a string walk: the byte that type 1 writes, in the Latin mode given,
// for each byte whose conversion needs no neighbour (a Latin letter, a space,
// a letter that never changes its form), or 0 where ConvertCode01 itself
// must be called.
const BYTE* GetPasteDirectMap(int latinMode);
// Type 1's fast walk (a CCConvSpan): the letters whose form follows from the
// two joining tests alone, the bytes that need no neighbour, and digit runs.
size_t ConvertSpan01(const BYTE* start, const BYTE* p, const BYTE* end, char* out, size_t room,
                     int* latinMode, size_t* written);
// A Windows-1256 letter that the paste (type 1) joins to a letter before it
// that joins on; the copy (type 38) marks a break in the joining only
// before one of these.
bool IsJoinedOnPaste(BYTE w);
// Windows-1256 -> S, the screen glyph code. No state.
int ConvertCode02(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out);
