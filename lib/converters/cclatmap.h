// Byte maps of the Latin-run converters (types 73, 61, 55), generated with
// the code charts (data/charts/gen_charts.py) into the same source. Each keeps
// the rows its converter gives; the bytes it leaves open pass through.
#pragma once

#include "platform/portable/wintypes.h"

extern const BYTE g_abLatinRunMap55[256];  // L -> editor format 4105
extern const BYTE g_abLatinRunMap61[256];  // L -> the code of type 61
extern const BYTE g_abLatinRunMap73[256];  // L -> the code of type 73
