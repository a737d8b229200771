// The one-line label in a real window: fitting with an ellipsis, placement,
// the two run fonts, and what its setters change.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "lib/controls/ccstatic.h"
#include "lib/foundation/ccfntman.h"
#include "tests/support/hostwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/skinpicture.h"

namespace {

// InkColumns takes any pixel that is not exactly this colour for ink, so labels measured with it
// need this background.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kInk = RGB(200, 0, 0);
const short kLatinFont = 13;
const short kPersianFont = 1;

// The advance of each byte of an English text in the English font.
int EnglishWidth(const std::string& text) {
  CCFontInfo info;
  // A failed allocation gives -1, which no real text width can equal.
  if (!g_pFontManager->AllocateFont(kLatinFont, &info, false, 2)) return -1;
  int width = 0;
  // Without the cast a byte above 127 could become a negative index where char is signed.
  for (char ch : text) width += info.CharWidth(static_cast<BYTE>(ch));
  return width;
}

class StaticTest : public ::testing::Test {
 protected:
  // Replaces the fixture's label with a new one of the given client width and lets its first paint
  // finish. A failed ASSERT here leaves only this helper, not the test that called it.
  void Make(const char* text, int width, int placement = CCStatic::kRight) {
    m_label.reset(new CCStatic(text, kLatinFont, 2, kWhite, kInk, placement, nullptr, 0, 0, kPersianFont));
    ASSERT_TRUE(m_label->Create(0, RECT{10, 10, 10 + width, 40}, &m_host, 51));
    PumpPending();
  }
  // Leftmost and rightmost columns that hold text colour (-1 when none).
  std::pair<int, int> InkColumns() {
    CRect client;
    m_label->GetClientRect(&client);
    HDC dc = ::GetDC(m_label->GetSafeHwnd());
    int first = -1, last = -1;
    // Columns are scanned left to right: the first with ink sets first, and each one with ink
    // overwrites last.
    for (int x = 0; x < client.Width(); ++x)
      for (int y = 0; y < client.Height(); ++y)
        if (::GetPixel(dc, x, y) != kWhite) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    ::ReleaseDC(m_label->GetSafeHwnd(), dc);
    return {first, last};
  }

