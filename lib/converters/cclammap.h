// Byte maps of the Lam-Alef and Yeh converters (types 57 to 60, 62, 63),
// generated with the code charts (data/charts/gen_charts.py) into the same
// source. An entry 0 removes a byte.
#pragma once

#include "platform/portable/wintypes.h"

extern const BYTE g_abLamAlefMap57[256];  // letters from 41 -> letters from 41
extern const BYTE g_abLamAlefMap58[256];  // the TrueType glyph code -> L
extern const BYTE g_abLamAlefMap59[256];  // the TrueType glyph code -> S
extern const BYTE g_abLamAlefMap60[256];  // letters from 41 -> letters from C1
extern const BYTE g_abLamAlefMap62[256];  // letters from 41 -> L
extern const BYTE g_abLamAlefMap63[256];  // letters from 41 -> letters from 1E
