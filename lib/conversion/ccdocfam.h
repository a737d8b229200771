// Shared routines of the document converter family: byte-set search, the
// tag-key table of the tagged-text documents and the paragraph counter of
// the display documents.
#pragma once

#include <cstdio>

// Position of the first byte c in the NUL-terminated set, or -1. A NUL c is
// found at the terminator: the result is then the set's length.
int FindCharIndex(const char* set, int c);

// Index of a two-character key in the tag-key table, or -1.
int TagKeyIndex(const char* key);
// Template of entry index ("#", "####", "#####", "$" or ""); "" for a bad index.
const char* TagKeyTemplate(int index);
// Length of count numbers (digits and one closing byte each) at the start of
// text, stopping also where the byte after the current one is NUL; -1 for 0.
int TagParamLength(int count, const char* text);

// Paragraph count of a display document: its 0xB1 bytes (the four parameter
// bytes of a \k control are not looked at), plus one when the stream does not
// end with 0xB1. Reads from the current position to the end and seeks back;
// -1 when the stream cannot be read.
int CountParagraphs(FILE* in);
