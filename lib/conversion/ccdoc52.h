// Document type 52, the display conversion: the library code L into the screen
// glyph code S in which views, lists and edit items draw Persian text. Markup
// controls pass through unchanged; the letters take the form that their
// neighbours ask for.
#pragma once

#include <cstddef>
#include <cstdio>

#include "lib/conversion/ccprgsnk.h"

// What one conversion carries from position to position. Each conversion
// starts from a fresh state, so a text shows the same glyphs (and the same
// quotation marks) however often it is converted.
struct CCDocState52 {
  int joined = 0;  // 1 while the last letter joins the next one
  int quotes = 0;  // straight double quotes met so far
};

// One position: cur with one byte before and two after it (0 beyond the end).
// Writes 0 to 3 glyph bytes and a NUL into out (4 bytes or more) and returns
// the bytes consumed (1 to 3). altMode and latinMode are read only here.
int ConvertDocEngine52(int prev, int cur, int next1, int next2, char* out, const int* altMode,
                       const int* latinMode, CCDocState52& state);

// Converts the NUL-terminated src into dst of dstSize bytes. altMode and
// latinMode start from the caller's values and follow the G controls of the
// text. Returns dst, or null when dst is too small (dst then holds the
// converted beginning of the text, NUL-terminated) or an argument is missing.
char* ConvertDocString52(const char* src, char* dst, size_t dstSize, int* altMode, int* latinMode);

// Converts the stream in from its current position to its end into out. With
// *paragraphIndex non-zero, out becomes an indexed paragraph file (count,
// greatest length, one entry of offset and length for each paragraph, the
// texts without their 0xB1 ends); out must then be seekable. Returns true on
// success; a read, write or allocation failure is reported and returns false.
bool ConvertDocFile52(FILE* in, FILE* out, int* altMode, int* latinMode, const int* paragraphIndex,
                      CCProgressSink* progress);
