// Document type 50: documents whose letters sit in ASCII letter and sign
// positions as well as in bytes 128-255, converted into the library's code
// with markup controls. Ligatures and letters with marks over them are
// written as a group that the control i with parameter 1 opens and E closes;
// such a glyph may replace the separate glyph written for the letter before
// (a back-step). Like type 52 it can write an indexed paragraph file.
#pragma once

#include <cstddef>
#include <cstdio>

#include "lib/conversion/ccprgsnk.h"

// What a type-50 conversion carries from step to step. The joining flag
// starts cleared in every conversion; the other two carry over from one
// conversion to the next, as they would in one process-wide state.
struct CCDocState50 {
  int joined = 0;         // the last letter joins the next one
  int previousPrev3 = 0;  // the prev3 of the step before
  int parenthesis = 0;    // inside a ")" ... "(" group
};

// The state that the converters below use.
CCDocState50& DocState50();

// The smallest output buffer of one engine step.
const int DOC50_OUT_SIZE = 32;

// One position: cur with three bytes before and after it. Writes a
// NUL-terminated glyph string into out (DOC50_OUT_SIZE bytes), sets
// *backStep to 0, -1 or -2 (that many bytes already written are replaced by
// this output) and returns the bytes consumed (1 to 4).
int ConvertDocEngine50(int prev3, int prev2, int prev1, int cur, int next1, int next2, int next3,
                       char* out, int* backStep, CCDocState50& state);

// Converts the NUL-terminated src into dst of dstSize bytes. Returns dst, or
// null when an argument is missing or dst is too small (reported; dst then
// holds the converted beginning, NUL-terminated).
char* ConvertDocString50(const char* src, char* dst, size_t dstSize);

// Converts in from its current position to its end into out. With
// paragraphIndex non-zero, out (seekable) becomes an indexed paragraph file
// whose count is the number of 0xB1 bytes; text after the last one is
// written without an entry. Returns false on a read, write or allocation
// failure (reported).
bool ConvertDocFile50(FILE* in, FILE* out, int paragraphIndex, CCProgressSink* progress);

// The number of 0xB1 bytes from the current position to the end; seeks back.
// -1 when the stream cannot be read.
int CountParagraphs50(FILE* in);
