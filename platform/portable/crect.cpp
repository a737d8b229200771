/*
 * Implements rectangle operations on the four edges, with sums and differences taken by the
 * geomarith helpers. Methods given a null rectangle assert and then carry on: the intersection,
 * union and subtraction empty this rectangle and return FALSE, while CopyRect, InflateRect and
 * DeflateRect change nothing. Those three set operations finish reading their inputs before they
 * write the result, so this rectangle may be one of them. The operators that return a rectangle
 * apply the in-place methods to a new object and leave their operands alone.
 */
#include "platform/portable/crect.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/portable/diag.h"
#include "platform/portable/geomarith.h"

using geomarith::Add;
using geomarith::Neg;
using geomarith::Sub;

// TopLeft and BottomRight hand out the two halves of the RECT as CPoints, as
// the class library does. That view is sound only while a RECT is exactly two
// POINTs laid end to end and a CPoint is exactly a POINT; these checks fail the
// build if either layout ever changes.
static_assert(std::is_standard_layout<RECT>::value && std::is_standard_layout<CPoint>::value,
              "the corner views need standard layouts");
static_assert(sizeof(CPoint) == sizeof(POINT) && sizeof(POINT) == 2 * sizeof(LONG),
              "a CPoint must be exactly a POINT");
static_assert(offsetof(RECT, top) == offsetof(POINT, y) &&
                  offsetof(RECT, right) == sizeof(POINT) &&
                  offsetof(RECT, bottom) == sizeof(POINT) + offsetof(POINT, y) &&
                  sizeof(RECT) == 2 * sizeof(POINT),
              "a RECT must be two POINTs end to end");
static_assert(alignof(CPoint) <= alignof(RECT), "a corner must be aligned within a RECT");

// CopyRect does nothing on null, which is not enough for an object under construction, so that
// case sets the edges here.
CRect::CRect(LPCRECT source) {
  ASSERT(source != nullptr);
  if (source)
    CopyRect(source);
  else
    SetRectEmpty();
}

CRect::CRect(POINT topLeft, SIZE size) {
  SetRect(topLeft.x, topLeft.y, Add(topLeft.x, size.cx), Add(topLeft.y, size.cy));
}

// Negative when the edges are reversed: left 50 and right 10 give -40.
int CRect::Width() const { return Sub(right, left); }
int CRect::Height() const { return Sub(bottom, top); }

// These are references into this rectangle, not copies: writing x and y of BottomRight changes
// right and bottom. They must not outlive the rectangle.
CPoint& CRect::TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
CPoint& CRect::BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
const CPoint& CRect::TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
const CPoint& CRect::BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }

CPoint CRect::CenterPoint() const {
  return CPoint(geomarith::Mid(left, right), geomarith::Mid(top, bottom));
}

void CRect::CopyRect(LPCRECT source) {
  ASSERT(source != nullptr);
  if (!source) return;
  SetRect(source->left, source->top, source->right, source->bottom);
}

BOOL CRect::EqualRect(LPCRECT other) const {
  ASSERT(other != nullptr);
  if (!other) return FALSE;
  return left == other->left && top == other->top && right == other->right && bottom == other->bottom;
}

void CRect::InflateRect(LPCRECT sides) {
  ASSERT(sides != nullptr);
  if (sides) InflateRect(sides->left, sides->top, sides->right, sides->bottom);
}

// Each side moves outward by its own amount: (10, 10, 20, 20) inflated by 1, 2, 3, 4 becomes (9,
// 8, 23, 24).
void CRect::InflateRect(int l, int t, int r, int b) {
  left = Sub(left, l);
  top = Sub(top, t);
  right = Add(right, r);
  bottom = Add(bottom, b);
}

void CRect::DeflateRect(LPCRECT sides) {
  ASSERT(sides != nullptr);
  if (sides) DeflateRect(sides->left, sides->top, sides->right, sides->bottom);
}

// Nothing stops the edges from crossing: 0..10 deflated by 6 on both sides becomes left 6 and
// right 4.
void CRect::DeflateRect(int l, int t, int r, int b) {
  left = Add(left, l);
  top = Add(top, t);
  right = Sub(right, r);
  bottom = Sub(bottom, b);
}

void CRect::OffsetRect(int x, int y) {
  left = Add(left, x);
  right = Add(right, x);
  top = Add(top, y);
  bottom = Add(bottom, y);
}

