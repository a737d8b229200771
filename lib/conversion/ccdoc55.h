// The whole-file converter of type 55: a file of the library's code written
// either as the marked plain text of the editor's format 4105 ("/Far/" and
// the text, each Latin stretch between "/Lat/" and "/Far/"), or as a
// Zarnegar document: a fixed header, one record for each line of text in the
// document's own code, and a fixed trailer.
#pragma once

#include <cstdio>
#include <string>

#include "lib/conversion/ccprgsnk.h"

// The header of the Zarnegar documents that type 55 writes: 5962 bytes, the
// signature "ZARNEGAR7500", a table of 30 fonts from byte 1024 (font 18 the
// Persian font that the record head 1C 12 selects, font 23 the Latin font of
// 1C 17), and the 153 zero bytes and the block of 54 bytes before the text.
const std::string& Doc55Header();
const size_t DOC55_HEADER_SIZE = 5962;

// Converts in from its current position to its end into out: a Zarnegar
// document when *mode is not 0, else the marked plain text. A line longer
// than a record can hold is cut into several records. Returns false,
// reported, when an argument is missing or the input cannot be read or the
// output written.
bool ConvertDocFile55(FILE* in, FILE* out, const int* mode, CCProgressSink* progress);
