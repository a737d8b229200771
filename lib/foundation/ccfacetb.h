// The fixed face tables of the product's fonts: for every font number of the
// two scripts, the face it is created from, its size (ascent) and cell height,
// the two overhang terms that measuring subtracts from every advance and, for
// Persian-script fonts, the codes that take no advance. The font manager and
// the measuring code read them; the font files generated from
// data/fonts/faces.tsv carry the same face names.
#pragma once

#include "platform/portable/wintypes.h"

struct CCEnglishFaceRow {
  const char* pszFace;
  short nSize;
  short nHeight;
  short nOverhangA;
  short nOverhangB;
};

struct CCFarsiFaceRow {
  const char* pszFace;
  short nSize;
  short nHeight;
  short nOverhangA;
  short nOverhangB;
  // -1, -1 for none; -2, -2 marks the fixed control-code list
  short nZeroFirst;
  short nZeroLast;
  short nZero2First;
  short nZero2Last;
};

class CCFaceTable {
 public:
  enum {
    ENGLISH_FONTS = 82,
    FARSI_FONTS = 96,
    LANGUAGE_ENGLISH = 2,
    FARSI_FONT_FILES = 16,
    ENGLISH_FONT_FILES = 5,
    ERAB_RECORD_SIZE_1 = 2106,
    ERAB_RECORD_SIZE_2 = 2118,
    // The mark glyphs of the screen code: the first zero-width range of
    // the fonts of the first diacritic file.
    SCREEN_MARK_FIRST = 190,
    SCREEN_MARK_LAST = 218,
  };

  // Null when the number is outside the table.
  static const CCEnglishFaceRow* English(int nFontNumber);
  static const CCFarsiFaceRow* Farsi(int nFontNumber);

  static bool IsValidFontNumber(int nFontNumber, int nLanguage);
  // Languages 0 and 1 share the Persian-script fonts.
  static bool IsSameFontLanguage(int nFirst, int nSecond);
  // The font file a font lives in (English 0..4, Persian-script 0..4 and
  // 11..15), or -1 for a number outside the table.
  static int FontFileOf(int nFontNumber, int nLanguage);

  static bool IsZeroWidthChar(BYTE ch, int nFontNumber, int nLanguage);
  static bool IsFillChar(BYTE ch, int nFontNumber, int nLanguage);
  static bool IsInMarkRange(BYTE ch, int nFontNumber);
  static bool IsErabMark(BYTE ch) { return ch >= 239 && ch <= 248; }
  // Which diacritic file (1 or 2, 0 for none) and record hold a font's data.
  static int GetErabRecordOf(int nFontNumber, int nLanguage, int* pnRecord);
  static int GetErabRecordSize(int nFile);
  static int GetMarkClass(BYTE chMark, int nFontNumber);
  // The placement class (1..4) of a mark glyph of the screen code, 0 for a
  // glyph that is no mark: the class the fonts of the first diacritic file
  // give it. Classes 1 and 3 stand above the letter, 2 and 4 below it. The
  // editor's fonts have no diacritic data of their own and place by it.
  static int GetScreenMarkClass(BYTE chGlyph);
};
