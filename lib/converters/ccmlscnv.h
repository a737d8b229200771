// Export of the library code L to the text of an MLS document: every
// character becomes a cell of a character byte and an attribute byte (41 a
// Persian-script cell, 40 a Latin one, 81 a cell followed by a diacritic
// cell 01 and its code). The converter object writes the document's header;
// this member converts the text only.
#pragma once

#include "platform/portable/wintypes.h"

// Writes one or more cells and a NUL; returns the input bytes used. A Latin
// run that reaches the end of a chunk that is not the last waits in the
// shared run buffer; the next call writes it before anything else.
int ConvertCode44(BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, char* out);

// Reverses a NUL-terminated text in place; null, empty and one-byte texts
// stay as they are.
void ReverseText(char* text);
