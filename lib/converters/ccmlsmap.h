// The character bytes of the MLS cell code, generated with the code charts
// (data/charts/gen_charts.py) into the same source.
#pragma once

#include "platform/portable/wintypes.h"

// L -> MLS (type 44): each letter of L on the byte of the key that types it
// on the Persian keyboard, digits as the signs on their keys with Shift held.
// An entry 0 removes the byte.
extern const BYTE g_abMlsMap44[256];

// MLS -> L (type 28), indexed by a Persian cell's character byte.
// The separate glyph of each code (0 writes nothing).
extern const BYTE g_abMlsMap28[256];
// The joined glyph of the codes that take one after a joining letter (0: none).
extern const BYTE g_abMlsJoined28[256];
// The initial glyph of the letters with one joining code (0: none).
extern const BYTE g_abMlsInitial28[256];
// The letters with three joined forms: joined on both sides, to the letter
// before only, to the letter after only (0: none).
extern const BYTE g_abMlsBoth28[256];
extern const BYTE g_abMlsBefore28[256];
extern const BYTE g_abMlsAfter28[256];
// What a code does to its neighbours: MLS_JOINS_NEXT, MLS_JOINS_PREVIOUS.
extern const BYTE g_abMlsKind28[256];
enum : BYTE { MLS_JOINS_NEXT = 1, MLS_JOINS_PREVIOUS = 2 };
// The diacritic of L that a mark code stands for (0: no mark).
extern const BYTE g_abMlsMarks28[256];
// The diacritic written after the separate glyph of a Hamza code (0: none).
extern const BYTE g_abMlsSecond28[256];
