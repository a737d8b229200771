#include "lib/charts/ccpiecht.h"

#include <algorithm>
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

BOOL CCPieChart::BuildBitmap(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  const int groupCount = m_pGroups ? std::atoi(m_pGroups->text) : 0;
  m_nBitmapWidth = std::max(groupCount * (s.nItemSize + GetMargin()) * 2, PlotWidth());
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) {
    ASSERT(!"pie chart: no memory device context");
    return FALSE;
  }
  m_nScreenWidthPx = int(memory.GetDeviceCaps(LOGPIXELSX) * memory.GetDeviceCaps(HORZSIZE) / 25.4);
  m_nScreenHeightPx = int(memory.GetDeviceCaps(LOGPIXELSY) * memory.GetDeviceCaps(VERTSIZE) / 25.4);
  // The old picture stays until a new one exists.
  std::unique_ptr<CBitmap> fresh(new CBitmap());
  if (m_nBitmapWidth <= 0 || std::abs(m_plotRect.Height()) <= 0 ||
      !fresh->CreateCompatibleBitmap(dc, m_nBitmapWidth, std::abs(m_plotRect.Height())))
    return FALSE;
  CBitmap* old = memory.SelectObject(fresh.get());
  DrawGroups(&memory);
  memory.SelectObject(old);
  m_pBitmap = std::move(fresh);
  return TRUE;
}

void CCPieChart::DrawGroups(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  CCFontInfo font;
  if (g_pFontManager) g_pFontManager->AllocateFont(s.nFontNumber, &font, false, s.nLanguage);
  const int height = std::abs(m_plotRect.Height());
  dc->FillSolidRect(0, 0, m_nBitmapWidth, height, s.clrBack);
  CPen pen(PS_SOLID, 0, s.clrLine);
  CPen* oldPen = dc->SelectObject(&pen);
  CFont* oldFont = font.pFont ? dc->SelectObject(font.pFont) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.clrText);
  const int margin = GetMargin();
  int x = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next) {
    x += margin;
    const int bottom = height - (2 * m_nFontHeight + m_nGap) - m_nDepth;
    CRect pieRect(x, bottom - 2 * m_nRadiusY, x + 2 * s.nItemSize, bottom);
    DrawPie(dc, pieRect, node->members ? node->members->next : nullptr);
    const int labelLeft = x;
    x += 2 * s.nItemSize + margin;
    m_pChart->DrawLabel(dc, node, labelLeft, height - m_nFontHeight, 2 * s.nItemSize);
  }
  if (oldFont) dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

void CCPieChart::Rotate(int x, int y, POINT* out, float angle) {
  out->x = int(std::cos(angle) * x - std::sin(angle) * y);
  out->y = int(std::sin(angle) * x + std::cos(angle) * y);
}

void CCPieChart::DrawPie(CDC* dc, CRect pieRect, CCGroupMember* first) {
  const PieMetrics metrics = {m_pChart->m_settings.nItemSize, m_nRadiusY, m_nGap, m_nDepth, m_nFontHeight};
  DrawPie(dc, pieRect, first, metrics, nullptr);
}

