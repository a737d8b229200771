// Conversions from glyph codes in which some final letters are a body and a
// separate tail byte and Lam-Alef is one ligature byte (chiefly the code of
// editor format 4098): tails joined into final forms or re-coded, ligatures
// split, the rest mapped. Type 37 marks Latin runs; type 36 writes digit
// runs reversed and turns brackets by their context (*state as type 54).
#pragma once

#include "platform/portable/wintypes.h"

int ConvertCode32(BYTE prev1, BYTE c, BYTE next1, char* out);  // format 4098 -> L
int ConvertCode31(BYTE c, BYTE next1, char* out);              // format 4098 -> format 4102
int ConvertCode34(const BYTE* pc, BYTE next1, char* out);      // format 4098 -> format 4101
int ConvertCode30(BYTE c, BYTE next1, char* out);              // format 4098 -> format 4103
int ConvertCode37(const BYTE* pc, BYTE next1, char* out);      // format 4098 -> format 4105
int ConvertCode36(BYTE prev1, const BYTE* pc, BYTE next1, char* out, int* state);  // -> Z
