// The table of conversion types: one row for each type from 0 to 93 with
// everything that the converter object decides by type: how a string of the
// type is converted, its per-character converter (and the Zarnegar-document
// variant of types 87 to 93), its string and whole-file converters, and what
// a file of the type begins with. A new converter is added by filling in its
// type's row; the converter object reads nothing else.
#pragma once

#include <cstddef>
#include <cstdio>

#include "lib/converters/ccconvfm.h"
#include "platform/portable/wintypes.h"

class CCProgressSink;

// How the string conversion treats a type.
enum CCConvStringPath {
  CONV_PATH_PER_CHARACTER,  // each position through the per-character converter
  CONV_PATH_DOCUMENT,       // a whole-document type: its string converter, if built
  CONV_PATH_NONE,           // no converter: the text is copied unchanged
  CONV_PATH_MARKUP_COPY,    // markup controls pass through, the rest per character
  CONV_PATH_MARKUP_PLAIN,   // markup becomes plain text, the rest per character
  CONV_PATH_MARKUP_TAGGED   // markup becomes tagged text, the rest per character
};

// How the whole-file conversion treats a type.
enum CCConvFilePath {
  CONV_FILE_PER_CHARACTER,  // in chunks, each position through the per-character converter
  CONV_FILE_WHOLE_FILE,     // the type's whole-file converter reads and writes the streams
  CONV_FILE_COPY            // the file is copied unchanged
};

// What a file of the type begins with (bits of CCConvTypeInfo::traits).
enum : unsigned {
  CONV_PERSIAN_PREFIX = 1,  // written text begins with "/Far/" (marked plain text)
  CONV_MLS_HEADER_OUT = 4,  // the destination begins with the 400-byte MLS header
  CONV_ZARNEGAR = 8         // a source may be a Zarnegar document, read by the Zarnegar variant
};

// The arguments of one per-character step. Each converter takes the ones it
// needs; the names are those of the converters' parameters.
struct CCConvStepArgs {
  BYTE prev3, prev2, prev1;  // ' ' before the start of the text
  const BYTE* pc;            // the position: the converter may look further ahead
  BYTE next1, next2, next3;  // 0 from the text's NUL on
  char* out;                 // the work buffer; the converter writes its NUL
  int* state;                // the conversion's Latin mode; null when the caller keeps none
  int option;                // the alternative mode (types 3, 4 and 39: the Macintosh layout)
  int extra;                 // the string conversion's last argument (type 78's font switches)
  int attribute;             // the attribute flag of a Zarnegar document
  int smbFont;               // the "SMB"-font flag of a Zarnegar document
  int counter;               // the item counter of type 64

  BYTE c() const { return *pc; }
  int StateValue() const { return state ? *state : 0; }
  // Moves the step to the position p of a text that begins at start; the
  // other arguments stay as they were set. A walk keeps one step and moves
  // it: filling in every argument at every position slows the conversions
  // by a fifth.
  void MoveTo(const BYTE* start, const BYTE* p) {
    const CCConvNeighbours around(start, p);
    prev3 = around.prev3;
    prev2 = around.prev2;
    prev1 = around.prev1;
    pc = p;
    next1 = around.next1;
    next2 = around.next2;
    next3 = around.next3;
  }
};

// The arguments that a whole-file converter may take besides its streams.
struct CCDocFileArgs {
  int paragraphIndex;
  int altMode;
  int latinMode;
  CCProgressSink* progress;
  int exportTags;  // the file conversion's tag-export flag; type 55's output form
};

// A per-character converter: the bytes of the source used (0 hands the
// position back after a change of state).
typedef int (*CCConvMember)(const CCConvStepArgs& step);
// A string converter: converts source into destination (size bytes with the
// NUL) and returns the output's length (type 48's output may hold NUL bytes
// of its own), or -1 when the output does not fit or cannot be made (reported).
typedef int (*CCDocStringConverter)(const char* source, char* destination, size_t size,
                                    int altMode, int latinMode);
// A whole-file converter: false when the conversion failed (reported).
typedef bool (*CCDocFileConverter)(FILE* in, FILE* out, const CCDocFileArgs& args);
// A table of the output byte of each glyph that needs no context, for the
// Latin mode given; 0 where the per-character converter must be called.
typedef const BYTE* (*CCConvDirectMap)(int latinMode);

// What a per-character converter reads of its step besides the type's
// constant tables. A converter that reads only a few values of the step is
// run once for each of their values to find the bytes that it writes the
// same whatever their neighbours: the string conversion copies those
// through a table (ccdirtab.h) instead of calling the converter.
enum CCConvReads {
  CONV_READS_CONTEXT,            // anything: the neighbours, the text further on, the run buffer
  CONV_READS_BYTE,               // the byte and the value of the Latin mode
  CONV_READS_BYTE_AND_NEXT,      // the byte, next1 and the value of the Latin mode
  CONV_READS_PREVIOUS_AND_BYTE   // prev1, the byte and the value of the Latin mode
};

// One row of the table. A null converter is one that this build lacks: the
// converter object then keeps the text or the file as it is, as for a type
// that has none.
struct CCConvTypeInfo {
  int type;
  CCConvStringPath path;
  CCConvMember member;  // the per-character converter (for types 87 to 93 the plain variant)
  unsigned traits = 0;
  CCConvFilePath filePath = CONV_FILE_PER_CHARACTER;
  CCDocStringConverter stringConverter = nullptr;
  CCDocFileConverter fileConverter = nullptr;
  CCConvMember zarnegarMember = nullptr;  // used instead of member while a Zarnegar document is read
  // The member's own table of the bytes that need no context; without one,
  // reads lets the walk make such a table by running the member.
  CCConvDirectMap directMap = nullptr;
  CCConvReads reads = CONV_READS_CONTEXT;
  // The member's own fast walk, for the bytes that need their neighbours
  // but no run or change of mode; null: the direct table alone.
  CCConvSpan span = nullptr;

  // The character whose code is the type ('.' for 46 ...); 0 below 46.
  constexpr char Letter() const { return type >= 46 ? (char)type : 0; }
  constexpr bool HasMember() const { return member != nullptr; }
  constexpr bool Has(unsigned trait) const { return (traits & trait) != 0; }
};

constexpr int CONV_TYPE_COUNT = 94;

// The row of type; for a type outside 0..93 a row with no converter at all
// (the text is kept).
const CCConvTypeInfo& GetConvTypeInfo(int type);
