// The map converters with neighbour rules: each converts mainly through a
// byte map and adds a few rules that look at one neighbour (bytes dropped, a
// letter written with a separate tail or Alef, Lam-Alef pairs written as one
// ligature, a diacritic raised over a tall letter). None keeps a state.
// Each writes its bytes and a NUL into out and returns the input bytes used.
#pragma once

#include "platform/portable/wintypes.h"

int ConvertCode05(BYTE c, char* out);                           // L -> I
int ConvertCode06(BYTE c, char* out);                           // L -> a glyph code
int ConvertCode07(BYTE c, char* out);                           // L -> T0
int ConvertCode08(BYTE c, char* out, BYTE next1);               // format 4104 -> L
int ConvertCode09(const BYTE* pc, BYTE next1, char* out);       // L -> a glyph code
int ConvertCode12(BYTE c, char* out);                           // A -> L
// A -> a glyph code. next1 is only asked whether the text goes on: a letter
// written with its tail takes the byte after it along, never the text's end.
int ConvertCode13(BYTE prev1, BYTE c, BYTE next1, char* out);
int ConvertCode14(BYTE c, char* out);                           // A -> S
int ConvertCode15(const BYTE* pc, BYTE next1, BYTE next2, char* out);  // A -> W
int ConvertCode16(BYTE c, BYTE next1, char* out);               // I -> L
int ConvertCode17(BYTE prev1, BYTE c, char* out);               // I -> L
int ConvertCode18(BYTE prev1, BYTE c, char* out);               // I -> T0
int ConvertCode19(BYTE prev1, BYTE c, char* out);               // format 4103 -> L
int ConvertCode20(BYTE prev1, const BYTE* pc, char* out);       // I -> the code of type 9
int ConvertCode21(BYTE prev1, BYTE c, BYTE next1, char* out);   // I -> S
int ConvertCode22(BYTE c, BYTE next1, char* out);               // format 4102 -> a glyph code
int ConvertCode23(BYTE c, char* out);                           // L -> I
int ConvertCode24(BYTE c, BYTE next1, char* out);               // format 4102 -> T0
int ConvertCode25(BYTE c, BYTE next1, char* out);               // format 4102 -> L
int ConvertCode26(const BYTE* pc, BYTE next1, char* out);       // format 4102 -> type 68's code
