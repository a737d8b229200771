#include "lib/charts/ccpiecht.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchtpag.h"
#include "lib/charts/ccchsdat.h"
#include "lib/charts/ccgroup.h"
#include "lib/controls/ccimage.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntman.h"
#include "platform/portable/diag.h"

namespace {
const float kFullTurn = 6.283185307f;
}  // namespace

CCPieChart::CCPieChart(CCChart* chart) : m_pChart(chart) {}

CCPieChart::~CCPieChart() = default;

int CCPieChart::GetScrollRange() const { return std::max(0, m_nBitmapWidth - PlotWidth()); }

void CCPieChart::CalcRadiusY() {
  const CCChartAttr& s = m_pChart->m_settings;
  if (s.nKind == ckPie) {
    m_nRadiusY = s.nItemSize;
    return;
  }
  // The wall stands under the pie and the group label under the wall: the
  // pie is as high as the rest leaves.
  const int byHeight = (std::abs(m_plotRect.Height()) - 3 * m_nFontHeight - 2 * m_nGap - m_nDepth) / 2;
  m_nRadiusY = int(std::min(0.85f * s.nItemSize, float(byHeight)));
}

void CCPieChart::CalcLayout() {
  CCChartAttr& s = m_pChart->m_settings;
  m_font = CCFontInfo();
  m_shareTexts.clear();
  if (g_pFontManager) g_pFontManager->GetFontInfo(s.nFontNumber, &m_font, s.nLanguage);
  m_nFontHeight = m_font.nHeight;
  m_nGap = m_nFontHeight / 2;
  m_plotRect = m_clientRect;
  m_plotRect.DeflateRect(s.nBorderStyle, s.nBorderStyle);
  char sample[32], prepared[64];
  std::snprintf(sample, sizeof sample, "%5.1f", 888.8);
  m_pChart->PrepareText(sample, prepared, sizeof prepared, 1);
  m_nLabelWidth = m_pChart->TextWidth(prepared);
  m_nDepth = 0;
  if (s.nKind == ckPie3D) {
    const int d = (m_clientRect.Height() - 2 * m_nFontHeight) / 2;
    const float t = s.nDepthPercent / 100.0f * d;
    m_nDepth = int(s.nBarDepthPercent * t / 100);
  }
  s.nItemSize = std::min(s.nItemSize, (PlotWidth() - 2 * GetMargin()) / 2);
  CalcRadiusY();
}

int CCPieChart::Create(CCChart* chart, const CRect& /*rect*/) {
  m_pChart = chart;
  m_pGroups = chart->GetGroupList();
  chart->GetClientRect(&m_clientRect);
  CCChartAttr& s = chart->m_settings;
  CDC* dc = chart->GetDC();
  bool built = false;
  while (!built) {
    CalcLayout();
    // A radius below one pixel draws no pie: the layout has failed.
    if (s.nItemSize < 1) break;
    built = BuildBitmap(dc) != FALSE;
    if (!built) --s.nItemSize;
  }
  chart->ReleaseDC(dc);
  if (!built) {
    if (s.nItemSize < 0) s.nItemSize = 0;
    return 1;
  }
  chart->SetScrollBarRange(true, GetScrollRange(), TRUE);
  chart->SetScrollBarSteps(true, 0, 0);
  chart->SetScrollBarPos(true, chart->m_nScrollPos);
  return 0;
}

int CCPieChart::CellWidth() const { return 2 * (m_pChart->m_settings.nItemSize + GetMargin()); }

