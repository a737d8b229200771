/*
 * Does extent arithmetic one component at a time, passing every sum, difference and negation
 * through the geomarith helpers. Adding a rectangle copies it and moves the copy, so the source
 * keeps its place.
 */
#include "platform/portable/csize.h"

#include "platform/portable/cpoint.h"
#include "platform/portable/crect.h"
#include "platform/portable/geomarith.h"

using geomarith::Add;
using geomarith::Neg;
using geomarith::Sub;

void CSize::operator+=(SIZE other) {
  cx = Add(cx, other.cx);
  cy = Add(cy, other.cy);
}

void CSize::operator-=(SIZE other) {
  cx = Sub(cx, other.cx);
  cy = Sub(cy, other.cy);
}

CSize CSize::operator+(SIZE other) const { return CSize(Add(cx, other.cx), Add(cy, other.cy)); }
CSize CSize::operator-(SIZE other) const { return CSize(Sub(cx, other.cx), Sub(cy, other.cy)); }
CSize CSize::operator-() const { return CSize(Neg(cx), Neg(cy)); }
CPoint CSize::operator+(POINT point) const { return CPoint(Add(cx, point.x), Add(cy, point.y)); }
CPoint CSize::operator-(POINT point) const { return CPoint(Sub(cx, point.x), Sub(cy, point.y)); }

CRect CSize::operator+(const RECT* rect) const {
  CRect result(rect);
  result.OffsetRect(*this);
  return result;
}

CRect CSize::operator-(const RECT* rect) const {
  CRect result(rect);
  // The rectangle is moved back by the negated extent: (3,4) takes (10,20,30,40) to (7,16,27,36),
  // leaving width and height unchanged.
  result.OffsetRect(Neg(cx), Neg(cy));
  return result;
}
