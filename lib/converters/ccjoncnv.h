// Joining converters: they read the plain text of the editor's format 4105,
// in which a letter has one byte wherever it stands in a word and every
// Latin stretch lies between "/Lat/" and "/Far/", and write a glyph code
// with a byte for each shape of a letter, chosen from whether the letter
// before joins to it and the letter after accepts the join (looking through
// up to two diacritics on either side).
#pragma once

#include "platform/portable/wintypes.h"

// Writes the input bytes unchanged apart from the letters' shapes; the
// diacritics and a few marks are removed. Returns the input bytes used: 1,
// or up to 5 for a Latin marker (never more than the text has left).
int ConvertCode88(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out);
