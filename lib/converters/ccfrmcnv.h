// Form selection for the four-form glyph codes: each letter written as the
// glyph of its place in a word (alone, joined to the letter before, to the
// letter after, or on both sides), chosen from whether the byte before is a
// letter that joins forward and the byte after one that takes the join. A
// zero next byte (the end of the text) takes the join.
//
// Each writes its output and a NUL and returns the input bytes used: 1, or
// 2 for a lam and the alef that it makes a lam-alef with.
#pragma once

#include "platform/portable/wintypes.h"

// L -> A; the paragraph end becomes CR LF, ASCII 21-7F is copied, a fatha
// over an alef, tah or zah and a kasra under a letter with a descender take
// their raised and lowered glyphs.
int ConvertCode41(BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, char* out);
// The code of editor format 4098 -> A. A tailed letter before its tail takes
// the glyph with the tail, and the tail writes nothing.
int ConvertCode29(BYTE prev1, BYTE c, BYTE next1, char* out);
// The code of editor format 4098 -> the TrueType glyph code; a letter with
// hamza is written as its body and the hamza glyph.
int ConvertCode33(BYTE prev1, BYTE c, BYTE next1, char* out);
// The code of editor format 4098 -> S.
int ConvertCode35(BYTE prev1, BYTE c, BYTE next1, char* out);
// The code of editor format 4102 -> S.
int ConvertCode27(BYTE prev1, BYTE c, BYTE next1, char* out);
