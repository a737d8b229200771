// The Latin run of the exporting converters: a stretch of Latin text,
// gathered in the shared run buffer and written at once between the marks
// "/Lat/" and "/Far/", so that the reader of the marked plain text can tell
// it from the Persian around it. A stretch without Latin letters (digits and
// signs alone) goes through the converter's map instead.
#pragma once

#include <cstddef>

#include "platform/portable/wintypes.h"

// Where a run may start: an ASCII letter, digit, or one of "[]{}".
bool StartsLatinRun(BYTE c);

// Gathers the run that starts at pc up to CR, LF, NUL or a byte of 0x7F or
// above. At the end of a chunk that is not the last (g_bConvFinal 0) the run
// waits in the run buffer and nothing is written. Bytes of trim (a
// NUL-terminated list) at its end are given back (only this call's). A run with
// a Latin letter or bracket, or one that an earlier chunk began, is written
// between the marks, any other byte by byte through map (an entry 0 removes
// the byte). Returns the input bytes used, at least 1. A run too long for the
// run buffer and the output is written in pieces.
int GatherLatinRun(const BYTE* pc, char* out, const BYTE* map, const char* trim);

// The run that GatherLatinRun writes from pc when no earlier chunk left part
// of it pending: the bytes it keeps, and in latin whether they go between
// the marks, which carry them unchanged. It changes nothing, so that a
// caller can tell beforehand which bytes of its text will stand there.
size_t MeasureLatinRun(const BYTE* pc, const char* trim, bool* latin);

// The same run in the form of a Zarnegar document: a Latin run between the
// language switches 1C 17 and 1C 12, its bytes in reverse order (the closing
// switch left out when the run ends at a paragraph end B1 or a CR); any
// other run byte by byte through map.
int GatherLatinRunReversed(const BYTE* pc, char* out, const BYTE* map, const char* trim);
