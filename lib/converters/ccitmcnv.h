// The item-counter converter (type 64): text with the library's backslash
// markup, whose markup the converter object copies. Outside an item (the
// counter 0) the text passes nearly unchanged; inside one (the counter set by
// the last "\i" tag) every byte becomes the pair of bytes of its equivalent.
#pragma once

#include "platform/portable/wintypes.h"

// Writes the output and a NUL; returns the input bytes used (1 to 3, never
// more than the text holds). prev2 and prev1 do not matter to this code.
int ConvertCode64(BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, char* out, int counter);
