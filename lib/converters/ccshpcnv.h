// Shaping converters with digit runs: they read a code with one byte for a
// letter (Z, the code of the editor's format 4099, or Windows-1256) and choose
// each letter's form from its neighbours, fold lam and alef into one
// ligature, mirror brackets by their context and write digit runs reversed.
// state is the Latin mode (1 inside a Latin word that began with a digit);
// it may be null, and then a digit run that holds a letter is taken digit by
// digit.
#pragma once

#include "platform/portable/wintypes.h"

int ConvertCode81(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int* state);  // Z -> the code that type 75 writes
int ConvertCode82(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int* state);  // Z -> L
int ConvertCode83(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int* state);  // Windows-1256 -> L
int ConvertCode85(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int* state);  // Z -> a two- and four-form glyph code
