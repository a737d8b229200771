/*
 * Paints solid fills, single lines and rectangle outlines with GDI. Brushes and pens are made for
 * one call and deleted before it returns, and Frame puts the caller's pen back first because a
 * selected pen must not be deleted. A solid Box is a Frame with both colours the same.
 */
#include "lib/trees/cctrdraw.h"

#include <algorithm>

namespace CCTreeDraw {

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  HBRUSH brush = ::CreateSolidBrush(colour);
  if (brush == nullptr) return;
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
}

void DottedLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  if (x1 == x2) {
    // From 2 to 6 this sets pixels 2, 4 and 6.
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); y += 2) ::SetPixelV(dc, x1, y, colour);
  } else {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); x += 2) ::SetPixelV(dc, x, y1, colour);
  }
}

void Box(HDC dc, int left, int top, int right, int bottom, COLORREF colour, bool dotted) {
  if (dotted) {
    DottedLine(dc, left, top, right, top, colour);
    DottedLine(dc, left, bottom, right, bottom, colour);
    DottedLine(dc, left, top, left, bottom, colour);
    DottedLine(dc, right, top, right, bottom, colour);
    return;
  }
  Frame(dc, left, top, right, bottom, colour, colour);
}

void Frame(HDC dc, int left, int top, int right, int bottom, COLORREF leftTop, COLORREF rightBottom) {
  HPEN light = ::CreatePen(PS_SOLID, 1, leftTop), dark = ::CreatePen(PS_SOLID, 1, rightBottom);
  HGDIOBJ old = ::SelectObject(dc, light);
  Line(dc, left, bottom, left, top);
  ::LineTo(dc, right, top);
  ::SelectObject(dc, dark);
  // LineTo leaves out its end point, so the bottom edge runs to left - 1: with left 10 it ends at
  // 9 and pixel 10 is still painted. The bottom left corner therefore ends in the second colour.
  Line(dc, right, top, right, bottom);
  ::LineTo(dc, left - 1, bottom);
  ::SelectObject(dc, old);
  ::DeleteObject(light);
  ::DeleteObject(dark);
}

}  // namespace CCTreeDraw
