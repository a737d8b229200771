/*
 * Checks rectangle, point and size arithmetic against the rules of the Windows rectangle
 * functions. Tables of source pairs drive intersection, union and subtraction, and the first two
 * also compare the operator form with the method. The remaining tests change one object step by
 * step, so each expectation builds on the one before and their order matters. Left and top edges
 * are inclusive, right and bottom exclusive, and a rectangle with no positive width or height
 * counts as empty.
 */
#include <gtest/gtest.h>

#include "platform/portable/cpoint.h"
#include "platform/portable/crect.h"
#include "platform/portable/csize.h"

namespace {

::testing::AssertionResult RectIs(const CRect& actual, LONG l, LONG t, LONG r, LONG b) {
  // Returning a result with a message makes a failure print the four actual coordinates.
  if (actual == CRect(l, t, r, b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.left << "," << actual.top << ","
                                       << actual.right << "," << actual.bottom << ")";
}

// One table row: the two sources, the returned flag and the resulting rectangle, which is all
// zeros in the FALSE rows.
struct BinaryCase {
  CRect a, b;
  BOOL expectedResult;
  CRect expected;
};

TEST(CRectTest, IntersectTable) {
  // In the first row the larger left and top, 5 and 5, and the smaller right and bottom, 10 and
  // 10, give the overlap.
  const BinaryCase cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}},
      // Touching edges do not overlap: right and bottom are exclusive.
      {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {0, 10, 10, 20}, FALSE, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {20, 20, 30, 30}, FALSE, {0, 0, 0, 0}},
      // An empty or inverted source intersects nothing, even inside the other.
      {{0, 0, 10, 10}, {3, 3, 3, 8}, FALSE, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {8, 8, 2, 2}, FALSE, {0, 0, 0, 0}},
      {{-10, -10, 0, 0}, {-5, -20, 5, -5}, TRUE, {-5, -10, 0, -5}},
  };
  for (const BinaryCase& c : cases) {
    // The odd starting value shows that the result is overwritten with zeros even when the call
    // returns FALSE.
    CRect result(99, 99, 99, 99);
    EXPECT_EQ(c.expectedResult, result.IntersectRect(&c.a, &c.b));
    EXPECT_EQ(c.expected, result);
    EXPECT_EQ(c.expected, c.a & c.b);
  }
}

TEST(CRectTest, UnionTable) {
  // The union is the bounding rectangle, so in the second row it also covers the space between the
  // two sources. FALSE is returned when both are empty.
  const BinaryCase cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {20, 30, 25, 35}, TRUE, {0, 0, 25, 35}},
      // An empty rectangle adds nothing, wherever it lies.
      {{0, 0, 10, 10}, {100, 100, 100, 200}, TRUE, {0, 0, 10, 10}},
      {{50, 50, 40, 60}, {1, 2, 3, 4}, TRUE, {1, 2, 3, 4}},
      {{5, 5, 5, 5}, {7, 7, 7, 9}, FALSE, {0, 0, 0, 0}},
  };
  for (const BinaryCase& c : cases) {
    CRect result(99, 99, 99, 99);
    EXPECT_EQ(c.expectedResult, result.UnionRect(&c.a, &c.b));
    EXPECT_EQ(c.expected, result);
    EXPECT_EQ(c.expected, c.a | c.b);
  }
}

TEST(CRectTest, SubtractTable) {
  // Something is cut off only if the rest is still one rectangle. In the first row the second
  // source spans the full height 0 to 10 and reaches x = 4, so the left edge moves to 4; otherwise
  // the first source comes back whole.
  const BinaryCase cases[] = {
      // A strip across the whole height at the left edge cuts the left side.
      {{0, 0, 10, 10}, {-5, -5, 4, 20}, TRUE, {4, 0, 10, 10}},
      {{0, 0, 10, 10}, {6, 0, 10, 10}, TRUE, {0, 0, 6, 10}},
      {{0, 0, 10, 10}, {0, 7, 10, 12}, TRUE, {0, 0, 10, 7}},
      {{0, 0, 10, 10}, {-1, -1, 11, 3}, TRUE, {0, 3, 10, 10}},
      // A hole in the middle cannot be subtracted from a rectangle.
      {{0, 0, 10, 10}, {3, 3, 6, 6}, TRUE, {0, 0, 10, 10}},
      {{0, 0, 10, 10}, {20, 20, 30, 30}, TRUE, {0, 0, 10, 10}},
      {{0, 0, 10, 10}, {-1, -1, 11, 11}, FALSE, {0, 0, 0, 0}},
      {{0, 0, 0, 10}, {0, 0, 5, 5}, FALSE, {0, 0, 0, 0}},
  };
  for (const BinaryCase& c : cases) {
    CRect result;
    EXPECT_EQ(c.expectedResult, result.SubtractRect(&c.a, &c.b));
    EXPECT_EQ(c.expected, result);
  }
}

TEST(CRectTest, SourcesMayBeTheResult) {
  CRect rect(0, 0, 10, 10);
  rect &= CRect(5, 5, 20, 20);
  EXPECT_TRUE(RectIs(rect, 5, 5, 10, 10));
  rect |= CRect(0, 0, 1, 1);
  EXPECT_TRUE(RectIs(rect, 0, 0, 10, 10));
  // The same object is source and destination, so writing one edge too early would spoil the
  // calculation of the others.
  EXPECT_TRUE(rect.IntersectRect(&rect, CRect(2, 2, 4, 4)));
  EXPECT_TRUE(RectIs(rect, 2, 2, 4, 4));
}

