// Document types 48 and 49: documents whose letters sit in ASCII letter and
// sign positions as well as in bytes 128-255 (the code of chart D50, like
// type 50), converted into tagged text in the library's code. Special glyphs
// are written in font 10 between "\FA10@" and "\FA9@"; type 48 also writes
// number records. Both copy the document's tagged-text tags, turn its
// centring controls into "\ac", and in whole files copy the blocks between
// "\[" and "\]" unconverted.
#pragma once

#include <cstddef>
#include <cstdio>

#include "lib/conversion/ccprgsnk.h"

// What the conversions of types 48 and 49 carry from step to step. The
// joining flag starts cleared in every string conversion and goes on into a
// whole-file one; the rest carries over from one conversion to the next, as
// it would in one process-wide state.
struct CCDocState48 {
  int joined = 0;            // the last converted letter joins the next
  int previousPrev3[2] = {0, 0};  // the prev3 of the step before, types 48 and 49
  int number[2] = {0, 0};    // a ")" waits for its digits, types 48 and 49
  int fontReturn49 = 1;      // type 49's first step writes "\FA9@"
};

// The state that the converters below use.
CCDocState48& DocState48();

// The smallest output buffer of one engine step.
const int DOC48_OUT_SIZE = 32;

// One position: cur with three bytes before and after it. Writes the step's
// glyphs into out (DOC48_OUT_SIZE bytes), sets *backStep to 0 or below (that
// many bytes already written are replaced) and returns the bytes consumed (1
// to 4; type 49 also 0 for its first step). *outLength, when not 0, is the
// number of bytes of out to write: a number record holds NUL bytes.
int ConvertDocEngine48(int prev3, int prev2, int prev1, int cur, int next1, int next2, int next3,
                       char* out, int* backStep, int* outLength, CCDocState48& state);
int ConvertDocEngine49(int prev3, int prev2, int prev1, int cur, int next1, int next2, int next3,
                       char* out, int* backStep, CCDocState48& state);

// The glyphs of two marks, by their places in the mark list (-1: none),
// into out[0..4]; out[0] is left alone when both are -1.
void ComposeMarks48(int first, int second, char* out);

// Convert the NUL-terminated src into dst of dstSize bytes. Return the
// output's length (type 48's may hold NUL bytes), or -1 when an argument is
// missing or dst is too small (reported; dst holds the converted beginning).
int ConvertDocString48(const char* src, char* dst, size_t dstSize);
int ConvertDocString49(const char* src, char* dst, size_t dstSize);

// Convert in from its current position to its end into out. Return false on
// a read, write or allocation failure (reported).
bool ConvertDocFile48(FILE* in, FILE* out, CCProgressSink* progress);
bool ConvertDocFile49(FILE* in, FILE* out);
