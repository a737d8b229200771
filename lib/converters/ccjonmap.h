// Maps and form tables of the joining converters of types 86 to 93,
// generated with the code charts (data/charts/gen_charts.py, maps_join.py)
// into the same source. A plain member's map takes the code of editor
// format 4105 (F) to its output code, a Zarnegar member's map A; type 86
// reads Z. An entry 0 removes the byte.
#pragma once

#include "platform/portable/wintypes.h"

extern const BYTE g_abJoinMap86[256];  // Z -> S
extern const BYTE g_abJoinMap87[256];  // F -> the code of editor format 4104
extern const BYTE g_abJoinMap89[256];  // F -> the code of editor format 4098
extern const BYTE g_abJoinMap90[256];  // F -> L
extern const BYTE g_abJoinMap91[256];  // F -> the TrueType glyph code
extern const BYTE g_abJoinMap92[256];  // F -> the code of editor format 4101
extern const BYTE g_abJoinMap93[256];  // F -> S

extern const BYTE g_abZarMap87[256];  // A -> the code of editor format 4104
extern const BYTE g_abZarMap88[256];  // A -> F with the joining forms of type 88
extern const BYTE g_abZarMap89[256];  // A -> the code of editor format 4098
extern const BYTE g_abZarMap90[256];  // A -> L
extern const BYTE g_abZarMap91[256];  // A -> the TrueType glyph code
extern const BYTE g_abZarMap92[256];  // A -> the code of editor format 4101
extern const BYTE g_abZarMap93[256];  // A -> S

// The joined-forward form of each letter of a member's two-shape set, in the
// set's order (types 86 and 93: the form joined to the letter before).
extern const BYTE g_abJoinTwo86[12];
extern const BYTE g_abJoinTwo87[20];
extern const BYTE g_abJoinTwo88[20];
extern const BYTE g_abJoinTwo89[20];
extern const BYTE g_abJoinTwo90[20];
extern const BYTE g_abJoinTwo91[10];
extern const BYTE g_abJoinTwo92[20];
extern const BYTE g_abJoinTwo93[12];
// Three forms of each letter of a member's four-shape set: joined to the
// letter before only, on both sides, to the letter after only.
extern const BYTE g_abJoinFour86[81];
extern const BYTE g_abJoinFour87[15];
extern const BYTE g_abJoinFour88[15];
extern const BYTE g_abJoinFour89[15];
extern const BYTE g_abJoinFour90[15];
extern const BYTE g_abJoinFour91[81];
extern const BYTE g_abJoinFour92[15];
extern const BYTE g_abJoinFour93[81];
