/*
 * Does point arithmetic one coordinate at a time through the geomarith helpers instead of the
 * plain operators. The overloads taking a rectangle shift a copy, so the caller's RECT stays as it
 * was.
 */
#include "platform/portable/cpoint.h"

#include "platform/portable/crect.h"
#include "platform/portable/geomarith.h"

using geomarith::Add;
using geomarith::Neg;
using geomarith::Sub;

void CPoint::Offset(int xOffset, int yOffset) {
  x = Add(x, xOffset);
  y = Add(y, yOffset);
}

void CPoint::operator-=(SIZE size) { Offset(Neg(size.cx), Neg(size.cy)); }
void CPoint::operator-=(POINT point) { Offset(Neg(point.x), Neg(point.y)); }

CPoint CPoint::operator+(SIZE size) const { return CPoint(Add(x, size.cx), Add(y, size.cy)); }
CPoint CPoint::operator-(SIZE size) const { return CPoint(Sub(x, size.cx), Sub(y, size.cy)); }
CPoint CPoint::operator-() const { return CPoint(Neg(x), Neg(y)); }
CPoint CPoint::operator+(POINT point) const { return CPoint(Add(x, point.x), Add(y, point.y)); }
CSize CPoint::operator-(POINT point) const { return CSize(Sub(x, point.x), Sub(y, point.y)); }

// A null rect is asserted in the CRect constructor and then counts as an empty rectangle.
CRect CPoint::operator+(const RECT* rect) const {
  CRect result(rect);
  result.OffsetRect(*this);
  return result;
}

// Shifts by the negated point: with x = 10, a left edge of 50 becomes 40.
CRect CPoint::operator-(const RECT* rect) const {
  CRect result(rect);
  result.OffsetRect(Neg(x), Neg(y));
  return result;
}
