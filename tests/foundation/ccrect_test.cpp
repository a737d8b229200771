/*
 * Checks CCRect's arithmetic on literal coordinates, with ExpectRect comparing all four edges. The
 * in-place calls return the rectangle itself and change it, while the Copy calls and the
 * subtractions leave it alone, which is why the tests look at the source again afterwards.
 */
#include "lib/foundation/ccrect.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const RECT& actual, LONG l, LONG t, LONG r, LONG b) {
  EXPECT_EQ(l, actual.left);
  EXPECT_EQ(t, actual.top);
  EXPECT_EQ(r, actual.right);
  EXPECT_EQ(b, actual.bottom);
}

TEST(CCRectTest, Constructors) {
  const RECT raw = {1, 2, 3, 4};
  ExpectRect(CCRect(1, 2, 3, 4), 1, 2, 3, 4);
  ExpectRect(CCRect(raw), 1, 2, 3, 4);
  ExpectRect(CCRect(&raw), 1, 2, 3, 4);
  // A size is added to the point: 10 + 5 = 15 and 20 + 6 = 26.
  ExpectRect(CCRect(CPoint(10, 20), CSize(5, 6)), 10, 20, 15, 26);
  ExpectRect(CCRect(CPoint(10, 20), CPoint(30, 40)), 10, 20, 30, 40);
  const CCRect original(5, 6, 7, 8);
  ExpectRect(CCRect(original), 5, 6, 7, 8);
  // Right and bottom lie before left and top here, and the constructor keeps them so instead of
  // swapping them.
  ExpectRect(CCRect(CRect(9, 8, 7, 6)), 9, 8, 7, 6);
}

TEST(CCRectTest, InflateInPlaceAndAsCopy) {
  CCRect rect(10, 20, 30, 40);
  CCRect& same = rect.Inflate(2, 3);
  EXPECT_EQ(&rect, &same);
  // Each edge moves outwards, so the width grows by twice the argument: 10 - 2 = 8 and 30 + 2 =
  // 32.
  ExpectRect(rect, 8, 17, 32, 43);
  rect.Inflate(CSize(-2, -3));
  ExpectRect(rect, 10, 20, 30, 40);

  ExpectRect(rect.InflateCopy(-1, -1), 11, 21, 29, 39);
  ExpectRect(rect.InflateCopy(CSize(4, 0)), 6, 20, 34, 40);
  ExpectRect(rect, 10, 20, 30, 40);
}

TEST(CCRectTest, OffsetInPlaceAndAsCopy) {
  CCRect rect(10, 20, 30, 40);
  EXPECT_EQ(&rect, &rect.Offset(1, 2));
  ExpectRect(rect, 11, 22, 31, 42);
  rect.Offset(CPoint(-1, -2));
  rect.Offset(CSize(5, 5));
  // Both offsets add up: 11 - 1 + 5 = 15 and 22 - 2 + 5 = 25.
  ExpectRect(rect, 15, 25, 35, 45);

  ExpectRect(rect.OffsetCopy(-15, -25), 0, 0, 20, 20);
  ExpectRect(rect.OffsetCopy(CPoint(1, 1)), 16, 26, 36, 46);
  ExpectRect(rect.OffsetCopy(CSize(0, -5)), 15, 20, 35, 40);
  ExpectRect(rect, 15, 25, 35, 45);
}

TEST(CCRectTest, MinusPointIsRelativeToThePoint) {
  const CCRect control(110, 220, 150, 240);
  const CCRect relative = control - CPoint(100, 200);
  ExpectRect(relative, 10, 20, 50, 40);
  ExpectRect(control, 110, 220, 150, 240);
  // The platform's other subtractions stay reachable.
  ExpectRect(control - CSize(10, 20), 100, 200, 140, 220);
}

TEST(CCRectTest, Corners) {
  const CCRect rect(1, 2, 3, 4);
  EXPECT_EQ(CPoint(1, 4), rect.BottomLeft());
  EXPECT_EQ(CPoint(3, 2), rect.TopRight());
}

}  // namespace