BOOL CCPieChart::BuildBitmap(CDC* dc) {
  const int groupCount = m_pGroups ? std::atoi(m_pGroups->text) : 0;
  const long long width = static_cast<long long>(std::max(0, groupCount)) * CellWidth();
  // A picture wider than an int can count has no scroll range to show it.
  if (width > INT_MAX) return FALSE;
  m_nBitmapWidth = std::max(int(width), PlotWidth());
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) {
    ASSERT(!"pie chart: no memory device context");
    return FALSE;
  }
  m_nScreenWidthPx = int(memory.GetDeviceCaps(LOGPIXELSX) * memory.GetDeviceCaps(HORZSIZE) / 25.4);
  m_nScreenHeightPx = int(memory.GetDeviceCaps(LOGPIXELSY) * memory.GetDeviceCaps(VERTSIZE) / 25.4);
  // The picture is a band of the row of pies, drawn when a view needs it:
  // thousands of pies would otherwise make one picture of gigabytes, and
  // every pie drawn before the first paint. The old band stays until a new
  // one exists.
  if (std::abs(m_plotRect.Height()) <= 0 ||
      !m_band.Create(dc, m_nBitmapWidth, PlotWidth(), std::abs(m_plotRect.Height()), true))
    return FALSE;
  // Every member's hit rectangle and slice, for the hints, drawn or not.
  DrawGroups(nullptr, 0, 0);
  return TRUE;
}

void CCPieChart::DrawGroups(CDC* dc, int from, int to) {
  const CCChartAttr& s = m_pChart->m_settings;
  CCFontInfo font;
  if (dc && g_pFontManager) g_pFontManager->AllocateFont(s.nFontNumber, &font, false, s.nLanguage);
  const int height = std::abs(m_plotRect.Height());
  CPen pen(PS_SOLID, 0, s.clrLine);
  CPen* oldPen = nullptr;
  CFont* oldFont = nullptr;
  if (dc) {
    dc->FillSolidRect(from, 0, to - from, height, s.clrBack);
    oldPen = dc->SelectObject(&pen);
    oldFont = font.pFont ? dc->SelectObject(font.pFont) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(s.clrText);
  } else {
    m_slices.clear();
  }
  const PieMetrics metrics = {s.nItemSize, m_nRadiusY, m_nGap, m_nDepth, m_nFontHeight, 0, height};
  const int margin = GetMargin(), cell = CellWidth();
  const int bottom = height - (2 * m_nFontHeight + m_nGap) - m_nDepth;
  int index = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next, ++index) {
    const int x = index * cell + margin;
    CCGroupMember* first = node->members ? node->members->next : nullptr;
    const CRect pieRect(x, bottom - 2 * m_nRadiusY, x + 2 * s.nItemSize, bottom);
    if (!dc) {
      m_slices.emplace_back();
      DrawPie(nullptr, pieRect, first, metrics, nullptr, &m_slices.back());
      continue;
    }
    // A pie's labels stay in its cell; a neighbour's reach no further.
    const int cellLeft = index * cell;
    if (cellLeft + cell < from || cellLeft > to) continue;
    DrawPie(dc, pieRect, first, metrics, nullptr, nullptr);
    m_pChart->DrawLabel(dc, node, x, height - m_nFontHeight, 2 * s.nItemSize);
  }
  if (oldFont) dc->SelectObject(oldFont);
  if (oldPen) dc->SelectObject(oldPen);
}

void CCPieChart::Rotate(int x, int y, POINT* out, float angle) {
  out->x = int(std::cos(angle) * x - std::sin(angle) * y);
  out->y = int(std::sin(angle) * x + std::cos(angle) * y);
}