// Each axis is swapped on its own, so a rectangle reversed only horizontally keeps its top and
// bottom.
void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT rect1, LPCRECT rect2) {
  ASSERT(rect1 != nullptr && rect2 != nullptr);
  if (!rect1 || !rect2) {
    SetRectEmpty();
    return FALSE;
  }
  const CRect a(*rect1), b(*rect2);
  // Edges that merely touch do not overlap: 0..10 and 10..20 have nothing in common.
  if (a.IsRectEmpty() || b.IsRectEmpty() || a.left >= b.right || b.left >= a.right ||
      a.top >= b.bottom || b.top >= a.bottom) {
    SetRectEmpty();
    return FALSE;
  }
  // The overlap runs from the larger near edge to the smaller far edge: 0..10 and 6..20 give
  // 6..10.
  SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom));
  return TRUE;
}

BOOL CRect::UnionRect(LPCRECT rect1, LPCRECT rect2) {
  ASSERT(rect1 != nullptr && rect2 != nullptr);
  if (!rect1 || !rect2) {
    SetRectEmpty();
    return FALSE;
  }
  const CRect a(*rect1), b(*rect2);
  // An empty rectangle contributes nothing to a union, wherever it lies.
  if (a.IsRectEmpty() && b.IsRectEmpty()) {
    SetRectEmpty();
    return FALSE;
  }
  if (a.IsRectEmpty()) {
    CopyRect(&b);
  } else if (b.IsRectEmpty()) {
    CopyRect(&a);
  } else {
    // The smallest rectangle around both, including any gap between them: 0..10 and 30..40 give
    // 0..40.
    SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom));
  }
  return TRUE;
}

BOOL CRect::SubtractRect(LPCRECT from, LPCRECT subtract) {
  ASSERT(from != nullptr && subtract != nullptr);
  if (!from || !subtract) {
    SetRectEmpty();
    return FALSE;
  }
  const CRect source(*from);
  if (source.IsRectEmpty()) {
    SetRectEmpty();
    return FALSE;
  }
  CRect overlap;
  CRect result(source);
  // The result must stay a rectangle: only an overlap that spans the whole
  // height (or width) of the source from one of its edges cuts it; any other
  // overlap leaves the source as it was.
  if (overlap.IntersectRect(&source, subtract)) {
    // The overlap lies within the source, so equality means that the source is covered completely
    // and nothing remains.
    if (overlap == source) {
      SetRectEmpty();
      return FALSE;
    }
    // For a source 0..100 wide, a full-height overlap of 0..30 leaves 30..100, and one of 70..100
    // leaves 0..70. One of 40..60 would split the source in two, so neither branch takes it.
    if (overlap.top == source.top && overlap.bottom == source.bottom) {
      if (overlap.left == source.left)
        result.left = overlap.right;
      else if (overlap.right == source.right)
        result.right = overlap.left;
    } else if (overlap.left == source.left && overlap.right == source.right) {
      if (overlap.top == source.top)
        result.top = overlap.bottom;
      else if (overlap.bottom == source.bottom)
        result.bottom = overlap.top;
    }
  }
  // Reached without any overlap too, in which case the source is copied whole and the answer is
  // still TRUE.
  CopyRect(&result);
  return TRUE;
}

// right is set first because Width() still needs the old left; the other order would change the
// size. Moving 10..30 to 50 sets right to 70, then left to 50.
void CRect::MoveToX(int x) {
  right = Add(x, Width());
  left = x;
}

// As in MoveToX, bottom has to be set while Height() still sees the old top.
void CRect::MoveToY(int y) {
  bottom = Add(y, Height());
  top = y;
}

void CRect::operator-=(POINT point) { OffsetRect(Neg(point.x), Neg(point.y)); }
void CRect::operator-=(SIZE size) { OffsetRect(Neg(size.cx), Neg(size.cy)); }

CRect CRect::operator+(POINT point) const {
  CRect result(*this);
  result.OffsetRect(point);
  return result;
}

CRect CRect::operator-(POINT point) const {
  CRect result(*this);
  result -= point;
  return result;
}

CRect CRect::operator+(SIZE size) const {
  CRect result(*this);
  result.OffsetRect(size);
  return result;
}

CRect CRect::operator-(SIZE size) const {
  CRect result(*this);
  result -= size;
  return result;
}

// Adding a rectangle pointer grows the sides instead of shifting them, unlike adding a point or a
// size. Null gives an unchanged copy.
CRect CRect::operator+(LPCRECT sides) const {
  CRect result(*this);
  result.InflateRect(sides);
  return result;
}

CRect CRect::operator-(LPCRECT sides) const {
  CRect result(*this);
  result.DeflateRect(sides);
  return result;
}

// The BOOL of IntersectRect is dropped, so operands that do not overlap show only as an empty
// result.
CRect CRect::operator&(const RECT& other) const {
  CRect result;
  result.IntersectRect(this, &other);
  return result;
}

// With one operand empty the result equals the other one, and with both empty it is empty.
CRect CRect::operator|(const RECT& other) const {
  CRect result;
  result.UnionRect(this, &other);
  return result;
}
