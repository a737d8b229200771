// Byte maps of the clipboard, export and TrueType-glyph converters, generated
// with the code charts (data/charts/gen_charts.py) into the same source. Each
// keeps the rows that its converter fixes; the generator refuses charts that
// would change one of them.
#pragma once

#include "platform/portable/wintypes.h"

// L -> Windows-1256 (type 38): every form of a letter to its one byte,
// the removed diacritics 04, 05 and the byte FF to FF.
extern const BYTE g_abLibToWin[256];
// Windows-1256 -> L (type 1): each letter in its unjoined form.
extern const BYTE g_abWinToLib[256];
// Windows-1256 -> S (type 2): each letter in its isolated glyph.
extern const BYTE g_abWinToScreen[256];
// The final, medial and initial glyphs of Windows-1256's letters in S (0: none).
extern const BYTE g_abWinToScreenFinal[256];
extern const BYTE g_abWinToScreenMedial[256];
extern const BYTE g_abWinToScreenInitial[256];
// S -> the TrueType glyph code (type 78); 0 drops a glyph that the fonts lack.
extern const BYTE g_abScreenToTrueType[256];
// S -> the glyph code of type 79; 0 for the bytes beyond its map.
extern const BYTE g_abScreenToGlyph79[256];
// L -> Z (type 53): the Z byte of each letter form of L; 0 for the other
// bytes, which type 53 converts as type 54 does.
extern const BYTE g_abLibToZ[256];
// Windows-1256 -> T0 (type 0): each letter's joining form; FF for the Latin
// letters of the upper half, 0 for the diacritics.
extern const BYTE g_abWinToT0[256];
// M -> L (type 3): each letter in its unjoined form; the bytes below 82 stay.
extern const BYTE g_abMacToLib[256];
// M -> T4 (type 4): one byte for each letter.
extern const BYTE g_abMacToT4[256];
// L -> M (type 39) in the layout of a nonzero option: every form of a letter
// to its one byte.
extern const BYTE g_abLibToMac[256];
// The words that types 3 (in L) and 4 (in T4) write for M's symbol bytes
// X Y Z ~ } | { [ and 8F outside Latin text, NUL-terminated.
extern const BYTE g_aachMacSymbolLib[10][35];
extern const BYTE g_aachMacSymbolT4[10][35];
// The three bytes written for M's ligature Allah (FC): in L by type 3, in T4
// by type 4 (which doubles the first).
extern const BYTE g_abMacAllahLib[4];
extern const BYTE g_abMacAllahT4[4];
