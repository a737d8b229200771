// The converters from the Macintosh Arabic code M: into the library code L
// with each letter's joining form chosen from its neighbours (type 3), and
// into T4, a plain code with one byte a letter, with Latin runs marked (type
// 4). M comes in two layouts; option 0 selects the older one (Mac OS Arabic's
// own), in which Alef with Madda, Peh, Tcheh, Gaf and Jeh sit at C2, F3, F5,
// F8 and FE and EC is the Hamza mark; any other value the layout with the
// Persian letters at 87 to 8B and the Lam-Alef ligatures at F3 to F7.
#pragma once

#include "platform/portable/wintypes.h"

// M -> L. Symbol bytes outside Latin text become words; a lone CR becomes
// CR LF.
int ConvertCode03(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int option);
// M -> T4. A run that holds a Latin letter is written as "/Lat/run/Far/";
// a run of digits without one as T4's digits.
int ConvertCode04(BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, char* out, int option);