TEST(CRectTest, PtInRectExcludesRightAndBottom) {
  const CRect rect(10, 20, 30, 40);
  struct {
    POINT point;
    BOOL inside;
  } cases[] = {
      {{10, 20}, TRUE}, {{29, 39}, TRUE}, {{30, 25}, FALSE}, {{15, 40}, FALSE}, {{9, 25}, FALSE}, {{15, 19}, FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(c.inside, rect.PtInRect(c.point)) << c.point.x << "," << c.point.y;
  // The point lies between the edges, but an inverted rectangle contains no point until it is
  // normalized.
  EXPECT_FALSE(CRect(30, 40, 10, 20).PtInRect(CPoint(20, 30)));
}

TEST(CRectTest, NormalizeInflateDeflateOffset) {
  CRect rect(30, 40, 10, 20);
  // Left 30 is greater than right 10, so it counts as empty; normalizing swaps both pairs of
  // edges.
  EXPECT_TRUE(rect.IsRectEmpty());
  rect.NormalizeRect();
  EXPECT_TRUE(RectIs(rect, 10, 20, 30, 40));
  EXPECT_EQ(20, rect.Width());
  EXPECT_EQ(CSize(20, 20), rect.Size());

  rect.InflateRect(1, 2);
  EXPECT_TRUE(RectIs(rect, 9, 18, 31, 42));
  // With four values each edge has its own amount: 9 - 1, 18 - 2, 31 + 3 and 42 + 4.
  rect.InflateRect(1, 2, 3, 4);
  EXPECT_TRUE(RectIs(rect, 8, 16, 34, 46));
  rect.DeflateRect(CRect(1, 2, 3, 4));
  EXPECT_TRUE(RectIs(rect, 9, 18, 31, 42));
  rect.DeflateRect(CSize(1, 2));
  EXPECT_TRUE(RectIs(rect, 10, 20, 30, 40));
  // The type on the right decides the meaning: a rectangle inflates edge by edge, while a point or
  // a size moves. The operators return new values, so rect stays at (10, 20, 30, 40).
  EXPECT_TRUE(RectIs(rect + CRect(1, 1, 1, 1), 9, 19, 31, 41));
  EXPECT_TRUE(RectIs(rect - CPoint(10, 20), 0, 0, 20, 20));
  EXPECT_TRUE(RectIs(rect + CSize(5, 5), 15, 25, 35, 45));

  rect.OffsetRect(-10, -20);
  EXPECT_TRUE(RectIs(rect, 0, 0, 20, 20));
  // The arguments are the new top left corner, not a distance, and the size of 20 by 20 is kept.
  rect.MoveToXY(100, 200);
  EXPECT_TRUE(RectIs(rect, 100, 200, 120, 220));
  EXPECT_EQ(CPoint(110, 210), rect.CenterPoint());
}

TEST(CRectTest, CornersAreViewsIntoTheRect) {
  CRect rect(1, 2, 3, 4);
  // The corners are references into the rectangle, so assigning or offsetting them changes its
  // edges: (3, 4) plus (10, 20) gives (13, 24).
  rect.TopLeft() = CPoint(-1, -2);
  rect.BottomRight().Offset(10, 20);
  EXPECT_TRUE(RectIs(rect, -1, -2, 13, 24));
  // The cast to const selects the overload that can be called on a constant rectangle.
  EXPECT_EQ(CPoint(13, 24), static_cast<const CRect&>(rect).BottomRight());
}

TEST(CRectTest, ExtremeCoordinatesWrapInsteadOfOverflowing) {
  // Windows wraps 32-bit coordinates; the sanitizer build must agree rather
  // than stop on signed overflow.
  CRect rect(-2147483647 - 1, 0, 2147483647, 10);
  // The true width is 4294967295, which wraps to -1 in 32 bits. For the centre, left plus right is
  // -1, and halving it towards zero gives 0.
  EXPECT_EQ(-1, rect.Width());
  EXPECT_EQ(CPoint(0, 5), rect.CenterPoint());
  rect.OffsetRect(1, 0);
  EXPECT_EQ(-2147483647, rect.left);
  // The right edge passes the largest value and wraps to the smallest, leaving it below the left
  // edge.
  EXPECT_EQ(-2147483647 - 1, rect.right);
}

TEST(CPointSizeTest, Arithmetic) {
  CPoint point(3, 4);
  point += CSize(1, 1);
  EXPECT_EQ(CPoint(4, 5), point);
  // A point minus a point is a distance, so the result is a size; a point minus a size remains a
  // point.
  EXPECT_EQ(CSize(1, 2), point - CPoint(3, 3));
  EXPECT_EQ(CPoint(-4, -5), -point);
  EXPECT_EQ(CPoint(2, 3), point - CSize(2, 2));
  EXPECT_EQ(CSize(5, 7), CSize(2, 3) + CSize(3, 4));
  EXPECT_EQ(CPoint(5, 7), CSize(2, 3) + CPoint(3, 4));
  EXPECT_TRUE(RectIs(CPoint(1, 1) + CRect(0, 0, 2, 2), 1, 1, 3, 3));
  // Packed message coordinates are signed 16-bit values.
  EXPECT_EQ(CPoint(-1, 2), CPoint((LONG_PTR)MAKELONG(0xFFFF, 2)));
}

}  // namespace