void CCPieChart::DrawPie(CDC* dc, CRect pieRect, CCGroupMember* first, const PieMetrics& metrics,
                         CCChartPage* page, PieSlices* slices) {
  const int radius = metrics.radius;
  // Each member's value read once; a negative member takes no share of the
  // pie. The total in double: two values near the largest float already
  // pass what a float holds, and every share would read 0.
  std::vector<CCGroupMember*> members;
  std::vector<float> values;
  double total = 0;
  for (CCGroupMember* m = first; m; m = m->next) {
    members.push_back(m);
    values.push_back(std::max(0.0f, m_pChart->ItemValue(m->item)));
    total += values.back();
  }
  const size_t count = members.size();
  const CPoint centre(pieRect.left + radius, pieRect.bottom - metrics.radiusY);
  if (slices) {
    slices->face = pieRect;
    slices->members = members;
    slices->ends.assign(count, 0.0f);
  }
  if (!(total > 0)) {
    // Nothing to share out: the outline alone, and nothing to point at.
    if (slices) slices->ends.clear();
    if (dc) {
      CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
      dc->Ellipse(&pieRect);
      dc->SelectObject(oldBrush);
    }
    if (!page)
      for (CCGroupMember* m : members) SetRectEmpty(&m->hitRect);
    return;
  }
  // Where each slice starts and how far it turns; the last member with a
  // share closes the pie. A member of no share has no slice at all: it
  // turns by nothing, and those after the closing one end with it.
  // The turns add up in double: thousands of single-precision sums drift
  // by more than a thin slice.
  size_t closing = 0;
  for (size_t i = 0; i < count; ++i)
    if (values[i] > 0) closing = i;
  std::vector<float> starts(count), angles(count);
  double turned = 0;
  for (size_t i = 0; i < count; ++i) {
    starts[i] = float(turned);
    double angle = 0;
    if (values[i] > 0) angle = i < closing ? values[i] / total * kFullTurn : std::max(0.0, kFullTurn - turned);
    angles[i] = float(angle);
    turned += angle;
    if (slices) slices->ends[i] = i < closing ? float(turned) : kFullTurn;
  }
  // A slice a few pixels wide at the rim or less is hardly seen, and GDI
  // draws a pie whose rim ends round to one point as the whole ellipse:
  // such neighbours are drawn together, as one slice in the colour of the
  // largest of them, until together they are that wide, and without the
  // lines between them.
  const float thin = 3.0f / float(std::max(1, std::max(radius, metrics.radiusY)));
  const float rx = pieRect.Width() / 2.0f, ry = pieRect.Height() / 2.0f;
  const float cx = pieRect.left + rx, cy = pieRect.top + ry;
  // The point of the rim at a turn, far out along its ray: the rays the
  // faces are cut along are those of the walls, and a thin slice's two
  // rays still part.
  const float reach = float(std::max(256, 16 * std::max(radius, metrics.radiusY)));
  const float scale = reach / std::max(1.0f, rx);
  auto rayPoint = [&](float turn) {
    return CPoint(int(std::lround(cx + std::cos(turn) * rx * scale)),
                  int(std::lround(cy - std::sin(turn) * ry * scale)));
  };
  if (dc) {
    for (size_t i = 0; i < count;) {
      size_t last = i;
      float width = angles[i];
      while (width < thin && last + 1 < count && angles[last + 1] < thin) width += angles[++last];
      size_t largest = i;
      for (size_t k = i; k <= last; ++k)
        if (angles[k] > angles[largest]) largest = k;
      const COLORREF colour = members[largest]->colour;
      const float begin = starts[i], end = starts[last] + angles[last];
      if (!(end > begin)) {
        // Members of no share only: nothing to draw, not even a line.
        i = last + 1;
        continue;
      }
      if (metrics.depth > 0) {
        // The wall is the part of the slice's rim on the pie's lower half
        // (from half a turn to a whole one, counted as the slices turn),
        // found by angle: the rounded end points of a slice that ends just
        // past the centre line may stand on the wrong side of it, and an
        // arc from one to the other then runs the whole way round.
        const float low = std::max(begin, kFullTurn / 2), high = std::min(end, kFullTurn);
        if (high - low > 0 && (high - low) * std::max(1.0f, rx) >= 0.5f) {
          CCColor dark;
          dark = colour;
          dark.Adjust(0, -40, 0);
          CPen wallPen(PS_SOLID, 0, dark);
          CBrush wallBrush(dark);
          CPen* oldPen = dc->SelectObject(&wallPen);
          CBrush* oldBrush = dc->SelectObject(&wallBrush);
          // The rim from low to high, a point every few pixels, and back
          // along it depth lower: one shape, however deep the wall.
          const int steps = std::max(2, int((high - low) * radius / 3));
          std::vector<POINT> outline;
          outline.reserve(size_t(2 * (steps + 1)));
          for (int k = 0; k <= steps; ++k) {
            const float t = low + (high - low) * k / steps;
            outline.push_back({int(std::lround(cx + std::cos(t) * rx)), int(std::lround(cy - std::sin(t) * ry))});
          }
          for (int k = steps; k >= 0; --k) {
            POINT p = outline[size_t(k)];
            p.y += metrics.depth;
            outline.push_back(p);
          }
          dc->Polygon(outline.data(), int(outline.size()));
          dc->SelectObject(oldBrush);
          dc->SelectObject(oldPen);
        }
      }
      const CPoint from = rayPoint(begin), to = rayPoint(end);
      if (last > i || angles[i] < thin) {
        // Slices drawn together: the centre and the rim a point every
        // couple of pixels, filled, and the rim in the pen.
        const int steps = std::max(1, int((end - begin) * std::max(rx, ry) / 2));
        std::vector<POINT> shape;
        shape.reserve(size_t(steps) + 2);
        shape.push_back({int(std::lround(cx)), int(std::lround(cy))});
        for (int k = 0; k <= steps; ++k) {
          const float t = begin + (end - begin) * k / steps;
          shape.push_back({int(std::lround(cx + std::cos(t) * rx)), int(std::lround(cy - std::sin(t) * ry))});
        }
        CCChart::FillPolygon(dc, shape.data(), int(shape.size()), colour);
        dc->Polyline(shape.data() + 1, int(shape.size()) - 1);
      } else if (from != to || end - begin > kFullTurn / 2) {
        // Rays that meet would be drawn by GDI as the whole ellipse: only
        // right for a slice of (nearly) the whole pie.
        CBrush face(colour);
        CBrush* oldBrush = dc->SelectObject(&face);
        dc->Pie(&pieRect, from, to);
        dc->SelectObject(oldBrush);
      }
      i = last + 1;
    }
  }

  // The percent labels of the slices drawn on their own; a member of no
  // share has no slice and no label, and nothing under the mouse names it.
  // The labels placed so far: a
  // label that would stand on one moves away from the pie until it stands
  // alone, or gives up once it has left the room the labels have.
  std::vector<CRect> placed;
  for (size_t i = 0; i < count; ++i) {
    CCGroupMember* m = members[i];
    if (!page) SetRectEmpty(&m->hitRect);
    if (!(values[i] > 0) || angles[i] < thin) continue;
    const float share = float(values[i] / total);
    // The label's anchor lies a gap outside the pie's rim (an ellipse with
    // depth) in the middle of the slice, and below the wall on the lower
    // half: never on a face or a wall.
    const float middle = -(starts[i] + angles[i] / 2);
    POINT anchor = {int(std::cos(middle) * (radius + metrics.gap)),
                    int(std::sin(middle) * (metrics.radiusY + metrics.gap))};
    const bool leftHalf = anchor.x < 0;
    if (anchor.y > 0) anchor.y += metrics.depth;

    char text[32];
    std::snprintf(text, sizeof text, "%5.1f", share * 100);
    std::string prepared;
    int width = 0;
    if (page) {
      prepared = page->NumberText(text);
      width = page->Extent(prepared).cx;
    } else {
      auto known = m_shareTexts.find(text);
      if (known == m_shareTexts.end()) {
        char screen[64];
        m_pChart->PrepareText(text, screen, sizeof screen, 1);
        known = m_shareTexts.emplace(text, std::make_pair(std::string(screen), m_pChart->TextWidth(screen))).first;
      }
      prepared = known->second.first;
      width = known->second.second;
    }
    int x = centre.x + anchor.x;
    int y = centre.y + anchor.y - metrics.fontHeight / 2;
    if (leftHalf) x -= metrics.gap / 2 + width;
    // Past each label it meets, away from the pie, until it meets none.
    const bool upward = anchor.y < 0;
    bool gone = false;
    for (size_t tries = 0; tries <= placed.size(); ++tries) {
      const CRect box(x, y, x + width, y + metrics.fontHeight);
      if (box.bottom <= metrics.labelTop || box.top >= metrics.labelBottom) {
        gone = true;
        break;
      }
      CRect overlap;
      const auto met = std::find_if(placed.begin(), placed.end(), [&](const CRect& other) {
        return overlap.IntersectRect(&box, &other) != FALSE;
      });
      if (met == placed.end()) break;
      y = upward ? met->top - metrics.fontHeight : met->bottom;
    }
    if (gone) continue;
    placed.push_back(CRect(x, y, x + width, y + metrics.fontHeight));
    if (dc) dc->TextOut(x, y, prepared.c_str(), int(prepared.size()));
    // A printed pie leaves the window's hints alone.
    if (!page) SetRect(&m->hitRect, x, y, x + width, y + metrics.fontHeight);
  }
}

