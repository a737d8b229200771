// Converters that read glyph codes with their letters from 41, in which a
// Lam and the Alef after it, or a Yeh and its tail, are separate bytes: they
// join such pairs into one byte, drop the marks the target does not keep,
// write a few fixed words and map the rest. No state.
#pragma once

#include "platform/portable/wintypes.h"

int ConvertCode57(BYTE c, BYTE next1, char* out);
int ConvertCode58(BYTE c, BYTE next1, char* out);  // the TrueType glyph code -> L
int ConvertCode59(BYTE c, BYTE next1, char* out);  // the TrueType glyph code -> S
int ConvertCode60(const BYTE* pc, BYTE next1, BYTE next2, char* out);
int ConvertCode62(BYTE c, char* out);
int ConvertCode63(BYTE c, BYTE next1, char* out);
