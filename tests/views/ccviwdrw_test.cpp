// Drawing, read back from memory surfaces and from the screen: where the
// glyphs of each direction stand, the connecting stroke of justified Persian
// lines, selection and highlight colours, and a screenshot of a whole view.
#include <algorithm>

#include "lib/foundation/ccfntman.h"
#include "tests/support/messagepump.h"
#include "tests/views/viewtest.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// The x range of the ink of a band of the surface; (-1, -1) when it holds none.
std::pair<int, int> InkSpan(const CSurface& surface, int top, int bottom, COLORREF background) {
  int first = -1, last = -1;
  for (int x = 0; x < surface.Width(); ++x) {
    for (int y = top; y < bottom; ++y) {
      if (surface.Pixel(x, y) == background) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  }
  return {first, last};
}

class DrawTest : public ViewTest {};

}  // namespace

TEST_F(DrawTest, PersianInkStandsAtTheRightAndEnglishAtTheLeft) {
  CCStrParag source;
  source.Add(PersianParagraph(1).c_str());
  source.Add("\\G\\002Plain words");
  CViewProbe view(&source, nullptr, Fonts(), 0);
  view.LayOut(400, 300);
  CSurface surface(400, 300, RGB(9, 9, 9));
  view.DrawInto(surface.Dc());

  const std::vector<CCLineInfo> persian = view.LinesOf(0), english = view.LinesOf(1);
  ASSERT_EQ(1u, persian.size());
  ASSERT_EQ(1u, english.size());
  const int persianWidth = persian[0].pSlots[persian[0].nSlotCount].nX;
  const int englishWidth = english[0].pSlots[english[0].nSlotCount].nX;
  const std::pair<int, int> right = InkSpan(surface, 0, persian[0].nHeight, kWhite);
  const std::pair<int, int> left =
      InkSpan(surface, persian[0].nHeight, persian[0].nHeight + english[0].nHeight, kWhite);
  // Each line's ink lies within its slots, measured from its own start edge.
  EXPECT_GE(right.first, 380 - persianWidth - 3);
  EXPECT_LE(right.second, 380 + 3);
  EXPECT_GT(right.second, 380 - 12);
  EXPECT_GE(left.first, 20 - 3);
  EXPECT_LT(left.first, 20 + 12);
  EXPECT_LE(left.second, 20 + englishWidth + 3);
  // Below the text the window shows the background.
  EXPECT_EQ(0, CountOtherPixels(surface, CRect(0, persian[0].nHeight + english[0].nHeight, 400, 300), kWhite));
}

TEST_F(DrawTest, JustifiedPersianLineDrawsTheConnectingStrokeInItsStretchSpace) {
  CCStrParag source;
  source.Add(PersianParagraph(0, "\\F").c_str());
  CViewProbe view(&source, nullptr, Fonts(), 0);
  view.LayOut(220, 600);
  CSurface surface(220, 600, RGB(9, 9, 9));
  view.DrawInto(surface.Dc());

  // The widest stretch of all lines but the last, which is not stretched.
  const std::vector<CCLineInfo> lines = view.LinesOf(0);
  ASSERT_GE(lines.size(), 3u);
  int top = 0, lineTop = 0, widest = -1;
  CCLineInfo line;
  for (size_t i = 0; i + 1 < lines.size(); top += lines[i].nHeight, ++i) {
    for (int k = 0; k < lines[i].nSlotCount; ++k) {
      if (widest >= 0 && lines[i].pSlots[k].nExtra <= line.pSlots[widest].nExtra) continue;
      line = lines[i];
      widest = k;
      lineTop = top;
    }
  }
  ASSERT_GE(line.pSlots[widest].nExtra, 3) << "a line is stretched";
  // The glyph stands at the left end of its cell plus the stretch; the
  // stroke fills every column between the cell's left edge and the glyph.
  const CCFontInfo& font = view.State().GetFont(0, false);
  const int cellLeft = 220 - 20 - line.pSlots[widest + 1].nX - font.nOverhangA;
  for (int x = cellLeft + 1; x < cellLeft + line.pSlots[widest].nExtra; ++x)
    EXPECT_GT(CountOtherPixels(surface, CRect(x, lineTop, x + 1, lineTop + line.nHeight), kWhite), 0) << "column " << x;
}

TEST_F(DrawTest, DiacriticsSitAboveOrBelowTheirLetterByTheirClass) {
  // Beh (initial form) with a fatha, which goes above, and with a kasra,
  // which goes below; marks are drawn in red, letters in black.
  CCStrParag source;
  source.Add("\x2B\xC3");
  source.Add("\x2B\xC7");
  CViewProbe view(&source, nullptr, Fonts(), 0);
  view.LayOut(300, 200);
  CSurface surface(300, 200, RGB(9, 9, 9));
  view.DrawInto(surface.Dc());

  const CCLineInfo above = view.LinesOf(0).at(0), below = view.LinesOf(1).at(0);
  ASSERT_EQ(1, above.nSlotCount);  // the mark takes no slot of its own
  EXPECT_EQ(0xC3, above.pSlots[0].chMark1);
  CCFontInfo font;
  ASSERT_TRUE(Fonts()->AllocateFont(view.State().GetFont(0, false).nFontNumber, &font, false, 0));
  const int letterLeft = 280 - font.CharWidth(0x2B) - 2, letterRight = 280 + 2;
  struct Line {
    int top, baseline;
    bool markAbove;
  } lines[] = {{0, above.nAscent, true}, {above.nHeight, above.nHeight + below.nAscent, false}};
  for (const Line& line : lines) {
    int red = 0, misplaced = 0;
    for (int y = line.top; y < line.baseline + 20; ++y) {
      for (int x = 0; x < 300; ++x) {
        const COLORREF c = surface.Pixel(x, y);
        // Thin marks are smoothed: reddish rather than pure red.
        if (!(GetRValue(c) > GetGValue(c) + 40 && GetRValue(c) > GetBValue(c) + 40)) continue;
        ++red;
        const bool onItsSide = line.markAbove ? y < line.baseline - 4 : y > line.baseline - 2;
        if (!onItsSide || x < letterLeft || x > letterRight) ++misplaced;
      }
    }
    EXPECT_GT(red, 2) << (line.markAbove ? "fatha" : "kasra");
    EXPECT_EQ(0, misplaced) << (line.markAbove ? "fatha" : "kasra");
  }
}

