// The progress bar in a real window: positions, steps, what it draws, and a
// bar borrowed from the window pool.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "lib/controls/ccinform.h"
#include "lib/controls/ccprgatr.h"
#include "lib/controls/ccprogrs.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/tabs/ccitmbnk.h"
#include "tests/support/hostwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/skinpicture.h"
#include "tests/support/tempfolder.h"

namespace {

// Make() repeats these values as CCColor arguments, so a change here must be made there too, or
// the pixel checks fail.
const COLORREF kBack = RGB(240, 240, 240);
const COLORREF kBar = RGB(0, 0, 200);
const COLORREF kText = RGB(220, 0, 0);

// A bar 200 x 20 (inclusive rectangle 0..199 x 0..19) 10 pixels thick, so
// the bar runs from y = 5 to 15; a pixel on its middle line is read back.
class ProgressTest : public ::testing::Test {
 protected:
  void Make(int textPosition, BOOL solid, BOOL reverse, int margin = 0) {
    m_bar.reset(new CCProgress(textPosition, 10, -1, CCColor(220, 0, 0), CCColor(240, 240, 240),
                               CCColor(0, 0, 200), nullptr, 0, solid, reverse, TRUE));
    // The text size and margin are set before Create, so they are known by the time the window is
    // laid out. With a margin of 0 the bar keeps the sizes it was constructed with.
    if (margin) m_bar->SetTextSize(40, margin);
    ASSERT_TRUE(m_bar->Create(0, RECT{10, 10, 209, 29}, &m_host, 31));
    // Lets the first paint happen, since At() reads what is already on the screen.
    PumpPending();
  }
  // Does not paint first, unlike the map's Shown(). The tests call it straight after SetPos, so
  // they also require the bar to redraw at once.
  COLORREF At(int x, int y = 10) {
    HDC dc = ::GetDC(m_bar->GetSafeHwnd());
    COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(m_bar->GetSafeHwnd(), dc);
    return colour;
  }

  CHostWindow m_host;
  std::unique_ptr<CCProgress> m_bar;
};

TEST_F(ProgressTest, CreateTakesTheRectangleAsInclusive) {
  Make(CCProgress::kNoText, TRUE, FALSE);
  CRect client;
  m_bar->GetClientRect(&client);
  EXPECT_EQ(200, client.Width());
  EXPECT_EQ(20, client.Height());
  // The bar is centred across its thickness: (20 - 10) / 2 = 5.
  EXPECT_EQ(CRect(0, 5, 200, 15), static_cast<CRect>(m_bar->GetBarRect()));
  EXPECT_EQ(kBack, At(100));  // an empty bar
}

// The bar is the sink of a whole-file conversion: called through the
// converter's interface it moves one step per chunk. 2000 bytes are read in
// three chunks: three quarters of a four-step range.
TEST_F(ProgressTest, AWholeFileConversionMovesTheBarOneStepPerChunk) {
  Make(CCProgress::kNoText, TRUE, FALSE);
  m_bar->SetRange(0, 4);
  TempFolder folder;
  ASSERT_TRUE(folder.Store("in", std::string(2000, 'a')));
  CCConvert convert;
  CCProgressSink* sink = m_bar.get();
  EXPECT_EQ(1, convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), 0, 0, 0, 0, 0, 0, 1,
                                   sink));
  // Positions are kept in thousandths of the range: three of four units is 750, which fills 150 of
  // the 200 pixels, columns 0 to 149.
  EXPECT_EQ(750, m_bar->GetPosition());
  EXPECT_EQ(kBar, At(149));
  EXPECT_EQ(kBack, At(150));
}

TEST_F(ProgressTest, SetPosFillsThatShareAndAnswersThePreviousPosition) {
  Make(CCProgress::kNoText, TRUE, FALSE);
  m_bar->SetRange(0, 100);
  // SetPos takes range units but answers in thousandths, so 37 of 100 reads back as 370.
  EXPECT_EQ(0, m_bar->SetPos(37));
  EXPECT_EQ(370, m_bar->GetPosition());
  // 37 % of 200 pixels = 74.
  EXPECT_EQ(kBar, At(0));
  EXPECT_EQ(kBar, At(73));
  EXPECT_EQ(kBack, At(74));
  EXPECT_EQ(kBack, At(50, 2));  // outside the bar's thickness
  EXPECT_EQ(370, m_bar->SetPos(50));
  EXPECT_EQ(kBar, At(99));
  EXPECT_EQ(kBack, At(100));
  // Going back erases what was filled.
  m_bar->SetPos(10);
  EXPECT_EQ(kBar, At(19));
  EXPECT_EQ(kBack, At(20));
  EXPECT_EQ(kBack, At(90));
}

