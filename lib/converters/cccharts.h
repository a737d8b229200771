// The code charts: one row for each byte of the 8-bit codes that the
// converters translate between. They are generated at build time from the
// people-readable tables in data/charts/*.tsv, which are the one source of the
// converters' open map rows, of the letter joining and of the font generator.
#pragma once

#include "platform/portable/wintypes.h"

enum CCChartId {
  CHART_L,  // the library's own character code
  CHART_S,  // the screen glyph code of the views and lists
  CHART_W,  // Windows-1256
  CHART_T,  // the TrueType glyph code of the printed charts
  CHART_M,  // the Macintosh Arabic code of types 3, 4 and 39
  CHART_T4, // the plain Persian code that type 4 writes
  CHART_COUNT
};

// Roles in the order of the generator's list.
enum CCCharRole {
  ROLE_UNUSED,
  ROLE_CONTROL,
  ROLE_SPACE,
  ROLE_DIGIT,
  ROLE_LATIN,
  ROLE_PUNCTUATION,
  ROLE_DIACRITIC,
  ROLE_LETTER,
  ROLE_LIGATURE,
  ROLE_PARAGRAPH_END,
  ROLE_STRETCH,
  ROLE_MARK_GLYPH,
  ROLE_ORNAMENT,
  ROLE_FORMAT
};

// The glyph forms a byte stands for; a byte of L may stand for several.
enum CCCharForm {
  FORM_ISOLATED = 1,
  FORM_FINAL = 2,
  FORM_MEDIAL = 4,
  FORM_INITIAL = 8,
  FORM_ROW1 = 16,      // diacritic glyph over a letter
  FORM_ROW2 = 32,      // diacritic glyph between the lam and alef of a ligature
  FORM_ALTERNATE = 64, // second glyph of a digit
  FORM_PLAIN = 128,    // TrueType diacritic on its own
  FORM_COMBINED = 256  // TrueType diacritic combined with a tall letter
};

struct CCChartRow {
  BYTE role;        // CCCharRole
  WORD forms;       // CCCharForm bits
  DWORD unicode;    // the character or presentation form, 0 for none
  const char* key;  // identity shared by the charts ("beh", "digit4", ...); "|" separates further keys
};

// The 256 rows of a chart; null for an unknown chart.
const CCChartRow* GetCodeChart(CCChartId chart);

// Maps derived from the charts.
// L -> S when the letter before does not join: a byte of a letter's joining
// code shows its initial form, any other letter byte its isolated form.
extern const BYTE g_abLibToScreen[256];
// L -> S when the letter before joins: medial or final form (0 for non-letters).
extern const BYTE g_abLibToScreenJoined[256];
// S -> L, the copy from views: each glyph to the L byte of its letter and form.
extern const BYTE g_abScreenToLib[256];
