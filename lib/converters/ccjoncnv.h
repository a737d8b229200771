// Joining converters: they read text in which a letter has one byte wherever
// it stands in a word and write a glyph code with a byte for each shape of a
// letter, chosen from whether the letter before joins to it and the letter
// after accepts the join (looking through up to two diacritics on either
// side). The plain members of types 87 to 93 read the marked plain text of
// the editor's format 4105 (F), in which every Latin stretch lies between
// "/Lat/" and "/Far/"; type 86 reads Z.
//
// Each writes its output and a NUL and returns the input bytes used: 1, 2
// for a pair that a rule joins, or 5 for a Latin marker (the converter
// object never lets a marker take more bytes than the text has left).
#pragma once

#include "platform/portable/wintypes.h"

// Z -> S. Also turns a lone CR into CR LF and removes FE.
int ConvertCode86(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out);

// F -> the code of editor format 4104, with tails after the letters that do not join.
int ConvertCode87(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out);
// F -> F with the letters' shapes; the diacritics and a few marks removed.
int ConvertCode88(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out);
// F -> the code of editor format 4098, with tails after the letters that do not join.
int ConvertCode89(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out);
// F -> L: the load type of editor format 4105.
int ConvertCode90(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out);
// F -> the TrueType glyph code.
int ConvertCode91(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out);
// F -> the code of editor format 4101, with tails after the letters that do not join.
int ConvertCode92(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out);
// F -> S.
int ConvertCode93(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out);