TEST_F(ProgressTest, StepItWrapsToZeroAfterAFullBar) {
  Make(CCProgress::kNoText, TRUE, FALSE);
  m_bar->SetRange(0, 100);
  // SetStep takes and answers range units: 10 thousandths of a range of 100 is 1 unit, and the new
  // step of 10 units is stored as 100 thousandths.
  EXPECT_EQ(1, m_bar->SetStep(10));  // the starting step, 10 thousandths, in units
  EXPECT_EQ(100, m_bar->GetStepThousandths());
  m_bar->SetPos(80);
  // StepIt answers the position held before the step.
  EXPECT_EQ(800, m_bar->StepIt());
  EXPECT_EQ(900, m_bar->GetPosition());
  EXPECT_EQ(900, m_bar->StepIt());
  // Reaching exactly 1000 does not wrap, so the full bar is seen once before the next step
  // restarts it.
  EXPECT_EQ(1000, m_bar->GetPosition());
  EXPECT_EQ(kBar, At(199));
  EXPECT_EQ(0, m_bar->StepIt());  // a wrap starts a new round from the low end
  EXPECT_EQ(0, m_bar->GetPosition());
  EXPECT_EQ(0, m_bar->GetPrevPosition());
  EXPECT_EQ(kBack, At(0));
}

TEST_F(ProgressTest, OffsetPosMayOvershootOnceThenRestarts) {
  Make(CCProgress::kNoText, TRUE, FALSE);
  m_bar->SetRange(0, 100);
  m_bar->SetPos(99);
  EXPECT_EQ(990, m_bar->OffsetPos(15));
  // 99 + 15 = 114 units, kept as 1140 thousandths rather than cut to 1000; the drawing still just
  // fills the bar.
  EXPECT_EQ(1140, m_bar->GetPosition());
  EXPECT_EQ(kBar, At(199));
  // The restart answers the old position, 1140, whereas StepIt answers 0 when it wraps.
  EXPECT_EQ(1140, m_bar->OffsetPos(15));
  EXPECT_EQ(0, m_bar->GetPosition());
}

TEST_F(ProgressTest, ReverseBarFillsFromTheRight) {
  Make(CCProgress::kNoText, TRUE, TRUE);
  m_bar->SetRange(0, 100);
  m_bar->SetPos(25);  // 50 pixels
  EXPECT_EQ(kBar, At(199));
  EXPECT_EQ(kBar, At(150));
  EXPECT_EQ(kBack, At(149));
  EXPECT_EQ(kBack, At(0));
}

TEST_F(ProgressTest, BlocksOfThreeFifthsOfTheThicknessWithTwoPixelGaps) {
  // A block is 3/5 of 10 = 6 pixels and the gap is 2, so blocks repeat every 8 pixels, starting
  // after a gap. In reverse, x becomes 199 - x: the first block, 2..7, lands on 192..197.
  struct Case {
    BOOL reverse;
    int x;
    COLORREF expected;
  } cases[] = {
      // 10 % of 200 = 20 pixels: blocks at 2..7, 10..15, 18..23.
      {FALSE, 0, kBack}, {FALSE, 1, kBack}, {FALSE, 2, kBar},  {FALSE, 7, kBar},  {FALSE, 8, kBack},
      {FALSE, 9, kBack}, {FALSE, 10, kBar}, {FALSE, 23, kBar}, {FALSE, 24, kBack}, {FALSE, 100, kBack},
      // Mirrored from the right end.
      {TRUE, 199, kBack}, {TRUE, 197, kBar}, {TRUE, 192, kBar}, {TRUE, 191, kBack}, {TRUE, 189, kBar},
      {TRUE, 176, kBar},  {TRUE, 175, kBack},
  };
  // The direction is fixed in the constructor, so each one needs a new bar; rows for the other
  // direction are skipped.
  for (BOOL reverse : {FALSE, TRUE}) {
    Make(CCProgress::kNoText, FALSE, reverse);
    m_bar->SetRange(0, 100);
    m_bar->SetPos(10);
    for (const Case& c : cases) {
      if (c.reverse != reverse) continue;
      EXPECT_EQ(c.expected, At(c.x)) << "reverse " << reverse << " x " << c.x;
    }
  }
}

