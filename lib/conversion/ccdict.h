// The dictionary converter: turns text of the library's code into glyph
// sequences word by word, looking each word up in a sorted key file (15-byte
// keys) and a record file (112-byte records of glyph pairs and positioned
// marks). Words that the dictionary lacks are written "???" and listed.
#pragma once

#include <cstdio>
#include <string>

#include "lib/conversion/ccprgsnk.h"
#include "platform/portable/wintypes.h"

const int DICT_KEY_SIZE = 15;
const int DICT_RECORD_SIZE = 112;

// Index of word's key among keyCount keys, or -1. Key 0 is only the lower
// bound of the search and is never found.
int DictFindWord(const char* word, FILE* keyFile, int keyCount);

// The output byte of a mark code.
BYTE DictCodeToByte(int code);

// Converts the NUL-terminated text and appends the result to output (which
// may hold NULs from the records' glyphs) and each missing word with CR LF to
// missing. Returns the number of bytes appended to output.
int ConvertTextByDictionary(FILE* recordFile, FILE* keyFile, float scale, const char* text,
                            std::string& output, std::string& missing);

// Converts the stream in to its end into out, the missing words into the
// file missingFile, which is replaced whole once the conversion succeeded.
// The dictionary files are opened by name, read-only. Returns false,
// reported, when a file cannot be opened, read or written; what was
// converted before stays written to out.
bool ConvertFileByDictionary(FILE* in, FILE* out, const char* recordFileName,
                             const char* keyFileName, float scale, CCProgressSink* progress,
                             const char* missingFile = "NotFound.txt");
