// Byte maps of the run converters from the library code (types 10, 11, 72),
// generated with the code charts (data/charts/gen_charts.py) into the same
// source. Each keeps the rows its converter fixes; an entry 0 removes a byte.
#pragma once

#include "platform/portable/wintypes.h"

// L -> T10: the letters of Z (one byte a letter from C1), the diacritics at
// Windows-1256's places.
extern const BYTE g_abRunMap10[256];
// L -> I: the digits at 80-89, the letters where type 5 puts them.
extern const BYTE g_abRunMap11[256];
// A code laid out like L -> one with its letters from C1 to EA (type 72).
extern const BYTE g_abRunMap72[256];