TEST_F(ProgressTest, TextOnTheLeftTakesItsWidthAndShowsThePercentage) {
  Make(CCProgress::kTextLeft, TRUE, FALSE, 5);
  // The text takes the first 40 pixels and the margin of 5 comes off the far end: 200 - 5 = 195.
  // The text rectangle keeps the full height.
  EXPECT_EQ(CRect(40, 5, 195, 15), static_cast<CRect>(m_bar->GetBarRect()));
  EXPECT_EQ(CRect(0, 0, 40, 20), static_cast<CRect>(m_bar->GetTextRect()));
  m_bar->SetRange(0, 100);
  m_bar->SetPos(37);
  char text[64];
  m_bar->FormatPercent(text, sizeof(text));
  size_t length = strlen(text);
  // Also guards the index below: for an empty text, length - 1 would wrap round to a huge value.
  ASSERT_GE(length, 2u);
  EXPECT_EQ('\x01', text[length - 1]);
  // Some text colour inside the text rectangle, none over the bar.
  int textPixels = 0;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 20; ++y) textPixels += At(x, y) == kText;
  // The exact count depends on the font, so the test asks just for some pixels of the pure text
  // colour.
  EXPECT_GT(textPixels, 0);
  EXPECT_EQ(kBar, At(40));
  EXPECT_EQ(kBack, At(199));  // the margin
  EXPECT_EQ(kBack, At(197));
}

TEST_F(ProgressTest, NoTextPositionPaintsOnlyTheBar) {
  Make(CCProgress::kNoText, TRUE, FALSE);
  m_bar->SetRange(0, 100);
  m_bar->SetPos(100);
  for (int x = 0; x < 200; x += 7) {
    EXPECT_EQ(kBack, At(x, 1));
    EXPECT_EQ(kBar, At(x, 10));
  }
}

TEST_F(ProgressTest, PicturesShowThroughTheFillAndTheBackground) {
  std::unique_ptr<CCImage> back(MakeSolidImage(200, 20, RGB(0, 120, 0)));
  std::unique_ptr<CCImage> fill(MakeSolidImage(200, 20, RGB(250, 200, 0)));
  // Built by hand because the background picture is a constructor argument that Make() leaves
  // null.
  m_bar.reset(new CCProgress(CCProgress::kNoText, 10, -1, CCColor(), CCColor(240, 240, 240), CCColor(0, 0, 200),
                             back.get(), 0, TRUE, FALSE, TRUE));
  m_bar->SetBarPicture(fill.get());
  ASSERT_TRUE(m_bar->Create(0, RECT{10, 10, 209, 29}, &m_host, 32));
  PumpPending();
  m_bar->SetRange(0, 100);
  m_bar->SetPos(50);
  EXPECT_EQ(RGB(250, 200, 0), At(10));
  EXPECT_EQ(RGB(250, 200, 0), At(99));
  EXPECT_EQ(RGB(0, 120, 0), At(100));
  // The background picture covers the whole window, including the rows outside the bar's
  // thickness.
  EXPECT_EQ(RGB(0, 120, 0), At(10, 1));
  m_bar->SetPos(20);  // the picture comes back where the fill was
  EXPECT_EQ(RGB(0, 120, 0), At(60));
  m_bar->SetPos(0);  // an empty bar shows no sliver of the fill
  EXPECT_EQ(RGB(0, 120, 0), At(0));
  // The pictures are locals and are freed before the fixture's bar, so the window is closed while
  // they still exist.
  m_bar->DestroyWindow();
}

