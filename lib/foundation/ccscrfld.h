// The screen glyph code folded for searches that ignore a letter's form:
// every glyph of a letter (isolated, final, medial, initial) gives one value,
// the letter's first glyph in code order, and every other glyph itself, so
// that two texts compare equal letter by letter however their letters join.
// Generated from the screen chart (data/charts/gen_charts.py --keymaps).
#pragma once

#include "platform/portable/wintypes.h"

extern const BYTE g_abScreenFold[256];

inline BYTE FoldScreenGlyph(BYTE glyph) { return g_abScreenFold[glyph]; }
