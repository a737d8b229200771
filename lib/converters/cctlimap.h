// Byte maps of the conversions from the glyph code of editor format 4098
// (types 30, 31, 32, 34, 36, 37), generated with the code charts
// (data/charts/gen_charts.py) into the same source. Type 32's map is the
// inverse of the format's save type 45. An entry 0 removes a byte.
#pragma once

#include "platform/portable/wintypes.h"

extern const BYTE g_abTailImportMap30[256];  // format 4098 -> format 4103
extern const BYTE g_abTailImportMap31[256];  // format 4098 -> format 4102
extern const BYTE g_abTailImportMap32[256];  // format 4098 -> L
extern const BYTE g_abTailImportMap34[256];  // format 4098 -> format 4101
extern const BYTE g_abTailImportMap36[256];  // a tailed glyph code -> Z
extern const BYTE g_abTailImportMap37[256];  // format 4098 -> format 4105
