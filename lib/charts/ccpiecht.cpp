#include "lib/charts/ccpiecht.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchsdat.h"
#include "lib/charts/ccgroup.h"
#include "lib/controls/ccimage.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntman.h"
#include "platform/portable/diag.h"

namespace {
const float kFullTurn = 6.283185307f;

float ItemValue(CCChartSuperData* data, int item) {
  std::vector<int> attribs(data->GetAttribCount() > 0 ? data->GetAttribCount() : 1);
  COLORREF colour = 0;
  return data->GetItem(item, &colour, attribs.data());
}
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
  const int byHeight = (std::abs(m_plotRect.Height()) - 3 * m_nFontHeight - 2 * m_nGap) / 2;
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
  m_pData = chart->GetData();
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
    const int bottom = height - (2 * m_nFontHeight + m_nGap);
    CRect pieRect(x, bottom - 2 * m_nRadiusY, x + 2 * s.nItemSize, bottom);
    DrawPie(dc, pieRect, node->members ? node->members->next : nullptr);
    const int labelLeft = x;
    x += 2 * s.nItemSize + margin;
    // Cut a copy: the group keeps its whole label for the next zoom.
    char label[kChartTextSize];
    std::memcpy(label, node->text, sizeof label);
    const int offset = m_pChart->CenterText(label, 2 * s.nItemSize);
    dc->TextOut(labelLeft + offset, height - m_nFontHeight, label, int(std::strlen(label)));
  }
  if (oldFont) dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

void CCPieChart::Rotate(int x, int y, POINT* out, float angle) {
  out->x = int(std::cos(angle) * x - std::sin(angle) * y);
  out->y = int(std::sin(angle) * x + std::cos(angle) * y);
}

void CCPieChart::DrawPie(CDC* dc, CRect pieRect, CCGroupMember* first) {
  const CCChartAttr& s = m_pChart->m_settings;
  const int radius = s.nItemSize;
  // A negative member takes no share of the pie.
  float total = 0;
  for (CCGroupMember* m = first; m; m = m->next) total += std::max(0.0f, ItemValue(m_pData, m->item));
  const CPoint centre(pieRect.left + radius, pieRect.bottom - m_nRadiusY);
  if (!(total > 0)) {
    // Nothing to share out: the outline alone, and nothing to point at.
    CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    dc->Ellipse(&pieRect);
    dc->SelectObject(oldBrush);
    for (CCGroupMember* m = first; m; m = m->next) SetRectEmpty(&m->hitRect);
    return;
  }
  POINT start = {radius, 0};
  POINT label = {radius + m_nGap, 0};
  for (CCGroupMember* m = first; m; m = m->next) {
    const float share = std::max(0.0f, ItemValue(m_pData, m->item)) / total;
    const float angle = share * kFullTurn;
    POINT end, labelEnd, anchor;
    if (m->next) {
      Rotate(start.x, start.y, &end, -angle);
      Rotate(label.x, label.y, &labelEnd, -angle);
    } else {
      end = {radius, 0};
      labelEnd = {radius + m_nGap, 0};
    }
    Rotate(label.x, label.y, &anchor, -angle / 2);
    const bool leftHalf = anchor.x < 0;
    if (anchor.y < 0) anchor.y += m_nDepth;

    if (m_nDepth > 0) {
      POINT arcFrom = {0, 0}, arcTo = {0, 0};
      bool wall = true;
      if (start.y > 0 && end.y >= 0) {
        arcFrom = start;
        arcTo = end;
      } else if (start.y > 0 && end.y < 0) {
        arcFrom = start;
        arcTo = {radius, 0};
      } else if (start.y <= 0 && end.y >= 0) {
        arcFrom = {-radius, 0};
        arcTo = end;
      } else {
        wall = false;
      }
      // A slice that only touches the centre line at its far end has no rim
      // below it; an arc whose ends meet would draw the whole ellipse.
      if (wall && arcFrom.x == arcTo.x && arcFrom.y == arcTo.y && share < 1) wall = false;
      if (wall) {
        CCColor dark;
        dark = m->colour;
        dark.Adjust(0, -40, 0);
        CPen wallPen(PS_SOLID, 0, dark);
        CBrush wallBrush(dark);
        CPen* oldPen = dc->SelectObject(&wallPen);
        CBrush* oldBrush = dc->SelectObject(&wallBrush);
        CRect rect = pieRect;
        CPoint from(centre.x + arcFrom.x, centre.y + arcFrom.y), to(centre.x + arcTo.x, centre.y + arcTo.y);
        for (int i = 0; i < m_nDepth; ++i) {
          rect.OffsetRect(0, 1);
          from.y += 1;
          to.y += 1;
          dc->Arc(&rect, from, to);
        }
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
    label = labelEnd;

    char text[32], prepared[64];
    std::snprintf(text, sizeof text, "%5.1f", share * 100);
    m_pChart->PrepareText(text, prepared, sizeof prepared, 1);
    const int width = m_pChart->TextWidth(prepared);
    int x = centre.x + anchor.x;
    const int y = centre.y + anchor.y - m_nFontHeight / 2;
    if (leftHalf) x -= m_nGap / 2 + width;
    dc->TextOut(x, y, prepared, int(std::strlen(prepared)));
    SetRect(&m->hitRect, x, y, x + width, y + m_nFontHeight);
  }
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
  m_pData = m_pChart->GetData();
  CalcLayout();
  Zoom(0);
}
