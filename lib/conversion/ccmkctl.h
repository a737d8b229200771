// Length of a control of the library's backslash markup, as the converters
// skip, copy or interpret it: a backslash, a letter of a fixed list and the
// letter's parameter bytes, where a parameter byte written as a character code
// (a backslash and three digits) makes the control 3 bytes longer.
#pragma once

#include <cstddef>

#include "platform/portable/wintypes.h"

// The control letters in the order of their lengths.
extern const char g_szMarkupControlLetters[];

bool IsMarkupControlLetter(BYTE letter);

// The length of the control that starts at text, or 0 when no control starts
// there (no backslash, or the next byte is no control letter or lies beyond
// available). A control cut off by the end of the available bytes (or by a
// NUL) is measured only up to there.
int MarkupControlLength(const BYTE* text, size_t available);
