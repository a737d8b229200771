// A point (x, y) with the arithmetic of the class library's CPoint. It is a
// POINT with members, so it passes wherever a POINT or LPPOINT is expected.
#pragma once

#include "platform/portable/wintypes.h"
#include "platform/portable/csize.h"

class CRect;

class CPoint : public POINT {
 public:
  CPoint() { x = 0; y = 0; }
  CPoint(int initX, int initY) { x = initX; y = initY; }
  CPoint(POINT initPt) { x = initPt.x; y = initPt.y; }
  CPoint(SIZE initSize) { x = initSize.cx; y = initSize.cy; }
  // A mouse message packs signed 16-bit coordinates into its LPARAM; they are
  // sign-extended so that points left of or above a window stay negative.
  explicit CPoint(LONG_PTR packed) {
    x = (SHORT)LOWORD(packed);
    y = (SHORT)HIWORD(packed);
  }

  void SetPoint(int newX, int newY) { x = newX; y = newY; }
  void Offset(int xOffset, int yOffset);
  void Offset(POINT point) { Offset(point.x, point.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }

  bool operator==(POINT point) const { return x == point.x && y == point.y; }
  bool operator!=(POINT point) const { return !(*this == point); }

  void operator+=(SIZE size) { Offset(size); }
  void operator-=(SIZE size);
  void operator+=(POINT point) { Offset(point); }
  void operator-=(POINT point);

  CPoint operator+(SIZE size) const;
  CPoint operator-(SIZE size) const;
  CPoint operator-() const;
  CPoint operator+(POINT point) const;
  // The difference of two points is the extent between them.
  CSize operator-(POINT point) const;
  CRect operator+(const RECT* rect) const;
  CRect operator-(const RECT* rect) const;
};
