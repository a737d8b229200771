// The colour manager: the palettes, the saved text colours and bad indexes.
#include "lib/charts/ccclrmng.h"

#include <gtest/gtest.h>

#include "tests/support/diagcapture.h"

namespace {

constexpr COLORREF Rgb(int r, int g, int b) { return (COLORREF)(r | (g << 8) | (b << 16)); }

// Stands in for a device context: the stack only reads and sets the text colour.
struct FakeDC {
  COLORREF text = Rgb(1, 2, 3);
  COLORREF GetTextColor() const { return text; }
  COLORREF SetTextColor(COLORREF color) {
    COLORREF old = text;
    text = color;
    return old;
  }
};

TEST(ColorManager, PalettesHoldTheirColours) {
  struct {
    int palette;
    int index;
    COLORREF color;
  } cases[] = {
      {0, 0, Rgb(0, 0, 0)},     {0, 1, Rgb(255, 255, 255)}, {0, 6, Rgb(0, 0, 0)},
      {0, 29, Rgb(0, 0, 0)},    {1, 2, Rgb(0, 0, 255)},     {1, 6, Rgb(255, 0, 0)},
      {1, 11, Rgb(76, 32, 255)}, {1, 15, Rgb(191, 108, 0)}, {1, 25, Rgb(0, 80, 80)},
      {1, 29, Rgb(208, 0, 255)}, {2, 9, Rgb(10, 110, 255)}, {2, 19, Rgb(151, 150, 159)},
      {2, 20, Rgb(0, 0, 159)},  {2, 21, Rgb(0, 0, 0)},      {9, 5, Rgb(0, 0, 0)},
  };
  CCColorMng colors;
  EXPECT_EQ(colors.GetPalette(), 0);
  for (const auto& c : cases) {
    colors.SetPalette(c.palette);
    EXPECT_EQ(colors.GetColor(c.index), c.color) << c.palette << "/" << c.index;
  }
}

TEST(ColorManager, SetColorWritesTheCurrentPalette) {
  CCColorMng colors;
  colors.SetPalette(1);
  colors.SetColor(29, Rgb(9, 8, 7));
  EXPECT_EQ(colors.GetColor(29), Rgb(9, 8, 7));
  colors.SetPalette(0);
  EXPECT_EQ(colors.GetColor(29), Rgb(0, 0, 0));
}

TEST(ColorManager, BadIndexesAreReportedAndChangeNothing) {
  DiagCapture diag;
  CCColorMng colors;
  colors.SetPalette(1);
  colors.SetColor(30, Rgb(1, 1, 1));
  colors.SetColor(-1, Rgb(1, 1, 1));
  colors.SetPalette(10);
  EXPECT_EQ(colors.GetPalette(), 1);
  EXPECT_EQ(diag.Asserts(), 3);
  // A colour tag's number comes from the document: an error, answered with black.
  EXPECT_EQ(colors.GetColor(30), Rgb(0, 0, 0));
  EXPECT_EQ(colors.GetColor(-5), Rgb(0, 0, 0));
  EXPECT_EQ(diag.Errors(), 2);
}

TEST(ColorManager, SavedTextColoursFormAStackOfTen) {
  CCColorMng colors;
  FakeDC dc;
  colors.PopTextColor(&dc);  // nothing saved: no change
  EXPECT_EQ(dc.text, Rgb(1, 2, 3));
  for (int i = 0; i < 11; ++i) {
    dc.text = Rgb(i, 0, 0);
    colors.PushTextColor(&dc);
  }
  EXPECT_EQ(colors.GetSavedCount(), 10);  // the eleventh is ignored
  for (int i = 9; i >= 0; --i) {
    colors.PopTextColor(&dc);
    EXPECT_EQ(dc.text, Rgb(i, 0, 0));
  }
  colors.PushTextColor(&dc);
  colors.ResetSaved();
  dc.text = Rgb(5, 5, 5);
  colors.PopTextColor(&dc);
  EXPECT_EQ(dc.text, Rgb(5, 5, 5));
}

}  // namespace
