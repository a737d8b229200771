// The character bytes of the MLS cell code (type 44), generated with the code
// charts (data/charts/gen_charts.py) into the same source: each letter of L
// on the byte of the key that types it on the Persian keyboard, digits as the
// signs on their keys with Shift held. An entry 0 removes the byte.
#pragma once

#include "platform/portable/wintypes.h"

extern const BYTE g_abMlsMap44[256];
