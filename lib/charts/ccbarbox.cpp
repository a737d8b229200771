#include "lib/charts/ccbarbox.h"

#include <algorithm>
#include <climits>

#include "lib/charts/ccchart.h"
#include "lib/foundation/cccolor.h"

CCBarBox::CCBarBox(bool valueAlongX, int zero, float scale, int depth, int itemSign, int top)
    : m_bValueAlongX(valueAlongX), m_nZero(zero), m_fScale(scale), m_nDepth(std::max(0, depth)),
      m_nItemSign(itemSign < 0 ? -1 : 1), m_nTop(top) {}

int CCBarBox::Offset(double scaled) const { return CCChart::ScaleOffset(scaled, m_fScale); }

int CCBarBox::Length(double scaled) const {
  if (!(scaled == scaled)) return 2;
  return std::max(2, std::min(Offset(scaled), m_nTop - 1));
}

int CCBarBox::ValueAt(int offset, int depth) const {
  // Values grow to the right along x, upward (to smaller y) along y.
  return m_bValueAlongX ? m_nZero + offset + depth : m_nZero - offset - depth;
}

POINT CCBarBox::At(int offset, int item, int depth) const {
  const int value = ValueAt(offset, depth), along = item + m_nItemSign * depth;
  return m_bValueAlongX ? POINT{value, along} : POINT{along, value};
}

void CCBarBox::DrawBar(CDC* dc, int from, int to, int length, int shift, int barDepth, COLORREF colour) const {
  const int a = shift, b = shift + barDepth;
  // The foot a pixel off the base, whose line shows under a flat bar.
  const POINT front[4] = {At(1, from, a), At(length, from, a), At(length, to, a), At(1, to, a)};
  const POINT end[4] = {At(length, from, a), At(length, to, a), At(length, to, b), At(length, from, b)};
  // The face along the items that depth turns toward the viewer.
  const int edge = m_nItemSign > 0 ? to : from;
  const POINT side[4] = {At(1, edge, a), At(length, edge, a), At(length, edge, b), At(1, edge, b)};
  CCColor up, across;
  up = colour;
  up.Adjust(0, -20, 0);
  across = colour;
  across.Adjust(0, -40, 0);
  if (barDepth > 0) {
    // Vertical bars face up at their end, horizontal ones along their side.
    CCChart::FillPolygon(dc, end, 4, m_bValueAlongX ? COLORREF(across) : COLORREF(up));
    CCChart::FillPolygon(dc, side, 4, m_bValueAlongX ? COLORREF(up) : COLORREF(across));
  }
  CCChart::FillPolygon(dc, front, 4, colour);
}

