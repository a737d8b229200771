// The library's rectangle: the platform rectangle plus the in-place and copy
// forms of inflating and moving that the controls and pages use to place
// their parts. "Copy" forms leave the receiver unchanged.
#pragma once

#include "platform/portable/crect.h"

class CCRect : public CRect {
 public:
  CCRect() {}
  CCRect(const CCRect& other) = default;
  CCRect(int l, int t, int r, int b) : CRect(l, t, r, b) {}
  CCRect(const RECT& source) : CRect(source) {}
  CCRect(LPCRECT source) : CRect(source) {}
  CCRect(POINT topLeft, SIZE size) : CRect(topLeft, size) {}
  CCRect(POINT topLeft, POINT bottomRight) : CRect(topLeft, bottomRight) {}
  CCRect& operator=(const CCRect& other) = default;

  // Negative amounts deflate.
  CCRect& Inflate(int dx, int dy);
  CCRect& Inflate(SIZE size) { return Inflate(size.cx, size.cy); }
  CCRect InflateCopy(int dx, int dy) const;
  CCRect InflateCopy(SIZE size) const { return InflateCopy(size.cx, size.cy); }

  CCRect& Offset(int dx, int dy);
  CCRect& Offset(POINT point) { return Offset(point.x, point.y); }
  CCRect& Offset(SIZE size) { return Offset(size.cx, size.cy); }
  CCRect OffsetCopy(int dx, int dy) const;
  CCRect OffsetCopy(POINT point) const { return OffsetCopy(point.x, point.y); }
  CCRect OffsetCopy(SIZE size) const { return OffsetCopy(size.cx, size.cy); }

  // The rectangle expressed relative to the point: pages place their
  // controls relative to the page's top-left corner this way.
  using CRect::operator-;
  CCRect operator-(POINT point) const;

  CPoint BottomLeft() const { return CPoint(left, bottom); }
  CPoint TopRight() const { return CPoint(right, top); }
};
