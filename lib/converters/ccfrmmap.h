// Maps of the form-selection converters of the four-form glyph codes,
// generated with the code charts (data/charts/gen_charts.py, maps_form.py)
// into the same source. g_abFormMapNN gives a byte alone; g_abFormJoinedNN
// the form of each letter of the converter's two-form set when the letter
// before joins it (0 for the bytes outside the set). An entry 0 of a map
// removes the byte.
#pragma once

#include "platform/portable/wintypes.h"

extern const BYTE g_abFormMap41[256];  // L -> A
extern const BYTE g_abFormMap29[256];  // the code of editor format 4098 -> A
extern const BYTE g_abFormMap33[256];  // the code of editor format 4098 -> the TrueType glyph code
extern const BYTE g_abFormMap35[256];  // the code of editor format 4098 -> S
extern const BYTE g_abFormMap27[256];  // the code of editor format 4102 -> S
extern const BYTE g_abFormJoined41[256];
extern const BYTE g_abFormJoined29[256];
extern const BYTE g_abFormJoined33[256];
extern const BYTE g_abFormJoined35[256];
extern const BYTE g_abFormJoined27[256];

// L -> A in the record form of type 55 (the text of the Zarnegar documents
// that type 55 writes): the map, and the joined form of each letter that has
// one (0 for the others).
extern const BYTE g_abRecordMap55[256];
extern const BYTE g_abRecordJoined55[256];
