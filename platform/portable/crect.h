// A rectangle with the members of the class library's CRect. It is a RECT, so
// it passes wherever a RECT, LPRECT or LPCRECT is expected. The rectangle maths
// is our own (no user32 calls) so that both builds compute the same results;
// it follows the Windows rules: right and bottom are exclusive, a rectangle is
// empty when it has no positive width or height, and a failed intersection
// leaves the empty rectangle (0,0,0,0).
#pragma once

#include "platform/portable/wintypes.h"
#include "platform/portable/cpoint.h"
#include "platform/portable/csize.h"

class CRect : public RECT {
 public:
  // Zero rather than undefined: a rectangle read before it is set is then
  // merely empty.
  CRect() { SetRectEmpty(); }
  CRect(int l, int t, int r, int b) { SetRect(l, t, r, b); }
  CRect(const RECT& source) { CopyRect(&source); }
  CRect(LPCRECT source);
  CRect(POINT topLeft, SIZE size);
  CRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft, bottomRight); }

  int Width() const;
  int Height() const;
  CSize Size() const { return CSize(Width(), Height()); }
  // The corners are views into the rectangle's own coordinates, so writing
  // through them moves the corner.
  CPoint& TopLeft();
  CPoint& BottomRight();
  const CPoint& TopLeft() const;
  const CPoint& BottomRight() const;
  CPoint CenterPoint() const;

  BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }

  void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT source);
  BOOL EqualRect(LPCRECT other) const;

  void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  void InflateRect(LPCRECT sides);
  void InflateRect(int l, int t, int r, int b);
  void DeflateRect(int x, int y) { DeflateRect(x, y, x, y); }
  void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
  void DeflateRect(LPCRECT sides);
  void DeflateRect(int l, int t, int r, int b);

  void OffsetRect(int x, int y);
  void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  void NormalizeRect();

  // Each of these may name this rectangle as a source: the result is computed
  // before it is stored.
  BOOL IntersectRect(LPCRECT rect1, LPCRECT rect2);
  BOOL UnionRect(LPCRECT rect1, LPCRECT rect2);
  BOOL SubtractRect(LPCRECT from, LPCRECT subtract);

  void MoveToX(int x);
  void MoveToY(int y);
  void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
  void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  bool operator==(const RECT& other) const { return EqualRect(&other) != FALSE; }
  bool operator!=(const RECT& other) const { return !(*this == other); }
  CRect& operator=(const RECT& source) { CopyRect(&source); return *this; }

  void operator+=(POINT point) { OffsetRect(point); }
  void operator+=(SIZE size) { OffsetRect(size); }
  void operator+=(LPCRECT sides) { InflateRect(sides); }
  void operator-=(POINT point);
  void operator-=(SIZE size);
  void operator-=(LPCRECT sides) { DeflateRect(sides); }
  void operator&=(const RECT& other) { IntersectRect(this, &other); }
  void operator|=(const RECT& other) { UnionRect(this, &other); }

  CRect operator+(POINT point) const;
  CRect operator-(POINT point) const;
  CRect operator+(SIZE size) const;
  CRect operator-(SIZE size) const;
  CRect operator+(LPCRECT sides) const;
  CRect operator-(LPCRECT sides) const;
  CRect operator&(const RECT& other) const;
  CRect operator|(const RECT& other) const;
};
