// The few plain drawing steps both tree views paint with, on a device
// context that keeps its own pen and brush afterwards.
#pragma once

#include <windows.h>

namespace CCTreeDraw {

// Fills the rectangle; an empty one is left alone.
void Fill(HDC dc, const RECT& rect, COLORREF colour);
// A line with the pen selected into dc, its end point left out.
void Line(HDC dc, int x1, int y1, int x2, int y2);
// A horizontal or vertical line of every second pixel, ends included.
void DottedLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);
// The outline of the rectangle from (left, top) to (right, bottom), both
// corners included, solid or dotted.
void Box(HDC dc, int left, int top, int right, int bottom, COLORREF colour, bool dotted);
// The same outline with the left and top edges in one colour and the right
// and bottom ones in another, as a raised or sunken frame has them.
void Frame(HDC dc, int left, int top, int right, int bottom, COLORREF leftTop, COLORREF rightBottom);

}  // namespace CCTreeDraw
