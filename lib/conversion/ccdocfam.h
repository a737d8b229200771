// Shared routines of the document converter family: byte-set search, the
// tag-key table of the tagged-text documents and the paragraph counter of
// the display documents.
#pragma once

#include <cstddef>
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

// The length of the tagged-text tag at data[pos], a backslash: the backslash,
// its two-character key (matched without regard to case) and the parameters
// that the key's template asks for, as far as length goes. 0 when two bytes
// do not follow; *known (may be null) tells whether the key is in the table
// (an unknown key's tag is its three bytes).
int TaggedTagLength(const unsigned char* data, size_t pos, size_t length, bool* known);

// Paragraph count of a display document: its 0xB1 bytes (the four parameter
// bytes of a \k control are not looked at), plus one when the stream does not
// end with 0xB1. Reads from the current position to the end and seeks back;
// -1 when the stream cannot be read.
int CountParagraphs(FILE* in);
