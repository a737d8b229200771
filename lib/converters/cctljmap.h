// Byte maps of the tail and joining-form converters (types 65 to 71),
// generated with the code charts (data/charts/gen_charts.py) into the same
// source. An entry 0 removes a byte; FF stands for a byte without equivalent.
#pragma once

#include "platform/portable/wintypes.h"

extern const BYTE g_abTailJoinMap65[256];  // the code of type 9 -> L
extern const BYTE g_abTailJoinMap66[256];  // L's layout -> letters at 41-7F and 82-C9
extern const BYTE g_abTailJoinMap67[256];  // the code of type 9 -> I
extern const BYTE g_abTailJoinMap68[256];  // the code of type 26 -> L's layout
extern const BYTE g_abTailJoinMap69[256];  // format 4101 -> format 4098
extern const BYTE g_abTailJoinMap70[256];  // format 4101 -> L
extern const BYTE g_abTailJoinMap71[256];  // L's layout -> letters at 41-7F and 82-C9
