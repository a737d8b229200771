// Where the editor's font sets a diacritic on its letter. The editor's faces
// carry no diacritic data, and each of their mark glyphs stands at the top
// of its cell, waiting to be placed. The placement is read from the ink of
// the font's own glyphs, as the text views' diacritic data is made from
// their fonts' ink: a mark is centred on its letter's ink and stands a small
// gap above the letter's top or below its foot, by its class in the screen
// code. Without that, every mark would show at the row's top, a kasra where
// a fatha belongs.
#pragma once

#include <windows.h>

// The editor fonts' glyph n is the character U+F000 + n.
const wchar_t kGlyphBase = 0xF000;

class CCEditMarks {
 public:
  // A letter's ink on screen: its middle, its highest row and the row
  // after its lowest.
  struct Letter {
    int nCentreX = 0;
    int nTop = 0;
    int nBottom = 0;
  };

  // Reads the ink of the 256 glyphs of the font selected into dc, whose
  // rows are lineHeight pixels high. A glyph GDI cannot measure counts as
  // one without ink.
  void Measure(HDC dc, int lineHeight);

  // A glyph that is placed as a mark (the screen code's diacritics).
  static bool IsMark(BYTE glyph);
  // The ink of glyph drawn with its cell's top-left at (left, rowTop); a
  // glyph without ink stands as its cell's middle on the baseline.
  Letter LetterAt(BYTE glyph, int left, int advance, int rowTop) const;
  // Where mark is drawn (its cell's top-left) for its ink to stand on
  // letter.
  POINT Place(BYTE mark, const Letter& letter) const;

  int GetAscent() const { return m_nAscent; }
  // How far the marks can reach above the top of their row and below its
  // bottom: over the tallest letter and under the deepest.
  int GetReachAbove() const { return m_nReachAbove; }
  int GetReachBelow() const { return m_nReachBelow; }

 private:
  // A glyph's black box from its pen: left of it, top above the baseline,
  // size; a width of 0 means no ink.
  struct Ink {
    int nLeft = 0;
    int nTop = 0;
    int nWidth = 0;
    int nHeight = 0;
  };
  static bool IsAbove(BYTE mark);

  Ink m_aInk[256];
  int m_nAscent = 0;
  int m_nGap = 1;
  int m_nReachAbove = 0;
  int m_nReachBelow = 0;
};
