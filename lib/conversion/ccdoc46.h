// Document types 46 and 47: documents whose Persian letters sit in bytes
// 128-255 and whose ASCII bytes are Latin text, converted into the library's
// glyph code with the tagged-text tags of the source copied through. Type 46
// knows a Latin mode, an alternative-glyph mode and marks over the lam-alef;
// type 47 has no modes.
#pragma once

#include <cstddef>
#include <cstdio>

// The joining flag that types 46 and 47 share: 1 while the last converted
// letter joins the next one. The string converters start it cleared; the
// whole-file converters go on from what the conversion before left.
struct CCDocState46 {
  int joined = 0;
};

// The state that the converters below use.
CCDocState46& DocState46();

// The smallest output buffer of one engine step of either type.
const int DOC46_OUT_SIZE = 22;

// One position of type 46: cur with one byte before and three after it (0
// beyond the end). Clears out (DOC46_OUT_SIZE bytes), writes a NUL-terminated
// glyph string into it and returns the bytes consumed (1 to 4).
int ConvertDocEngine46(int prev, int cur, int next1, int next2, int next3, char* out, int latinMode,
                       int altMode, const CCDocState46& state);

// One position of type 47: cur and two bytes after it; the byte before does
// not matter to this code. Returns the bytes consumed (1 to 3).
int ConvertDocEngine47(int prev, int cur, int next1, int next2, char* out,
                       const CCDocState46& state);

// Convert the NUL-terminated src into dst of dstSize bytes. Return dst, or
// null when an argument is missing or dst is too small (reported; dst then
// holds the converted beginning, NUL-terminated).
char* ConvertDocString46(const char* src, char* dst, size_t dstSize, int latinMode, int altMode);
char* ConvertDocString47(const char* src, char* dst, size_t dstSize);

// Convert in from its current position to its end into out. Return false on
// a read, write or allocation failure (reported).
bool ConvertDocFile46(FILE* in, FILE* out, int latinMode, int altMode);
bool ConvertDocFile47(FILE* in, FILE* out);
