// An extent (cx, cy) with the arithmetic of the class library's CSize. It is a
// SIZE with members, so a CSize can be handed to any API that takes a SIZE.
#pragma once

#include "platform/portable/wintypes.h"

class CPoint;
class CRect;

class CSize : public SIZE {
 public:
  CSize() { cx = 0; cy = 0; }
  CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
  CSize(SIZE initSize) { cx = initSize.cx; cy = initSize.cy; }
  CSize(POINT initPt) { cx = initPt.x; cy = initPt.y; }
  // The low word is cx and the high word cy, as a packed extent arrives in a
  // message parameter; explicit so that a plain number never becomes a size.
  explicit CSize(DWORD packed) { cx = (SHORT)LOWORD(packed); cy = (SHORT)HIWORD(packed); }

  void SetSize(int newCX, int newCY) { cx = newCX; cy = newCY; }

  bool operator==(SIZE other) const { return cx == other.cx && cy == other.cy; }
  bool operator!=(SIZE other) const { return !(*this == other); }

  void operator+=(SIZE other);
  void operator-=(SIZE other);

  CSize operator+(SIZE other) const;
  CSize operator-(SIZE other) const;
  CSize operator-() const;
  CPoint operator+(POINT point) const;
  CPoint operator-(POINT point) const;
  CRect operator+(const RECT* rect) const;
  CRect operator-(const RECT* rect) const;
};
