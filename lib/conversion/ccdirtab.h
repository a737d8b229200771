// The direct tables of the string conversion: for a type and a Latin mode,
// the one byte that the type's per-character converter writes for each byte
// whose conversion needs nothing else (no neighbour, no state change, no run),
// or 0 where the converter must be called. The walk copies a text through
// the table up to the next byte that needs its converter, so that most bytes
// cost a table look-up instead of a call.
#pragma once

#include "lib/conversion/cctyptab.h"
#include "platform/portable/wintypes.h"

// The table of the row's type in the Latin mode given: the converter's own
// (the row's directMap), or one made once by running the converter on every
// value of what it reads (the row's reads); null when there is none, and for
// a Latin mode other than 0 and 1 when the table is made.
const BYTE* GetConvDirectTable(const CCConvTypeInfo& row, int latinMode);
