// Byte maps of the save types of the editor formats whose fonts draw some
// final forms as a body and a separate tail (types 51, 45, 43, 42, 40),
// generated with the code charts (data/charts/gen_charts.py) into the same
// source. Where the load type of a format is built, the save map is its
// inverse. An entry 0 removes the byte.
#pragma once

#include "platform/portable/wintypes.h"

extern const BYTE g_abTailExportMap40[256];  // L -> format 4104
extern const BYTE g_abTailExportMap42[256];  // L -> format 4103
extern const BYTE g_abTailExportMap43[256];  // L -> format 4102
extern const BYTE g_abTailExportMap45[256];  // L -> format 4098
extern const BYTE g_abTailExportMap51[256];  // L -> format 4101
