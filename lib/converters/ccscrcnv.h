// The screen-glyph converters: text in the screen glyph code S, as the views,
// list boxes and edit items hold it, into other codes. Types 76 and 77 give
// the library code back (the copy from a view, from an edit control); 74 and
// 75 write two further glyph codes. Each writes a NUL-terminated output of at
// most four bytes and returns the number of input bytes it consumed.
#pragma once

#include "platform/portable/wintypes.h"

// S -> the glyph code A (letters from 0x41). Consumes 1.
int ConvertCode74(BYTE c, char* out);
// S -> the glyph code with digits at 0x80-0x89 and separate tail bytes. Consumes 1.
int ConvertCode75(BYTE c, char* out);
// S -> L. latin: non-zero inside a Latin passage, where transliteration
// letters become plain ASCII. Consumes 1, or 2 when a diacritic glyph folds
// into a lam-alef ligature.
int ConvertCode76(BYTE c, BYTE next1, char* out, int latin);
// S -> L for the standard edit control; keep 0 also drops the diacritics and
// punctuation below 0x18 (the converter object always passes 1).
int ConvertCode77(BYTE c, BYTE next1, char* out, int keep);

// For a string walk: the one byte that type 76 (with the given latin) or
// type 77 (with keep 1) writes for each glyph that needs no context, or 0 where the
// member itself must be called (also for the backslash and CR, which may
// start markup or a line break). Null for other types.
const BYTE* GetScreenCopyDirectMap(int type, int latin);