TEST(ProgressLayoutTest, VerticalTextAboveAndBelow) {
  CHostWindow host;
  // The window is 20 by 100. A text of 16 replaces the margin of 3 at its own end: above gives a
  // bar from 16 to 97, below one from 3 to 84. Without text the size of 16 is ignored and both
  // ends keep the margin.
  struct Case {
    int textPosition;
    CRect bar, text;
  } cases[] = {
      {CCProgress::kTextAbove, CRect(5, 16, 15, 97), CRect(0, 0, 20, 16)},
      {CCProgress::kTextBelow, CRect(5, 3, 15, 84), CRect(0, 84, 20, 100)},
      {CCProgress::kNoText, CRect(5, 3, 15, 97), CRect()},
  };
  for (const Case& c : cases) {
    // The final FALSE makes the bar vertical; the fixture passes TRUE there.
    CCProgress bar(c.textPosition, 10, -1, CCColor(), CCColor(), CCColor(), nullptr, 0, TRUE, FALSE, FALSE);
    bar.SetTextSize(16, 3);
    ASSERT_TRUE(bar.Create(0, RECT{0, 0, 19, 99}, &host, 40));
    EXPECT_EQ(c.bar, static_cast<CRect>(bar.GetBarRect())) << c.textPosition;
    EXPECT_EQ(c.text, static_cast<CRect>(bar.GetTextRect())) << c.textPosition;
    bar.DestroyWindow();
  }
}

TEST(ProgressLayoutTest, VerticalBarFillsFromTheTop) {
  CHostWindow host;
  CCProgress bar(CCProgress::kNoText, 10, -1, CCColor(), CCColor(240, 240, 240), CCColor(0, 0, 200), nullptr, 0,
                 TRUE, FALSE, FALSE);
  ASSERT_TRUE(bar.Create(0, RECT{0, 0, 19, 99}, &host, 41));
  PumpPending();
  bar.SetRange(0, 100);
  // 30 % of 100 rows fills rows 0 to 29.
  bar.SetPos(30);
  HDC dc = ::GetDC(bar.GetSafeHwnd());
  EXPECT_EQ(kBar, ::GetPixel(dc, 10, 0));
  EXPECT_EQ(kBar, ::GetPixel(dc, 10, 29));
  EXPECT_EQ(kBack, ::GetPixel(dc, 10, 30));
  ::ReleaseDC(bar.GetSafeHwnd(), dc);
}

TEST(ProgressPoolTest, BorrowedBarTakesTheItemsSettingsAndHandsThePositionBack) {
  CHostWindow host;
  CCItemBank bank;
  CWnd* window = bank.GetWnd(ikProgress, &host);
  // The bank hands out a plain CWnd pointer, so the cast also checks that the kind asked for is
  // what came back.
  CCProgress* bar = dynamic_cast<CCProgress*>(window);
  ASSERT_NE(nullptr, bar);

  CCProgressAttr item;
  item.bSolid = 1;
  item.clrBack = kBack;
  item.clrBar = kBar;
  // The position is in thousandths while the range and step are in units: 250 is a quarter of the
  // bar, and a step of 5 in a range of 50 is 100 thousandths.
  item.nPosition = 250;
  item.nTextPosition = CCProgress::kNoText;
  item.nRangeLow = 0;
  item.nRangeHigh = 50;
  item.nStep = 5;
  // Right and bottom are exclusive here, giving 200 by 20, unlike the inclusive rectangle that
  // Create takes.
  item.rect = CCRect(20, 30, 220, 50);
  // The bar keeps the address of the item, as GetAttr shows, so the item must live until it is
  // detached.
  bar->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&item));
  PumpPending();

  EXPECT_EQ(&item, bar->GetAttr());
  CRect placed;
  bar->GetWindowRect(&placed);
  host.ScreenToClient(&placed);
  EXPECT_EQ(CRect(20, 30, 220, 50), placed);
  // The scale is thousandths per unit: 1000 / 50 = 20.
  EXPECT_FLOAT_EQ(20.0f, bar->GetScale());
  EXPECT_EQ(100, bar->GetStepThousandths());
  HDC dc = ::GetDC(bar->GetSafeHwnd());
  EXPECT_EQ(kBar, ::GetPixel(dc, 49, 10));  // 25 % of 200
  EXPECT_EQ(kBack, ::GetPixel(dc, 50, 10));
  ::ReleaseDC(bar->GetSafeHwnd(), dc);

  bar->StepIt();
  // Detaching writes the position back to the item, 250 + 100 = 350, and clears the bar's pointer
  // to it. It comes before the window is returned to the bank.
  bar->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  EXPECT_EQ(350, item.nPosition);
  EXPECT_EQ(nullptr, bar->GetAttr());
  EXPECT_TRUE(bank.ReleaseWnd(bar));
}

}  // namespace
