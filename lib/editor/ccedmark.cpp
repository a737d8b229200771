/*
 * Measures the ink of the selected font's glyphs through GDI and works out from it where a mark's
 * cell must be drawn. Measure has to run first, and again when the font or row height changes,
 * since LetterAt and Place read the ink table, ascent and gap it stores. A Letter from LetterAt is
 * then handed to Place.
 */
#include "lib/editor/ccedmark.h"

#include <algorithm>

#include "lib/foundation/ccfacetb.h"

bool CCEditMarks::IsMark(BYTE glyph) { return CCFaceTable::GetScreenMarkClass(glyph) != 0; }

bool CCEditMarks::IsAbove(BYTE mark) {
  const int placement = CCFaceTable::GetScreenMarkClass(mark);
  return placement == 1 || placement == 3;
}

void CCEditMarks::Measure(HDC dc, int lineHeight) {
  TEXTMETRICW metrics = {};
  m_nAscent = ::GetTextMetricsW(dc, &metrics) ? metrics.tmAscent : lineHeight;
  // The gap between a letter and its mark, a twentieth of the row as the
  // views' diacritic data keeps it.
  m_nGap = std::max(1, (lineHeight + 10) / 20);
  const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  int tallest = 0, deepest = 0, highestMark = 0, lowestMark = 0;
  for (int glyph = 0; glyph < 256; ++glyph) {
    Ink& ink = m_aInk[glyph];
    // Clears the last font's ink, so a glyph skipped below counts as having none.
    ink = Ink();
    GLYPHMETRICS box = {};
    const UINT ch = UINT(kGlyphBase + glyph);
    // An empty glyph has no outline; GDI still gives it a box of one pixel.
    const DWORD outline = ::GetGlyphOutlineW(dc, ch, GGO_NATIVE, &box, 0, nullptr, &identity);
    if (outline == 0 || outline == GDI_ERROR) continue;
    if (::GetGlyphOutlineW(dc, ch, GGO_METRICS, &box, 0, nullptr, &identity) == GDI_ERROR) continue;
    ink.nLeft = box.gmptGlyphOrigin.x;
    ink.nTop = box.gmptGlyphOrigin.y;
    ink.nWidth = (int)box.gmBlackBoxX;
    ink.nHeight = (int)box.gmBlackBoxY;
    if (!IsMark((BYTE)glyph)) {
      tallest = std::max(tallest, ink.nTop);
      // Depth below the baseline; negative for ink wholly above it, which the maximum ignores.
      deepest = std::max(deepest, ink.nHeight - ink.nTop);
    } else if (IsAbove((BYTE)glyph)) {
      highestMark = std::max(highestMark, ink.nHeight);
    } else {
      lowestMark = std::max(lowestMark, ink.nHeight);
    }
  }
  // With ascent 20, tallest 18, gap 2 and highest mark 6, marks reach 18 + 2 + 6 - 20 = 6 pixels
  // above the row.
  m_nReachAbove = std::max(0, tallest + m_nGap + highestMark - m_nAscent);
  m_nReachBelow = std::max(0, deepest + m_nGap + lowestMark - (lineHeight - m_nAscent));
}

CCEditMarks::Letter CCEditMarks::LetterAt(BYTE glyph, int left, int advance, int rowTop) const {
  const Ink& ink = m_aInk[glyph];
  const int baseline = rowTop + m_nAscent;
  Letter letter;
  if (ink.nWidth <= 0) {
    letter.nCentreX = left + advance / 2;
    letter.nTop = letter.nBottom = baseline;
    return letter;
  }
  letter.nCentreX = left + ink.nLeft + ink.nWidth / 2;
  letter.nTop = baseline - ink.nTop;
  letter.nBottom = letter.nTop + ink.nHeight;
  return letter;
}

POINT CCEditMarks::Place(BYTE mark, const Letter& letter) const {
  const Ink& ink = m_aInk[mark];
  // With ascent 20, letter top 10, gap 2 and a mark 4 high whose top is 18, inkTop is 4 and the
  // cell's y is 4 - (20 - 18) = 2.
  const int inkTop = IsAbove(mark) ? letter.nTop - m_nGap - ink.nHeight : letter.nBottom + m_nGap;
  // The ink's top lies ascent - top below the cell's top.
  return POINT{letter.nCentreX - ink.nWidth / 2 - ink.nLeft, inkTop - (m_nAscent - ink.nTop)};
}