CCGroupMember* CCPieChart::SliceAt(const PieSlices& slices, int x, int y) const {
  const CRect& face = slices.face;
  const float rx = face.Width() / 2.0f, ry = face.Height() / 2.0f;
  if (rx <= 0 || ry <= 0 || slices.ends.empty()) return nullptr;
  // The pixel's middle, in units of the ellipse's radii.
  const float dx = (x + 0.5f - (face.left + rx)) / rx;
  float dy = (y + 0.5f - (face.top + ry)) / ry;
  if (dx * dx + dy * dy > 1) {
    // Under the lower rim, as deep as the wall: the wall of the slice
    // whose rim is above.
    if (m_nDepth <= 0 || std::abs(dx) > 1) return nullptr;
    const float rim = std::sqrt(1 - dx * dx);
    if (dy < rim || (dy - rim) * ry > m_nDepth) return nullptr;
    dy = rim;
  }
  float turn = std::atan2(-dy, dx);
  if (turn < 0) turn += kFullTurn;
  // The first slice that ends past the turn (a member of no share ends
  // where it starts and is passed over); at the full turn, the slice that
  // closes the pie, never a member of no share after it.
  auto at = std::upper_bound(slices.ends.begin(), slices.ends.end(), turn);
  if (at == slices.ends.end()) at = std::lower_bound(slices.ends.begin(), slices.ends.end(), slices.ends.back());
  return slices.members[size_t(at - slices.ends.begin())];
}

