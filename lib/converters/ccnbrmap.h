// Byte maps and letter sets of the map converters with neighbour rules
// (types 5 to 9 and 12 to 26), generated with the code charts
// (data/charts/gen_charts.py) into the same source. Each map keeps the rows
// its converter fixes; the bytes it leaves open pass through unchanged. An
// entry 0 removes the byte.
#pragma once

#include "platform/portable/wintypes.h"

extern const BYTE g_abNbrMap05[256];  // L -> I
extern const BYTE g_abNbrMap06[256];  // L -> a glyph code (undone by type 22)
extern const BYTE g_abNbrMap07[256];  // L -> T0
extern const BYTE g_abNbrMap08[256];  // editor format 4104 -> L
extern const BYTE g_abNbrMap09[256];  // L -> the code of type 9
extern const BYTE g_abNbrMap12[256];  // A -> L
extern const BYTE g_abNbrMap13[256];  // A -> a glyph code
extern const BYTE g_abNbrMap14[256];  // A -> S
extern const BYTE g_abNbrMap15[256];  // A -> Windows-1256
extern const BYTE g_abNbrMap16[256];  // I -> L
extern const BYTE g_abNbrMap17[256];  // I -> L
extern const BYTE g_abNbrMap18[256];  // I -> T0
extern const BYTE g_abNbrMap19[256];  // editor format 4103 -> L
extern const BYTE g_abNbrMap20[256];  // I -> the code of type 9
extern const BYTE g_abNbrMap21[256];  // I -> S
extern const BYTE g_abNbrMap22[256];  // editor format 4102 -> a glyph code
extern const BYTE g_abNbrMap23[256];  // L -> I
extern const BYTE g_abNbrMap24[256];  // editor format 4102 -> T0
extern const BYTE g_abNbrMap25[256];  // editor format 4102 -> L
extern const BYTE g_abNbrMap26[256];  // editor format 4102 -> the code type 68 reads

// NUL-terminated letter sets.
// Type 15: letters of A whose Windows-1256 letter would join the next one.
extern const BYTE g_abNbrBigHarf15[];
// Type 19: L's letter codes that join the next letter.
extern const BYTE g_abNbrJoinForward19[];
// Type 21: bytes of I written as an isolated glyph, and the final glyph each
// takes after a joining letter (same order).
extern const BYTE g_abNbrChasban21[];
extern const BYTE g_abNbrNewChasban21[];
// Type 21: bytes of I written as a glyph that joins the next letter.
extern const BYTE g_abNbrPerChasban21[];
