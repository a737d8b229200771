// Regions built from bitmaps, and the row questions of list views.
#include <gtest/gtest.h>

#include <vector>

#include "lib/controls/ccrgn.h"
#include "tests/support/surface.h"

namespace {

// Counts the rectangles a region is stored as. The first GetRegionData call, without a buffer,
// returns the size needed; the second fills the buffer, whose header holds the count.
DWORD RectCount(HRGN region) {
  DWORD size = ::GetRegionData(region, 0, nullptr);
  std::vector<BYTE> data(size);
  ::GetRegionData(region, size, reinterpret_cast<RGNDATA*>(data.data()));
  return reinterpret_cast<RGNDATA*>(data.data())->rdh.nCount;
}

TEST(RegionTest, BlackSquareOnWhiteGivesExactlyTheSquare) {
  CSurface picture(100, 50, RGB(255, 255, 255));
  picture.Fill(RECT{30, 20, 40, 30}, RGB(0, 0, 0));
  CCRgn region;
  ASSERT_TRUE(region.CreateFromBitmap(picture.Bitmap(), RGB(255, 255, 255), RGB(0, 0, 0)));
  RECT box;
  EXPECT_EQ(SIMPLEREGION, region.GetRgnBox(&box));
  EXPECT_EQ(30, box.left);
  EXPECT_EQ(20, box.top);
  EXPECT_EQ(40, box.right);
  EXPECT_EQ(30, box.bottom);
  // The right and bottom edges are exclusive: the square covers columns 30 to 39 and rows 20 to
  // 29, so (39, 29) is its last pixel.
  EXPECT_TRUE(region.PtInRegion(39, 29));
  EXPECT_FALSE(region.PtInRegion(40, 29));
}

TEST(RegionTest, ToleranceAroundBlackLeavesDarkPixelsOut) {
  CSurface picture(20, 10, RGB(16, 16, 16));
  picture.Fill(RECT{0, 0, 5, 10}, RGB(17, 200, 17));
  CCRgn region;
  // The last argument widens the transparent colour upwards per channel: 0 + 16 = 16, so the 16s
  // count as transparent while 17 is one too many and stays in the region.
  ASSERT_TRUE(region.CreateFromBitmap(picture.Bitmap(), RGB(0, 0, 0), RGB(16, 16, 16)));
  RECT box;
  region.GetRgnBox(&box);
  EXPECT_EQ(0, box.left);
  EXPECT_EQ(5, box.right);
}

TEST(RegionTest, NoTransparentPixelGivesFullRowsAndAllTransparentGivesEmpty) {
  CSurface solid(8, 4, RGB(7, 7, 7));
  CCRgn full;
  // White does not occur in the picture, so with tolerance 0 no pixel is left out.
  ASSERT_TRUE(full.CreateFromBitmap(solid.Bitmap(), RGB(255, 255, 255), 0));
  RECT box;
  full.GetRgnBox(&box);
  EXPECT_EQ(8, box.right);
  EXPECT_EQ(4, box.bottom);
  CCRgn empty;
  // A wholly transparent bitmap is no failure: the call succeeds and holds an empty region.
  ASSERT_TRUE(empty.CreateFromBitmap(solid.Bitmap(), RGB(7, 7, 7), 0));
  EXPECT_EQ(NULLREGION, empty.GetRgnBox(&box));
}

TEST(RegionTest, MoreThan2000RunsGiveTheSameRegionAsOneList) {
  // A checker of single pixels: 3000 runs in 60 rows.
  CSurface checker(100, 60, RGB(0, 0, 0));
  HDC dc = checker.Dc();
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) ::SetPixel(dc, x, y, ((x + y) & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0));
  HRGN built = BitmapToRegion(checker.Bitmap(), RGB(255, 255, 255), 0);
  ASSERT_NE(nullptr, built);
  HRGN expected = ::CreateRectRgn(0, 0, 0, 0);
  for (int y = 0; y < 60; ++y) {
    // Black pixels have x + y even, so a row starts at column 0 or 1 by its parity and holds 50 of
    // them.
    for (int x = (y & 1); x < 100; x += 2) {
      HRGN one = ::CreateRectRgn(x, y, x + 1, y + 1);
      ::CombineRgn(expected, expected, one, RGN_OR);
      ::DeleteObject(one);
    }
  }
  EXPECT_TRUE(::EqualRgn(built, expected));
  // No two black pixels share an edge, so none can merge into a larger rectangle: 60 rows of 50
  // give 3000.
  EXPECT_EQ(3000u, RectCount(built));
  ::DeleteObject(built);
  ::DeleteObject(expected);
}

TEST(RegionTest, FailedBuildKeepsTheRegionHeld) {
  CCRgn region;
  CSurface picture(10, 10, RGB(255, 255, 255));
  picture.Fill(RECT{0, 0, 4, 4}, 0);
  ASSERT_TRUE(region.CreateFromBitmap(picture.Bitmap(), RGB(255, 255, 255), 0));
  // Neither a null bitmap nor an unreadable file may cost the region its 4 x 4 corner from the
  // first build, which the last check looks for.
  EXPECT_FALSE(region.CreateFromBitmap(nullptr, 0, 0));
  EXPECT_FALSE(region.CreateFromBitmapFile("C:\\no\\such\\file.bmp", 0, 0));
  EXPECT_TRUE(region.PtInRegion(1, 1));
}

TEST(RegionTest, LineExtentAndRowRuns) {
  CCRgn region;
  region.CreateRectRgn(10, 0, 20, 5);
  int left = 0, right = 0;
  // Both ends are inclusive and the result is their distance, 19 - 10 = 9, not the 10 columns
  // covered.
  EXPECT_EQ(9, region.GetLineExtent(2, &left, &right));
  EXPECT_EQ(10, left);
  EXPECT_EQ(19, right);
  // A row the region does not touch: left past the box, right before it.
  EXPECT_EQ(12, region.GetLineExtent(7, &left, &right));
  // The box spans 10 to 20, giving 20 + 1 and 10 - 1. A missed row shows by left being greater
  // than right; the returned 12 is positive all the same.
  EXPECT_EQ(21, left);
  EXPECT_EQ(9, right);
  // The offset is added to the row asked for: 7 - 4 = 3 falls within rows 0 to 4.
  region.SetRowOffset(-4);
  EXPECT_EQ(9, region.GetLineExtent(7, &left, &right));

  CCRgn runs;
  runs.CreateRectRgn(0, 0, 2, 1);
  CRgn third;
  third.CreateRectRgn(3, 0, 4, 1);
  // Column 2 stays uncovered, so the union keeps two runs: columns 0 to 1, and column 3.
  runs.CombineRgn(&runs, &third, RGN_OR);
  int lengths[3] = {};
  EXPECT_EQ(2, runs.GetRowRuns(0, 0, 3, lengths));
  EXPECT_EQ(2, lengths[0]);
  EXPECT_EQ(1, lengths[1]);
  EXPECT_EQ(2, runs.GetRunCount());
}

TEST(RegionTest, TextInkGivesARegionInsideTheRectangle) {
  RECT rect = {0, 0, 120, 30};
  CCRgn region;
  ASSERT_TRUE(region.CreateFromText("Hello", &rect, DT_LEFT | DT_TOP | DT_SINGLELINE, nullptr, nullptr));
  RECT box;
  EXPECT_NE(NULLREGION, region.GetRgnBox(&box));
  // The exact ink depends on the font, so only the bounds are checked.
  EXPECT_GE(box.left, 0);
  EXPECT_LE(box.right, 120);
}

}  // namespace
