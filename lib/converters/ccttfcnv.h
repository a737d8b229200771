// The converters from the screen glyph code S to the glyph codes of the
// product's TrueType fonts, in which the charts print their labels. Inside a
// Latin passage both copy the text, with the transliteration letters as
// plain ASCII.
#pragma once

#include "platform/portable/wintypes.h"

// S -> the TrueType glyph code. Folds a diacritic glyph after a tall letter
// into one combined glyph, writes some letters as a base glyph and a mark,
// drops glyphs the fonts lack, and with operators non-zero writes the seven
// operator glyphs as font switches of the tagged text. Consumes 1 or 2.
int ConvertCode78(BYTE prev1, BYTE c, BYTE next1, char* out, int latin, int operators);
// S -> the glyph code of the same layout used by type 79. Consumes 1.
int ConvertCode79(BYTE c, char* out, int latin);