CRect CCBarBox::FrontFace(int from, int to, int length, int shift) const {
  const POINT p = At(1, from, shift), q = At(length, to, shift);
  return CRect(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
}

CRect CCBarBox::EndFace(int from, int to, int length, int shift, int barDepth) const {
  const POINT p = At(length, from, shift), q = At(length, to, shift + barDepth);
  const POINT r = At(length, to, shift), s = At(length, from, shift + barDepth);
  return CRect(std::min({p.x, q.x, r.x, s.x}), std::min({p.y, q.y, r.y, s.y}), std::max({p.x, q.x, r.x, s.x}),
               std::max({p.y, q.y, r.y, s.y}));
}

std::vector<POINT> CCBarBox::ConvexHull(std::vector<POINT> points) {
  if (points.size() < 2) return points;
  std::sort(points.begin(), points.end(), [](POINT p, POINT q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  auto cross = [](POINT o, POINT p, POINT q) {
    return static_cast<long long>(p.x - o.x) * (q.y - o.y) - static_cast<long long>(p.y - o.y) * (q.x - o.x);
  };
  // Monotone chain: the lower run left to right, then the upper one back.
  std::vector<POINT> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

std::vector<POINT> CCBarBox::Outline(int from, int to, int length, int shift, int barDepth) const {
  const int a = shift, b = shift + barDepth;
  // The front face and its copy barDepth deeper span every face drawn: the
  // faces along the far edge and the foot that DrawBar leaves out lie
  // behind the front face, inside that span.
  return ConvexHull({At(1, from, a), At(length, from, a), At(length, to, a), At(1, to, a), At(1, from, b),
                     At(length, from, b), At(length, to, b), At(1, to, b)});
}

bool CCBarBox::BarNear(int from, int to, int length, int shift, int barDepth, const CRect& rect, int margin) const {
  return OutlineNear(Outline(from, to, length, shift, barDepth), rect, margin);
}

bool CCBarBox::OutlineNear(const std::vector<POINT>& outline, const CRect& rect, int margin) {
  // The rectangle's pixels widened by the margin, against the outline's
  // pixels (GDI fills a polygon with its outline): apart when some axis of
  // either separates them, the two axes and the outline's edge normals.
  const POINT corners[4] = {{rect.left - margin, rect.top - margin},
                            {rect.right - 1 + margin, rect.top - margin},
                            {rect.right - 1 + margin, rect.bottom - 1 + margin},
                            {rect.left - margin, rect.bottom - 1 + margin}};
  auto apart = [&](long long nx, long long ny) {
    long long lo1 = LLONG_MAX, hi1 = LLONG_MIN, lo2 = LLONG_MAX, hi2 = LLONG_MIN;
    for (const POINT& p : outline) {
      const long long d = nx * p.x + ny * p.y;
      lo1 = std::min(lo1, d), hi1 = std::max(hi1, d);
    }
    for (const POINT& p : corners) {
      const long long d = nx * p.x + ny * p.y;
      lo2 = std::min(lo2, d), hi2 = std::max(hi2, d);
    }
    return hi1 < lo2 || hi2 < lo1;
  };
  if (outline.empty() || apart(1, 0) || apart(0, 1)) return false;
  for (size_t i = 0; i < outline.size(); ++i) {
    const POINT p = outline[i], q = outline[(i + 1) % outline.size()];
    if (apart(q.y - p.y, p.x - q.x)) return false;
  }
  return true;
}

bool CCBarBox::LineNear(const Line& line, const CRect& rect, int margin) {
  const bool slanted = line.from.x != line.to.x && line.from.y != line.to.y;
  return OutlineNear({line.from, line.to}, rect, margin + (slanted ? 1 : 0));
}

std::vector<CCBarBox::Line> CCBarBox::ScaleWallLines(int item, int top, const int* steps, int count) const {
  const int D = m_nDepth;
  std::vector<Line> lines = {{At(0, item, 0), At(top, item, 0), false}};
  if (D > 0) {
    lines.push_back({At(0, item, D), At(top, item, D), false});
    lines.push_back({At(0, item, 0), At(0, item, D), false});
    lines.push_back({At(top, item, 0), At(top, item, D), false, true});
    // From the back wall, where its grid line meets the wall's back edge,
    // down to the front edge.
    for (int i = 0; i < count; ++i) lines.push_back({At(steps[i], item, D), At(steps[i], item, 0), true});
  }
  return lines;
}

std::vector<CCBarBox::Line> CCBarBox::BackWallLines(int from, int to, int top, const int* steps, int count) const {
  const int D = m_nDepth;
  std::vector<Line> lines = {{At(0, from, D), At(0, to, D), false}, {At(top, from, D), At(top, to, D), false, true}};
  for (int i = 0; i < count; ++i) lines.push_back({At(steps[i], from, D), At(steps[i], to, D), true});
  return lines;
}

std::vector<CCBarBox::Line> CCBarBox::EndLines(int item, int top) const {
  std::vector<Line> lines;
  if (m_nDepth > 0) lines.push_back({At(0, item, 0), At(0, item, m_nDepth), false});
  if (top > 0) lines.push_back({At(0, item, m_nDepth), At(top, item, m_nDepth), false});
  return lines;
}

std::vector<CCBarBox::Line> CCBarBox::BaseLines(int from, int to, bool back) const {
  std::vector<Line> lines = {{At(0, from, 0), At(0, to, 0), false}};
  if (back && m_nDepth > 0) lines.push_back({At(0, from, m_nDepth), At(0, to, m_nDepth), false});
  return lines;
}

std::vector<CCBarBox::Line> CCBarBox::BackLines(int scaleEnd, int farEnd, int top, const int* steps,
                                                int count) const {
  std::vector<Line> lines = BackWallLines(farEnd, scaleEnd, top, steps, count);
  for (const std::vector<Line>& part : {EndLines(farEnd, top), BaseLines(farEnd, scaleEnd, false)})
    lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

std::vector<CCBarBox::Line> CCBarBox::WholeLines(int scaleEnd, int farEnd, int top, const int* steps,
                                                 int count) const {
  std::vector<Line> lines = BackLines(scaleEnd, farEnd, top, steps, count);
  const std::vector<Line> wall = ScaleWallLines(scaleEnd, top, steps, count);
  lines.insert(lines.end(), wall.begin(), wall.end());
  return lines;
}

void CCBarBox::DrawLines(CDC* dc, CPen* solid, CPen* dotted, const std::vector<Line>& lines) {
  CPen* old = dc->SelectObject(solid);
  for (const Line& line : lines) {
    dc->SelectObject(line.grid ? dotted : solid);
    dc->MoveTo(line.from.x, line.from.y);
    dc->LineTo(line.to.x, line.to.y);
    // There and back: a line ends a pixel short of its end, and a corner of
    // the box must be whole. The dotted pattern would start again.
    if (!line.grid) dc->LineTo(line.from.x, line.from.y);
  }
  dc->SelectObject(old);
}

void CCBarBox::DrawScaleWall(CDC* dc, CPen* solid, CPen* dotted, int item, int top, const int* steps, int count,
                             const std::function<void(int, POINT)>& number) const {
  DrawLines(dc, solid, dotted, ScaleWallLines(item, top, steps, count));
  if (number)
    for (int i = 0; i < count; ++i) number(i, At(steps[i], item, 0));
}

void CCBarBox::DrawBase(CDC* dc, CPen* solid, int from, int to, bool back) const {
  DrawLines(dc, solid, solid, BaseLines(from, to, back));
}

void CCBarBox::DrawWhole(CDC* dc, CPen* solid, CPen* dotted, int scaleEnd, int farEnd, int top, const int* steps,
                         int count, const std::function<void(int, POINT)>& number) const {
  DrawLines(dc, solid, dotted, WholeLines(scaleEnd, farEnd, top, steps, count));
  if (number)
    for (int i = 0; i < count; ++i) number(i, At(steps[i], scaleEnd, 0));
}
