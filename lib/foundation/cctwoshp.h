// The two-shape code's tables, in the library's own character code: one code
// for the forms of a letter that join the next letter and one for those that
// do not. The letter joiner types with them, and the trees and the editor,
// which store and search text in this code, pair a letter's codes with them.
// Generated from the code charts (data/charts/gen_charts.py --keymaps).
//
// A code's place in a list pairs it with the code at the same place of the
// partner list.
#pragma once

#include "platform/portable/wintypes.h"

// The code each typed key 32..126 gives (entry key - 32); 0 types nothing.
extern const BYTE g_abTwoShapeKeys[95];
// The code each character 32..255 a keyboard sends gives (entry ch - 32):
// the key map above for 32..126, and for 128..255 the letters, marks and
// punctuation of the Windows Arabic code page, which a Persian keyboard
// layout sends, each as its key on the US layout types it; 0 types nothing.
extern const BYTE g_abTypedKeys[224];
// Forms that join the next letter (A), and the same letters' forms that do
// not (B).
extern const BYTE g_abTwoShapeA[26], g_abTwoShapeB[26];
// Forms that join the letter before (C), and the same letters' forms that do
// not (D).
extern const BYTE g_abTwoShapeC[11], g_abTwoShapeD[11];
// Every form that joins the next letter (E: A and two letters with one code
// for all their forms), and the final forms that end a word in their place
// (F).
extern const BYTE g_abTwoShapeE[28], g_abTwoShapeF[28];
