// Converters that read glyph codes laid out like the library code, in which
// a few final letters (EA, ED, EE) are written as a body and a separate tail
// byte (90 or A0): they join or split the tails, choose joined forms from
// the neighbours (66, 71) and map the rest. Each uses one position, except
// type 69's Lam-Alef pair. No state.
#pragma once

#include "platform/portable/wintypes.h"

int ConvertCode65(const BYTE* pc, BYTE next1, char* out);              // type 9's code -> L
int ConvertCode66(BYTE prev1, const BYTE* pc, BYTE next1, char* out);  // -> letters from 41
int ConvertCode67(const BYTE* pc, BYTE next1, char* out);              // type 9's code -> I
int ConvertCode68(const BYTE* pc, BYTE next1, char* out);              // type 26's code -> L's layout
int ConvertCode69(const BYTE* pc, BYTE next1, char* out);              // format 4101 -> 4098
int ConvertCode70(const BYTE* pc, BYTE next1, char* out);              // format 4101 -> L
int ConvertCode71(BYTE prev1, const BYTE* pc, BYTE next1, char* out);  // -> letters from 41
