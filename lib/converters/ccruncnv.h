// The run converters that export the library code L: type 10 to T10 (the
// letters of Z from C1, Windows-1256's diacritics), with digit runs written
// reversed and brackets facing the way their Latin or Persian context reads;
// type 11 to I (digits at 80-89), with Latin runs between "/Lat/" and
// "/Far/", CR LF for the paragraph end and a connecting byte after the
// letters that need one. Type 72 is type 10's twin for a code laid out
// like L.
#pragma once

#include "platform/portable/wintypes.h"

// *state is 1 inside a Latin token (a digit run that held a Latin letter:
// the member then returns 0 to see the position again) and 0 otherwise;
// a null state is treated as 0.
int ConvertCode10(const BYTE* pc, BYTE next1, BYTE next2, char* out, int* state);
int ConvertCode11(const BYTE* pc, BYTE next1, char* out);
// A code laid out like L -> one with its letters from C1 to EA: digit runs
// reversed and brackets as in type 10 (*state likewise), tails before a
// letter as the mark FE, Lam-Alef as Lam and Alef.
int ConvertCode72(const BYTE* pc, BYTE next1, char* out, int* state);

// Whether a bracket at pc stands by Latin text: the first letter or digit met
// before CR, LF, NUL or a byte of 7F or above, after it (forward) or before it
// (never before the start of the text that the converter object is
// converting; without one, nothing is found backward).
bool BracketHasLatinContext(const BYTE* pc, bool forward);