void CCPieChart::DrawPie(CDC* dc, CRect pieRect, CCGroupMember* first, const PieMetrics& metrics,
                         CCChartPage* page) {
  const int radius = metrics.radius;
  // A negative member takes no share of the pie.
  float total = 0;
  for (CCGroupMember* m = first; m; m = m->next) total += std::max(0.0f, m_pChart->ItemValue(m->item));
  const CPoint centre(pieRect.left + radius, pieRect.bottom - metrics.radiusY);
  if (!(total > 0)) {
    // Nothing to share out: the outline alone, and nothing to point at.
    CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    dc->Ellipse(&pieRect);
    dc->SelectObject(oldBrush);
    if (!page)
      for (CCGroupMember* m = first; m; m = m->next) SetRectEmpty(&m->hitRect);
    return;
  }
  POINT start = {radius, 0};
  // The labels placed so far: a label that would stand on one moves away
  // from the pie until it stands alone.
  std::vector<CRect> placed;
  float turned = 0;
  for (CCGroupMember* m = first; m; m = m->next) {
    const float share = std::max(0.0f, m_pChart->ItemValue(m->item)) / total;
    const float angle = share * kFullTurn;
    POINT end;
    if (m->next)
      Rotate(start.x, start.y, &end, -angle);
    else
      end = {radius, 0};
    // The label's anchor lies a gap outside the pie's rim (an ellipse with
    // depth) in the middle of the slice, and below the wall on the lower
    // half: never on a face or a wall.
    const float sliceStart = turned;
    const float middle = -(turned + angle / 2);
    turned += angle;
    POINT anchor = {int(std::cos(middle) * (radius + metrics.gap)),
                    int(std::sin(middle) * (metrics.radiusY + metrics.gap))};
    const bool leftHalf = anchor.x < 0;
    if (anchor.y > 0) anchor.y += metrics.depth;

    if (metrics.depth > 0) {
      // The wall is the part of the slice's rim on the pie's lower half
      // (from half a turn to a whole one, counted as the slices turn),
      // found by angle: the rounded end points of a slice that ends just
      // past the centre line may stand on the wrong side of it, and an arc
      // from one to the other then runs the whole way round.
      const float first = std::max(sliceStart, kFullTurn / 2), last = std::min(sliceStart + angle, kFullTurn);
      const bool wall = last - first > 1.0f / float(std::max(1, radius));
      if (wall) {
        CCColor dark;
        dark = m->colour;
        dark.Adjust(0, -40, 0);
        CPen wallPen(PS_SOLID, 0, dark);
        CBrush wallBrush(dark);
        CPen* oldPen = dc->SelectObject(&wallPen);
        CBrush* oldBrush = dc->SelectObject(&wallBrush);
        // The rim from first to last, a point every few pixels, and back
        // along it depth lower: one shape, however deep the wall.
        const int steps = std::max(2, int((last - first) * radius / 3));
        std::vector<POINT> outline;
        outline.reserve(size_t(2 * (steps + 1)));
        const float rx = pieRect.Width() / 2.0f, ry = pieRect.Height() / 2.0f;
        const float cx = pieRect.left + rx, cy = pieRect.top + ry;
        for (int i = 0; i <= steps; ++i) {
          const float t = first + (last - first) * i / steps;
          outline.push_back({int(std::lround(cx + std::cos(t) * rx)), int(std::lround(cy - std::sin(t) * ry))});
        }
        for (int i = steps; i >= 0; --i) {
          POINT p = outline[size_t(i)];
          p.y += metrics.depth;
          outline.push_back(p);
        }
        dc->Polygon(outline.data(), int(outline.size()));
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
      }
    }

    // A slice too thin to open would be drawn by GDI as the whole ellipse.
    if (!(start.x == end.x && start.y == end.y) || share >= 1) {
      CBrush face(m->colour);
      CBrush* oldBrush = dc->SelectObject(&face);
      dc->Pie(&pieRect, CPoint(centre.x + start.x, centre.y + start.y), CPoint(centre.x + end.x, centre.y + end.y));
      dc->SelectObject(oldBrush);
    }
    start = end;

    char text[32];
    std::snprintf(text, sizeof text, "%5.1f", share * 100);
    std::string prepared;
    int width = 0;
    if (page) {
      prepared = page->NumberText(text);
      width = page->Extent(prepared).cx;
    } else {
      char screen[64];
      m_pChart->PrepareText(text, screen, sizeof screen, 1);
      prepared = screen;
      width = m_pChart->TextWidth(screen);
    }
    int x = centre.x + anchor.x;
    int y = centre.y + anchor.y - metrics.fontHeight / 2;
    if (leftHalf) x -= metrics.gap / 2 + width;
    // Past each label it meets, away from the pie, until it meets none.
    const bool upward = anchor.y < 0;
    for (size_t tries = 0; tries <= placed.size(); ++tries) {
      const CRect box(x, y, x + width, y + metrics.fontHeight);
      CRect overlap;
      const auto met = std::find_if(placed.begin(), placed.end(), [&](const CRect& other) {
        return overlap.IntersectRect(&box, &other) != FALSE;
      });
      if (met == placed.end()) break;
      y = upward ? met->top - metrics.fontHeight : met->bottom;
    }
    placed.push_back(CRect(x, y, x + width, y + metrics.fontHeight));
    dc->TextOut(x, y, prepared.c_str(), int(prepared.size()));
    // A printed pie leaves the window's hints alone.
    if (!page) SetRect(&m->hitRect, x, y, x + width, y + metrics.fontHeight);
  }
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
  const PieMetrics metrics = {radius, radiusY, g, depth, h};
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
    DrawPie(dc, pieRect, node->members ? node->members->next : nullptr, metrics, &page);
    // Under the wall of a pie with one and the labels of its lower slices.
    page.Label(node, x, pieRect.bottom + depth + h + g / 2, 2 * radius);
    x += 2 * radius + depth + cell;
  }
  page.EndLastPage();
  CRect listArea = area;
  listArea.top -= page.HeaderHeight();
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
  if (!m_pBitmap || !m_pBitmap->GetSafeHandle()) return;
  const CCChartAttr& s = m_pChart->m_settings;
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return;
  CBitmap* old = memory.SelectObject(m_pBitmap.get());
  const int scroll = m_pChart->m_nScrollPos;
  const int height = std::abs(m_plotRect.Height());
  if (s.pBackImage)
    m_pChart->DrawTransparent(dc, m_plotRect, &memory, CRect(scroll, 0, PlotWidth() + scroll, height), 0);
  else
    dc->BitBlt(m_plotRect.left - m_clientRect.left, s.nBorderStyle, PlotWidth(), height, &memory, scroll, 0, SRCCOPY);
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
  return FALSE;
}

int CCPieChart::OnScroll(int code, LPARAM bar) {
  if (!m_pChart->IsScrollBar(true, bar)) return -1;
  const int position = m_pChart->GetScrollBarPos(true);
  switch (code) {
    case SB_LINEUP: ScrollBy(-1); break;
    case SB_LINEDOWN: ScrollBy(1); break;
    case SB_PAGEUP: ScrollBy(-PlotWidth()); break;
    case SB_PAGEDOWN: ScrollBy(PlotWidth()); break;
    case SB_THUMBTRACK: ScrollBy(position - m_nLastScrollPos); break;
    case SB_TOP: ScrollBy(-m_pChart->m_nScrollPos); break;
    case SB_BOTTOM: ScrollBy(GetScrollRange() - m_pChart->m_nScrollPos); break;
    default: break;
  }
  m_nLastScrollPos = m_pChart->GetScrollBarPos(true);
  return 0;
}

void CCPieChart::ScrollBy(int delta) {
  m_pChart->m_nScrollPos = std::max(0, std::min(m_pChart->m_nScrollPos + delta, GetScrollRange()));
  CDC* dc = m_pChart->GetDC();
  if (dc) {
    Blit(dc);
    m_pChart->ReleaseDC(dc);
  }
  m_pChart->SetScrollBarPos(true, m_pChart->m_nScrollPos);
  if (delta != 0) m_pChart->Notify(ceScrolled);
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
