// Export of the library code L to the glyph codes of the editor formats whose
// fonts draw some final forms as a body byte and a separate tail byte: Heh
// joined after a letter that joins on, tails after the word-final forms,
// Lam-Alef ligatures (45, 40). All but type 40 drop L's diacritics; all
// write the paragraph end as CR LF. No state.
#pragma once

#include "platform/portable/wintypes.h"

int ConvertCode51(BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, char* out);  // format 4101
int ConvertCode45(BYTE prev2, BYTE prev1, BYTE c, BYTE next1, char* out);         // format 4098
int ConvertCode43(BYTE prev2, BYTE prev1, BYTE c, char* out);                     // format 4102
int ConvertCode42(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, char* out);         // format 4103
int ConvertCode40(BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, char* out);  // format 4104
