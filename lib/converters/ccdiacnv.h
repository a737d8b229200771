// Shaping converters with combined diacritics: they read Z (the code of the
// editor's format 4099, one byte for a letter) and write a glyph code, each
// letter in the form its neighbours ask for, lam and alef as one ligature,
// and a diacritic after a letter that needs it as the glyph made to sit on
// that letter. No state.
#pragma once

#include "platform/portable/wintypes.h"

int ConvertCode80(BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  char* out);  // Z -> A, the code that type 74 writes
int ConvertCode84(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out);  // Z -> the TrueType glyph code
