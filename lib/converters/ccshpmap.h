// Byte maps of the shaping converters with digit runs (types 81, 82, 83, 85),
// generated with the code charts (data/charts/gen_charts.py) into the same
// source. Each maps 00-FB (FB and the bytes above it give 0, which writes
// nothing); a letter's entry is its form that joins neither side.
#pragma once

#include "platform/portable/wintypes.h"

extern const BYTE g_abShapeMap81[256];  // Z -> the glyph code with tail bytes of type 75
extern const BYTE g_abShapeMap82[256];  // Z -> L
extern const BYTE g_abShapeMap83[256];  // Windows-1256 -> L
extern const BYTE g_abShapeMap85[256];  // Z -> a glyph code with two or four codes a letter