void CCPieChart::Print(CDC* dc, int widthCm, int left, int top, int right, int bottom, const char* header,
                       const char* nextHeader) {
  const CCChartAttr& s = m_pChart->m_settings;
  CCChartPage page(m_pChart, dc, left, top, right, bottom, header);
  if (page.Failed()) return;
  m_nPrintWidthPx = page.PageWidth();
  m_nPrintHeightPx = page.PageHeight();
  const CRect area = page.Area();
  page.ChooseFont(area.Height(), m_nFontHeight, m_clientRect.Height());
  const int h = page.FontHeight(), g = h / 2;
  char sample[32];
  std::snprintf(sample, sizeof sample, "%5.1f", 888.8);
  const int labelWidth = page.Extent(page.NumberText(sample)).cx;
  page.SetNumberLine(area.bottom - h);
  int depth = 0;
  if (s.nKind == ckPie3D) {
    const int d = (area.Height() - 2 * h) / 2;
    const float t = s.nDepthPercent / 100.0f * d;
    depth = std::max(0, int(s.nBarDepthPercent * t / 100));
  }
  const int groupCount = m_pGroups ? std::atoi(m_pGroups->text) : 0;
  const int areaWidth = area.Width();
  // Without a group there is nothing to share the width among: the page
  // keeps its header and number.
  if (groupCount <= 0 || areaWidth <= 0) {
    page.EndLastPage();
    return;
  }
  const int width = std::max(int(page.DpiX() * widthCm * 10 / 25.4), areaWidth);
  const int allowedPages = (width + areaWidth - 1) / areaWidth;
  const int cell = labelWidth + g + g / 2;
  int radius = std::min((width / groupCount - (2 * cell + depth)) / 2, (areaWidth - (2 * cell + depth)) / 2);
  // No room for a pie of a pixel: the label width stands in, unfitted.
  const bool fitting = radius >= 1;
  if (!fitting) radius = std::max(1, labelWidth);
  int m = (m_nScreenWidthPx > 0 ? m_nPrintWidthPx / m_nScreenWidthPx : 1) * s.nGroupGap;
  // Pies from the area's left, each a cell, its wall and its width and a
  // cell; one that would pass the right edge starts a page, unless it is
  // the first of its page: wider than a page, it is placed there alone.
  auto pagesFor = [&](int r) {
    int pages = 1, x = area.left;
    for (int i = 0; i < groupCount; ++i) {
      const int step = 2 * cell + depth + 2 * r;
      if (x + step > area.right && x > area.left) {
        ++pages;
        x = area.left;
      }
      x += step;
    }
    return pages;
  };
  while (fitting && radius > 1 && pagesFor(radius) > allowedPages) {
    if (m > radius)
      --m;
    else
      --radius;
  }
  const int pages = pagesFor(radius);
  // The wall is as deep beside the printed pie as beside the one on the
  // screen, taken from its radius: from the page's height it made printed
  // pies far taller than wide.
  if (depth > 0) depth = std::max(1, int(s.nBarDepthPercent / 100.0f * s.nDepthPercent / 100.0f * radius));
  int radiusY = radius;
  if (s.nKind != ckPie)
    radiusY = int(std::min(0.85f * radius, float((std::abs(area.Height()) - 4 * h - 2 * g - depth) / 2)));
  radiusY = std::max(1, radiusY);
  const PieMetrics metrics = {radius, radiusY, g, depth, h, area.top, area.bottom};
  int x = area.left;
  for (CCGroupNode* node = m_pGroups->next; node; node = node->next) {
    if (x + 2 * cell + depth + 2 * radius > area.right && x > area.left) {
      if (!page.NextPage(nextHeader, pages)) return;
      x = area.left;
    }
    x += cell;
    // A line over the pie for the upper slices' labels, which would stand
    // on the header at the area's top.
    const int pieTop = area.top + h + g;
    const CRect pieRect(x, pieTop, x + 2 * radius, pieTop + 2 * radiusY);
    DrawPie(dc, pieRect, node->members ? node->members->next : nullptr, metrics, &page, nullptr);
    // Under the wall of a pie with one and the labels of its lower slices.
    page.Label(node, x, pieRect.bottom + depth + h + g / 2, 2 * radius);
    x += 2 * radius + depth + cell;
  }
  page.EndLastPage();
  CRect listArea = area;
  listArea.top -= page.HeaderHeight();
  // Clear of the page number, which the list's pages carry too.
  listArea.bottom -= h;
  m_pChart->PrintLabelList(page, listArea);
}

