// The converters that export the library code L to codes of marked plain
// text: each stretch of Latin text is written between "/Lat/" and "/Far/",
// the rest through a few rules (connecting bytes, Hamza carriers, Lam-Alef)
// and the member's map. Type 55 is the save type of editor format 4105.
// A Latin run that reaches the end of a chunk that is not the last waits in
// the shared run buffer for the next one.
#pragma once

#include <cstddef>

#include "platform/portable/wintypes.h"

int ConvertCode73(const BYTE* pc, BYTE next1, char* out);
int ConvertCode61(const BYTE* pc, BYTE next1, char* out);
int ConvertCode55(const BYTE* pc, BYTE next1, char* out);

// The bytes of a whole text (converted at once, as the last chunk) from pc
// that type 55 takes as one run, 0 when no run starts there; latin tells
// whether it writes them between the marks "/Lat/" and "/Far/", unchanged,
// or byte by byte through its map.
size_t MarkedRunAt55(const BYTE* pc, bool* latin);
