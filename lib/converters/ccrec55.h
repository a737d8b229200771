// The record form of type 55: text of the library's code (L) converted into
// the text code of a Zarnegar document (A), as the whole-file converter of
// type 55 writes it in its document mode. A Latin stretch is written between
// the document's language switches, its bytes in reverse order; several
// letters take their joined glyph from the letters around them.
#pragma once

#include "platform/portable/wintypes.h"

// The longest output of one call: a Latin run between its two switches.
const int REC55_OUT_SIZE = 1000;

// prev2 and prev1 are 0 before the start of the file (not blanks). Writes
// the output and a NUL into out (REC55_OUT_SIZE bytes) and returns the input
// bytes used.
int ConvertDocRun55(BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, char* out);