void CCPieChart::Paint() {
  const CCChartAttr& s = m_pChart->m_settings;
  CDC* dc = m_pChart->GetDC();
  if (!dc) return;
  if (s.pBackImage)
    s.pBackImage->Draw(dc->GetSafeHdc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  else
    dc->FillSolidRect(&m_clientRect, s.clrBack);
  m_pChart->DrawBorder(dc);
  Blit(dc);
  m_pChart->ReleaseDC(dc);
}

void CCPieChart::Blit(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  const int scroll = m_pChart->m_nScrollPos;
  const int width = PlotWidth(), height = std::abs(m_plotRect.Height());
  if (!m_band.Ensure(dc, scroll, scroll + width,
                     [this](CDC* memory, int from, int to) { DrawGroups(memory, from, to); }))
    return;
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return;
  CBitmap* old = memory.SelectObject(m_band.Bitmap());
  const int left = scroll - m_band.Start();
  if (s.pBackImage)
    m_pChart->DrawTransparent(dc, m_plotRect, &memory, CRect(left, 0, width + left, height), 0);
  else
    dc->BitBlt(m_plotRect.left - m_clientRect.left, s.nBorderStyle, width, height, &memory, left, 0, SRCCOPY);
  memory.SelectObject(old);
}

BOOL CCPieChart::GetHintText(int x, int y, char* text) {
  x -= m_plotRect.left;
  if (x < 0) return FALSE;
  x += m_pChart->m_nScrollPos;
  y -= m_plotRect.top;
  const POINT point = {x, y};
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next)
    for (CCGroupMember* m = node->members ? node->members->next : nullptr; m; m = m->next)
      if (PtInRect(&m->hitRect, point)) {
        std::memcpy(text, m->text, kChartTextSize);
        return TRUE;
      }
  // Off the labels, the slice under the point: every member has one,
  // however thin, and a member drawn together with its neighbours or
  // without a label of its own is found there.
  const int cell = CellWidth();
  if (cell <= 0 || x < 0) return FALSE;
  const size_t index = size_t(x / cell);
  if (index >= m_slices.size()) return FALSE;
  if (CCGroupMember* m = SliceAt(m_slices[index], x, y)) {
    std::memcpy(text, m->text, kChartTextSize);
    return TRUE;
  }
  return FALSE;
}