  // Declared before the label so that it is destroyed after it, and the label's parent window
  // outlives it.
  CHostWindow m_host;
  std::unique_ptr<CCStatic> m_label;
};

TEST_F(StaticTest, TextThatFitsIsKeptWhole) {
  Make("Setup", 200);
  EXPECT_STREQ("Setup", m_label->GetText());
  EXPECT_GT(m_label->GetTextWidth(), 0);
  EXPECT_EQ(EnglishWidth("Setup"), m_label->GetTextWidth());
}

TEST_F(StaticTest, TooWideTextIsCutWhereTheEllipsisStillFits) {
  const std::string full = "The quick brown fox jumps over the lazy dog";
  const int W = 100;
  Make(full.c_str(), W);
  const std::string shown = m_label->GetText();
  const std::string ellipsis = CCStatic::Ellipsis(2);
  // Strictly longer than the ellipsis, so at least one byte of the text itself was kept.
  ASSERT_GT(shown.size(), ellipsis.size());
  ASSERT_EQ(ellipsis, shown.substr(shown.size() - ellipsis.size()));
  const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
  ASSERT_EQ(0u, full.find(kept));
  const int e = g_pFontManager->GetTextWidth(ellipsis.c_str(), kLatinFont, 2);
  // The two checks together pin down the longest prefix: kept text, ellipsis and 2 pixels of slack
  // fit into 100, and one more byte would not.
  EXPECT_LE(EnglishWidth(kept) + e + 2, W);
  EXPECT_GT(EnglishWidth(full.substr(0, kept.size() + 1)) + e + 2, W);
  // The reported width includes the ellipsis but not the slack.
  EXPECT_EQ(EnglishWidth(kept) + e, m_label->GetTextWidth());
}

TEST_F(StaticTest, TextWhoseWidthPlusTwoOverrunsIsCutEvenAtItsEnd) {
  const int exact = EnglishWidth("Wide");
  ASSERT_GT(exact, 0);
  // For a text of 30 pixels the window would be 31 wide, and 30 + 2 = 32 overruns it.
  Make("Wide", exact + 1);  // fits by itself, but not with the 2-pixel slack
  std::string shown = m_label->GetText();
  EXPECT_NE("Wide", shown);
  EXPECT_NE(std::string::npos, shown.find(CCStatic::Ellipsis(2)));
}

TEST_F(StaticTest, PlacementRightLeftAndCentre) {
  const int W = 200;
  Make("MW", W, CCStatic::kRight);
  const int tw = m_label->GetTextWidth();
  auto ink = InkColumns();
  ASSERT_GE(ink.first, 0);
  // Right placement ends the text 3 pixels before the edge: a width of 30 would fill columns 167
  // to 196. The checks are bounds because a glyph's ink can be narrower than its advance.
  EXPECT_GE(ink.first, W - 3 - tw);
  EXPECT_LT(ink.second, W - 3);

  // Nothing is pumped between the setter and reading the pixels, so the setter must have repainted
  // the window by the time it returns.
  m_label->SetAlignment(CCStatic::kLeft);
  ink = InkColumns();
  EXPECT_GE(ink.first, 3);
  EXPECT_LT(ink.second, 3 + tw);

  m_label->SetAlignment(CCStatic::kCentre);
  ink = InkColumns();
  // Centring leaves no margin of 3: a width of 30 would start at (200 - 30) / 2 = 85.
  EXPECT_GE(ink.first, (W - tw) / 2);
  EXPECT_LT(ink.second, (W - tw) / 2 + tw);
}

TEST_F(StaticTest, ColoursAndPicture) {
  // With no text, the pixel read in the middle can only be background.
  Make("", 60);
  m_label->SetColors(RGB(0, 90, 0), kInk);
  HDC dc = ::GetDC(m_label->GetSafeHwnd());
  EXPECT_EQ(RGB(0, 90, 0), ::GetPixel(dc, 30, 15));
  std::unique_ptr<CCImage> picture(MakeSolidImage(20, 10, RGB(0, 0, 180)));
  m_label->SetPicture(picture.get());
  EXPECT_EQ(RGB(0, 0, 180), ::GetPixel(dc, 5, 5));
  ::ReleaseDC(m_label->GetSafeHwnd(), dc);
  // The picture is a local and dies before the fixture's label, so the label must let go of the
  // pointer first.
  m_label->SetPicture(nullptr);
}

TEST_F(StaticTest, SetTextReplacesAndFitsOnlyWhenThereIsAText) {
  Make("One", 200);
  m_label->SetText("Two words");
  EXPECT_STREQ("Two words", m_label->GetText());
  EXPECT_EQ(EnglishWidth("Two words"), m_label->GetTextWidth());

  // A label constructed without a text ignores SetText, and GetText stays null.
  CCStatic empty;
  ASSERT_TRUE(empty.Create(0, RECT{0, 50, 100, 70}, &m_host, 52));
  empty.SetText("ignored");
  EXPECT_EQ(nullptr, empty.GetText());
}

TEST_F(StaticTest, FontsFollowTheLanguage) {
  Make("x", 200);
  EXPECT_EQ(kPersianFont, m_label->GetPersianFont());
  EXPECT_EQ(kLatinFont, m_label->GetEnglishFont());
  // The middle argument decides the order of the other two: with 0 the first font is the Persian
  // one and the last the English one, with 1 they swap.
  m_label->SetFonts(4, 0, 7);
  EXPECT_EQ(4, m_label->GetPersianFont());
  EXPECT_EQ(7, m_label->GetEnglishFont());
  m_label->SetFonts(4, 1, 7);
  EXPECT_EQ(7, m_label->GetPersianFont());
  EXPECT_EQ(4, m_label->GetEnglishFont());
}

TEST_F(StaticTest, RunsAreMeasuredInTheirOwnFontsAndTheBackslashIsNotCounted) {
  // The string is A, one backslash, B. The backslash switches to the other font for what follows;
  // it stays in the stored text but adds no width.
  Make("A\\B", 200);
  CCFontInfo latin, persian;
  ASSERT_TRUE(g_pFontManager->AllocateFont(kLatinFont, &latin, false, 2));
  ASSERT_TRUE(g_pFontManager->AllocateFont(kPersianFont, &persian, false, 0));
  EXPECT_STREQ("A\\B", m_label->GetText());
  EXPECT_EQ(latin.CharWidth('A') + persian.CharWidth('B'), m_label->GetTextWidth());
}

TEST_F(StaticTest, ResizingDoesNotFitAgain) {
  Make("Longer caption", 200);
  // 30 pixels leave about 2 for each of the 14 characters, yet the text stays whole: a change of
  // size alone does not cut it.
  m_label->MoveWindow(10, 10, 30, 30, TRUE);
  PumpPending();
  EXPECT_STREQ("Longer caption", m_label->GetText());
}

}  // namespace
