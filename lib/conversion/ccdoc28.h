// Document type 28: the text of an MLS document, read into the library's
// code. The document begins with the signature "MLS 2.00" and a header of 400
// bytes; its text is a sequence of cells of two bytes, a character byte and
// an attribute byte: a Latin character (attribute 0), a Persian letter or
// sign shaped by its neighbours (1), or a letter whose diacritic follows in a
// cell of its own (0x81). The attribute's bit 0x40 changes nothing.
#pragma once

#include <cstddef>
#include <cstdio>

#include "lib/conversion/ccprgsnk.h"

// The longest output of one engine step: a gathered Latin run left by an
// earlier conversion, which the step writes before anything else.
const int DOC28_OUT_SIZE = 1000;

// One cell: cur is its character byte and next1 its attribute; prev2 and
// prev4 are the character bytes of the two cells before, prev1 the second
// byte of the cell before (its attribute, or a diacritic's code), next2 to
// next4 the bytes of the cells after. Writes a NUL-terminated string into
// out (DOC28_OUT_SIZE bytes) and returns the bytes consumed: 2 or 4 for a
// cell (with its diacritic cell), 1 for a byte that starts no cell, and 0
// after writing a waiting Latin run (the same cell is converted next).
int ConvertDocChar28(int prev4, int prev2, int prev1, int cur, int next1, int next2, int next3,
                     int next4, char* out);

// Converts the NUL-terminated cells of src into dst of dstSize bytes. A text
// cut by its NUL sees NUL for every byte after it. Returns dst, or null when
// an argument is missing or dst is too small (reported; dst then holds the
// converted beginning, NUL-terminated).
char* ConvertDocString28(const char* src, char* dst, size_t dstSize);

// Converts an MLS document from the start of in into out: the header is
// checked and skipped, the cells converted. Returns false (reported) for a
// source without the signature, writing nothing, and on a read or write
// failure.
bool ConvertDocFile28(FILE* in, FILE* out, CCProgressSink* progress);