int CCPieChart::OnScroll(int code, LPARAM bar) {
  if (!m_pChart->IsScrollBar(true, bar)) return -1;
  const int position = m_pChart->GetScrollBarPos(true);
  bool lives = true;
  switch (code) {
    case SB_LINEUP: lives = ScrollBy(-1); break;
    case SB_LINEDOWN: lives = ScrollBy(1); break;
    case SB_PAGEUP: lives = ScrollBy(-PlotWidth()); break;
    case SB_PAGEDOWN: lives = ScrollBy(PlotWidth()); break;
    case SB_THUMBTRACK: lives = ScrollBy(position - m_nLastScrollPos); break;
    case SB_TOP: lives = ScrollBy(-m_pChart->m_nScrollPos); break;
    case SB_BOTTOM: lives = ScrollBy(GetScrollRange() - m_pChart->m_nScrollPos); break;
    default: break;
  }
  if (!lives) return 0;
  m_nLastScrollPos = m_pChart->GetScrollBarPos(true);
  return 0;
}

bool CCPieChart::ScrollBy(int delta) {
  m_pChart->m_nScrollPos = std::max(0, std::min(m_pChart->m_nScrollPos + delta, GetScrollRange()));
  CDC* dc = m_pChart->GetDC();
  if (dc) {
    Blit(dc);
    m_pChart->ReleaseDC(dc);
  }
  m_pChart->SetScrollBarPos(true, m_pChart->m_nScrollPos);
  return delta == 0 || m_pChart->Notify(ceScrolled);
}

BOOL CCPieChart::Zoom(int delta) {
  CCChartAttr& s = m_pChart->m_settings;
  const int oldSize = s.nItemSize, oldRadiusY = m_nRadiusY, oldWidth = m_nBitmapWidth;
  s.nItemSize = std::min(s.nItemSize + delta, (PlotWidth() - 2 * GetMargin()) / 2);
  bool built = false;
  if (s.nItemSize >= 1) {
    CalcRadiusY();
    CDC* dc = m_pChart->GetDC();
    built = dc && BuildBitmap(dc);
    if (dc) m_pChart->ReleaseDC(dc);
  }
  if (!built) {
    s.nItemSize = oldSize;
    m_nRadiusY = oldRadiusY;
    m_nBitmapWidth = oldWidth;
    return FALSE;
  }
  int oldRange = oldWidth - PlotWidth();
  if (oldRange <= 0) oldRange = 1;
  m_pChart->m_nScrollPos = int(static_cast<long long>(GetScrollRange()) * m_pChart->m_nScrollPos / oldRange);
  m_nLastScrollPos = m_pChart->m_nScrollPos;
  m_pChart->SetScrollBarRange(true, GetScrollRange(), FALSE);
  ScrollBy(0);
  return TRUE;
}

void CCPieChart::Refresh() {
  m_pGroups = m_pChart->GetGroupList();
  CalcLayout();
  Zoom(0);
}