TEST_F(DrawTest, ScreenshotWithDiacriticsSelectionAndHighlight) {
  const COLORREF selection = RGB(40, 90, 200), highlight = RGB(255, 214, 90), marks = RGB(200, 20, 20);
  CCStrParag source;
  source.Add(PersianParagraph(0, "\\F").c_str());
  source.Add(
      "\\G\\002\\FThe view lays out marked-up paragraphs in the product's own fonts, right to left or left to "
      "right, and draws them glyph by glyph with its own diacritic placement.");
  source.Add(PersianParagraph(2, "\\C").c_str());

  CHostWindow host(640, 440);
  CViewProbe view(&source, nullptr, Fonts(), CCView::FRAME_SUNKEN);
  // Other paragraphs' text, background, other paragraphs' marks, text,
  // current background, marks, selected text, selection, selected marks,
  // links, figures, active link.
  const int row = view.AddPalette(RGB(20, 20, 60), kWhite, marks, RGB(0, 0, 0), RGB(246, 244, 236), marks, kWhite,
                                  selection, RGB(255, 220, 220), RGB(0, 0, 255), RGB(128, 128, 128), RGB(0, 128, 0));
  ASSERT_GT(row, 0);
  ASSERT_TRUE(view.SetPalette(row));
  view.SetBorders(8, 8);
  ASSERT_TRUE(view.Create(CRect(10, 10, 630, 430), &host, 200));
  view.Select(CCVPos(1, 4), CCVPos(1, 40));
  view.Data().AddHighlight(CCVPos(0, 12), CCVPos(0, 30), CCColor(255, 214, 90), 1);
  view.Invalidate(TRUE);  // the view's paint brings the text window's
  PumpPending();

  const std::string path = ProgramFolder() + "\\views_screenshot.bmp";
  ASSERT_TRUE(SaveWindowBitmap(host.GetSafeHwnd(), path));

  CSurface screen(640, 440, RGB(0, 0, 0));
  HDC windowDc = ::GetDC(host.GetSafeHwnd());
  ::BitBlt(screen.Dc(), 0, 0, 640, 440, windowDc, 0, 0, SRCCOPY);
  ::ReleaseDC(host.GetSafeHwnd(), windowDc);
  const CRect all(0, 0, 640, 440);
  EXPECT_GT(CountPixels(screen, all, selection), 300);  // the selection's cells
  EXPECT_GT(CountPixels(screen, all, highlight), 300);  // the highlight's cells
  // Diacritics in their own colour: thin and smoothed, so reddish rather
  // than the exact colour.
  int reddish = 0;
  for (int y = 0; y < 440; ++y)
    for (int x = 0; x < 640; ++x) {
      const COLORREF c = screen.Pixel(x, y);
      if (GetRValue(c) > GetGValue(c) + 60 && GetRValue(c) > GetBValue(c) + 60) ++reddish;
    }
  EXPECT_GT(reddish, 50);
  EXPECT_GT(CountPixels(screen, all, RGB(246, 244, 236)), 1000);  // the caret's paragraph
  EXPECT_EQ(RGB(128, 128, 128), screen.Pixel(10, 200));           // the sunken frame's outer edge
}

namespace {

class ShownDrawTest : public ViewWindowFixture {
 protected:
  // The view's text as it draws now.
  void Draw(CSurface& surface) { view->DrawInto(surface.Dc()); }
};

}  // namespace

TEST_F(ShownDrawTest, NewMarginsAndUnderlinePenLayTheShownTextOutAgain) {
  source.Add("\\G\\002Plain words");
  MakeView();
  const int height = view->LinesOf(0).at(0).nHeight;
  CSurface before(400, 300, RGB(9, 9, 9));
  Draw(before);
  const std::pair<int, int> plain = InkSpan(before, 0, height, kWhite);
  ASSERT_GE(plain.first, 0);

  view->SetMargins(20, 120);
  CSurface moved(400, 300, RGB(9, 9, 9));
  Draw(moved);
  const std::pair<int, int> shifted = InkSpan(moved, 0, height, kWhite);
  EXPECT_EQ(plain.first + 100, shifted.first);

  // The underline takes the pen given, its width limited to 3.
  const COLORREF red = RGB(255, 0, 0);
  view->SetUnderline(true);
  view->SetIndent(red, 7, PS_SOLID);
  EXPECT_EQ(3, view->State().GetUnderlinePen().nWidth);
  CSurface underlined(400, 300, RGB(9, 9, 9));
  Draw(underlined);
  EXPECT_EQ(0, CountPixels(moved, CRect(0, 0, 400, height), red));
  int redRows = 0;
  for (int y = 0; y < height; ++y) redRows += CountPixels(underlined, CRect(0, y, 400, y + 1), red) > 20;
  EXPECT_EQ(3, redRows);
}
