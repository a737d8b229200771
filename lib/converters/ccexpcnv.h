// The converters that export the library code L to codes with one byte for
// each letter, whatever its joined form: Windows-1256 for the clipboard copy
// (type 38), for the editor's Windows-1256 format with context rules for
// brackets, diacritics and Latin words (type 54), and its twin for the
// editor's format 4099, whose code Z has one byte a letter from 0xC1 (type 53),
// and the Macintosh Arabic code M in either of its layouts (type 39).
#pragma once

#include <cstddef>

#include "platform/portable/wintypes.h"

// L -> Windows-1256, the copy to the clipboard, which type 1 pastes back: it
// writes reversed the number runs that the paste gathers (digits and the
// separators between them, up to a space), keeps the digits of a Latin word
// in their order (*state 1, entered by returning 0, ended where the paste
// ends it), and marks a letter form that does not join the next letter with
// the zero-width non-joiner.
int ConvertCode38(const BYTE* pc, BYTE next1, BYTE next2, char* out, int* state);
// For a string walk: the byte that type 38 writes, in the Latin mode given,
// for each byte whose conversion needs no neighbour (a Latin letter, a space,
// a letter form that joins the next letter), or 0 where ConvertCode38 itself
// must be called.
const BYTE* GetCopyDirectMap(int latinMode);
// Type 38's fast walk (a CCConvSpan): the bytes that need no neighbour or
// only the next, the letter forms that a non-joiner may follow, the bytes
// written as two, and digit runs.
size_t ConvertSpan38(const BYTE* start, const BYTE* p, const BYTE* end, char* out, size_t room,
                     int* latinMode, size_t* written);
// L -> Windows-1256 with brackets facing the way their Latin or Persian
// context reads, Shadda written before its vowel, and digit runs reversed
// unless they belong to a Latin word (*state 1, entered by returning 0). Its
// runs and Latin mode end where those of type 83, which reads it back, end.
int ConvertCode54(BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, char* out, int* state);
// L -> Z by the rules of type 54 (with type 82 as its reader), with the
// brackets of Z and the marks 04 and 05 removed only after they have ended
// the Latin mode.
int ConvertCode53(BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, char* out, int* state);
// L -> M. option 0 writes Mac OS Arabic's own layout (Alef with Madda, Peh,
// Tcheh, Gaf and Jeh at C2, F3, F5, F8 and FE, Lam-Alef as Lam and Alef);
// any other value the layout with Peh, Gaf, Tcheh and Jeh at 87, 88, 89 and
// 8B and Lam-Alef as one byte. No state, no digit runs.
int ConvertCode39(const BYTE* pc, BYTE next1, BYTE next2, char* out, int option);
