// The box a bar chart stands in and the one projection that places all of
// it. A point of a value at a depth (0 at the box's front edge, Depth() at
// its back wall) is drawn where the flat chart puts the value, moved by the
// depth along the value axis the way the values grow, and by the depth
// along the item axis away from the wall that carries the scale. With the
// scale below or left of the bars that is to the right and up; a chart laid
// out the other way round along its items is the mirror image of that.
//
// The walls, the grid, the scale's slanted lines and numbers, and every
// bar's faces are placed by it, on the screen and on paper alike, so that
// a bar reads against the scale as it is drawn. A flat chart is a box of
// depth 0.
#pragma once

#include <windows.h>

#include <climits>
#include <functional>
#include <vector>

#include "platform/gui.h"

class CCBarBox {
 public:
  CCBarBox() = default;
  // valueAlongX: values grow to the right along x (horizontal bars), else
  // upward along y. zero: where value 0 stands at depth 0 along the value
  // axis. scale: pixels per (scaled) value. itemSign: +1 when depth moves a
  // point toward larger item coordinates, -1 toward smaller. top: how far
  // from zero the box's top edge line stands, which no bar reaches (a
  // value in the scale's last pixel, near the largest float, would cover
  // it).
  CCBarBox(bool valueAlongX, int zero, float scale, int depth, int itemSign, int top = INT_MAX);

  int Depth() const { return m_nDepth; }
  int ItemSign() const { return m_nItemSign; }
  bool ValueAlongX() const { return m_bValueAlongX; }
  // How far from zero a (scaled) value stands, in pixels.
  int Offset(double scaled) const;
  // A bar's length for a (scaled) value: 2 pixels at the least, also for a
  // logarithm that is not a number, so that every bar shows; short of the
  // box's top.
  int Length(double scaled) const;
  // The point offset pixels from zero along the value axis, at item
  // coordinate item and depth depth.
  POINT At(int offset, int item, int depth) const;
  // Along the value axis only.
  int ValueAt(int offset, int depth) const;

  // A bar over the items from .. to (from < to, both edges drawn), from a
  // pixel off value 0 to length pixels, its front face shift deep and its faces barDepth deeper.
  // The face toward the growing values and the face along the items turn
  // away from the viewer by 20 and 40 percent of lightness: the upward one
  // is the lighter.
  void DrawBar(CDC* dc, int from, int to, int length, int shift, int barDepth, COLORREF colour) const;
  // The front face's bounding rectangle (right and bottom inclusive).
  CRect FrontFace(int from, int to, int length, int shift) const;
  // The bounding rectangle of the face at the bar's end (its cap), from
  // the front face's end back to barDepth deeper.
  CRect EndFace(int from, int to, int length, int shift, int barDepth) const;
  // The convex outline of a set of points, counter-clockwise on the
  // screen; fewer than two points are their own outline.
  static std::vector<POINT> ConvexHull(std::vector<POINT> points);
  // The outline of all that DrawBar covers of the bar: a convex polygon.
  std::vector<POINT> Outline(int from, int to, int length, int shift, int barDepth) const;
  // Whether any pixel of the bar's faces lies within margin pixels of the
  // rectangle (right and bottom exclusive), or in it.
  bool BarNear(int from, int to, int length, int shift, int barDepth, const CRect& rect, int margin) const;
  // The same for the pixels GDI fills for a convex outline.
  static bool OutlineNear(const std::vector<POINT>& outline, const CRect& rect, int margin);

  // A line of the box, both ends drawn; grid lines are dotted, the box's
  // edges solid. The edge at the scale's end (the top over vertical bars,
  // the right end of horizontal ones) closes the box where the values run
  // out: nothing the bars carry stands on it.
  struct Line {
    POINT from, to;
    bool grid;
    bool top = false;
  };
  // Whether any pixel of the line lies within margin pixels of the
  // rectangle (right and bottom exclusive), or in it. A slanted line's
  // pixels stray half a pixel off it.
  static bool LineNear(const Line& line, const CRect& rect, int margin);
  // The lines that the Draw functions below draw, with the same arguments.
  std::vector<Line> ScaleWallLines(int item, int top, const int* steps, int count) const;
  std::vector<Line> BaseLines(int from, int to, bool back) const;
  std::vector<Line> WholeLines(int scaleEnd, int farEnd, int top, const int* steps, int count) const;
  // The back wall over the item coordinates from .. to at depth 0 (the
  // wall itself stands Depth() further): its edges along the items at
  // value 0 and at top, and with steps a dotted grid line at each.
  std::vector<Line> BackWallLines(int from, int to, int top, const int* steps, int count) const;
  // The box's edge across the depth at value 0 at item coordinate item,
  // and with top > 0 the back wall's edge up to top: the box's end.
  std::vector<Line> EndLines(int item, int top) const;
  // The whole box but its scale's wall: the back wall with its grid, the
  // far end and the base.
  std::vector<Line> BackLines(int scaleEnd, int farEnd, int top, const int* steps, int count) const;
  // Draws lines, the grid's in dotted, the others in solid; the pen
  // selected before is selected again.
  static void DrawLines(CDC* dc, CPen* solid, CPen* dotted, const std::vector<Line>& lines);

  // The wall at item coordinate item (its front edge at depth 0) that
  // carries the scale: its outline from value 0 to the scale's end (top
  // pixels from zero), a dotted line from the back wall to the front edge
  // at every offset of steps, and number(i, front point) for each to place
  // its number at depth 0. Lines in the pens given; the pen selected before
  // is selected again.
  void DrawScaleWall(CDC* dc, CPen* solid, CPen* dotted, int item, int top, const int* steps, int count,
                     const std::function<void(int, POINT)>& number) const;
  // The base the bars stand on (value 0) between the item coordinates from
  // and to: its front edge, and with back its back edge too.
  void DrawBase(CDC* dc, CPen* solid, int from, int to, bool back) const;
  // The whole box between its scale's wall at item coordinate scaleEnd and
  // its far end at farEnd (both at depth 0), as a page shows it: the back
  // wall with its grid at steps, the base, the far end and the scale's
  // wall with its numbers.
  void DrawWhole(CDC* dc, CPen* solid, CPen* dotted, int scaleEnd, int farEnd, int top, const int* steps, int count,
                 const std::function<void(int, POINT)>& number) const;

 private:

  bool m_bValueAlongX = true;
  int m_nZero = 0;
  float m_fScale = 1.0f;
  int m_nDepth = 0;
  int m_nItemSign = -1;
  int m_nTop = INT_MAX;
};
