// Byte maps and letter forms of the shaping converters with combined
// diacritics (types 80 and 84), generated with the code charts
// (data/charts/gen_charts.py) into the same source. Type 80's map covers
// 00-FA, type 84's 00-F7; the bytes above give 0, which writes nothing.
#pragma once

#include "platform/portable/wintypes.h"

extern const BYTE g_abDiacriticMap80[256];  // Z -> the code A that type 74 writes
extern const BYTE g_abDiacriticMap84[256];  // Z -> the TrueType glyph code
// Three forms for each four-form letter, in the order: joins only the next,
// joins both, joins only the previous. Type 84 has none for its last letter.
extern const BYTE g_abDiacriticForms80[81];
extern const BYTE g_abDiacriticForms84[78];
// S -> A (type 74): each letter glyph to the glyph of A with its key and
// form (0 for the bytes that are no letter).
extern const BYTE g_abScreenToA[256];
