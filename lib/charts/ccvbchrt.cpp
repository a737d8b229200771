#include "lib/charts/ccvbchrt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchtpag.h"
#include "lib/charts/ccchsdat.h"
#include "lib/charts/cchbchrt.h"
#include "lib/charts/ccgroup.h"
#include "lib/controls/ccimage.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntman.h"
#include "platform/portable/diag.h"

CCVBarChart::CCVBarChart(CCChart* chart) : m_pChart(chart) {}

CCVBarChart::~CCVBarChart() = default;

bool CCVBarChart::RightToLeft() const { return m_pChart->m_settings.nDirection != 0; }

int CCVBarChart::GetMaxScroll() const { return m_nContentLength - m_chartArea.Width(); }

void CCVBarChart::Layout() {
  CCChartAttr& s = m_pChart->m_settings;
  m_nFontHeight = m_pChart->FontHeight();
  if (s.nKind == ckVBar3D) {
    m_nStyle = 2;
    const int f = (m_clientRect.Height() - 2 * m_nFontHeight) / 2;
    m_nDepth = int(std::ceil(s.nDepthPercent / 100.0f * f));
    m_nBarDepth = int(std::ceil(s.nBarDepthPercent * m_nDepth / 100.0f));
    m_nBarShift = (m_nDepth - m_nBarDepth) / 2;
  } else {
    m_nStyle = 1;
    m_nDepth = m_nBarDepth = m_nBarShift = 0;
  }
  const int labelRows = (s.bShowGroupLabels ? m_nFontHeight : 0) + (s.bShowValues ? m_nFontHeight : 0);
  // A chart lower than its labels has room for no scale number: a budget of
  // 0, not a negative one read as tens of thousands.
  const int room = m_clientRect.Height() - 2 * s.nBorderStyle - labelRows - m_nDepth;
  const unsigned budget = room > 0 && m_nFontHeight > 0 ? unsigned(WORD(room / m_nFontHeight)) : 0;
  const float largest = m_pData ? m_pData->GetMaxValue(s.bLogScale != FALSE) : -1.0f;
  CCHBarChart::ChooseScale(int(std::ceil(largest)), budget, &m_nStepValue, &m_nStepCount);

  char text[64], prepared[128];
  std::snprintf(text, sizeof text, "%s", m_pChart->ScaleNumber(m_nStepCount * m_nStepValue).c_str());
  m_pChart->PrepareText(text, prepared, sizeof prepared, 1);
  m_nLabelWidth = m_pChart->TextWidth(prepared);

  const int border = s.nBorderStyle;
  if (!RightToLeft()) {
    m_chartArea.left = m_clientRect.left + m_nLabelWidth + m_nDepth + m_nStyle + border;
    m_chartArea.right = m_clientRect.right - border;
  } else {
    m_chartArea.left = border;
    m_chartArea.right = m_clientRect.right - (m_nLabelWidth + m_nDepth + border);
  }
  m_chartArea.top = m_clientRect.top + border;
  m_chartArea.bottom = m_clientRect.bottom - border;
  m_plotRect.left = 0;
  m_plotRect.right = m_chartArea.Width();
  m_plotRect.top = s.bShowValues ? m_nFontHeight : 0;
  m_plotRect.bottom = m_chartArea.Height() - (s.bShowGroupLabels ? m_nFontHeight : 0) - 1;
  m_nMinItemSize = m_nLabelWidth;
  s.nItemSize = std::min(std::max(m_nMinItemSize, s.nItemSize), m_plotRect.Width() / 2);
  if (!s.bFixedGap) s.nGroupGap = s.nItemSize / 3;
}

int CCVBarChart::Create(CCChart* chart, const CRect& /*rect*/) {
  m_pChart = chart;
  m_pData = chart->GetData();
  m_pGroups = chart->GetGroupList();
  chart->GetClientRect(&m_clientRect);
  CCChartAttr& s = chart->m_settings;
  CDC* dc = chart->GetDC();
  // The layout clamps the bar size up to its least, so it runs once: the
  // smaller sizes tried after a failed picture must stay smaller.
  Layout();
  bool built = false;
  while (!built && s.nItemSize >= m_nMinItemSize && s.nItemSize >= 1) {
    built = BuildBitmap(dc) != FALSE;
    if (!built) {
      --s.nItemSize;
      if (!s.bFixedGap) s.nGroupGap = s.nItemSize / 3;
    }
  }
  chart->ReleaseDC(dc);
  if (!built) return -1;
  if (chart->m_nCurrentItem != 0) SeekItem();
  chart->SetScrollBarRange(true, GetMaxScroll(), TRUE);
  chart->SetScrollBarSteps(true, 0, 0);
  chart->SetScrollBarPos(true, chart->m_nScrollPos);
  return 0;
}

BOOL CCVBarChart::BuildBitmap(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  const int groups = m_pGroups ? std::atoi(m_pGroups->text) : 0;
  const int items = m_pData ? m_pData->GetItemCount() : 0;
  m_nContentLength = groups * (s.nGroupGap + m_nDepth + m_nBarShift) + items * s.nItemSize;
  m_nContentLength = std::max(m_nContentLength, m_plotRect.Width());
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) {
    ASSERT(!"bar chart: no memory device context");
    return FALSE;
  }
  m_nScreenWidth = int(memory.GetDeviceCaps(LOGPIXELSX) * memory.GetDeviceCaps(HORZSIZE) / 25.4);
  std::unique_ptr<CBitmap> fresh(new CBitmap());
  const int height = m_chartArea.Height();
  if (height <= 0 || m_nContentLength <= 0 || !fresh->CreateCompatibleBitmap(dc, m_nContentLength, height))
    return FALSE;
  CBitmap* old = memory.SelectObject(fresh.get());
  DrawBackground(&memory);
  DrawBars(&memory);
  memory.SelectObject(old);
  m_pBitmap = std::move(fresh);
  return TRUE;
}

void CCVBarChart::DrawBackground(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  const int T = m_plotRect.top, B = m_plotRect.bottom, D = m_nDepth, N = m_nContentLength;
  dc->FillSolidRect(0, 0, N, m_chartArea.Height(), s.clrBack);
  CPen pen(PS_SOLID, 1, s.clrLine);
  CPen* oldPen = dc->SelectObject(&pen);
  auto line = [dc](int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
  };
  const bool solid = s.nKind == ckVBar3D;
  if (!RightToLeft()) {
    line(0, T, N, T);
    if (solid) line(0, B - D - 1, N, B - D - 1);
    line(N - D, B, N, B - D);
    line(0, B, N - D, B);
    line(N, T, N, B - D);
  } else {
    line(D, T, N, T);
    if (solid) line(D, B - D - 1, N, B - D - 1);
    line(0, B, D, B - D);
    line(0, B, N, B);
    line(D, T, D, B - D);
  }
  m_nStepPixels = int((m_plotRect.Height() - m_nDepth) / m_nStepCount);
  if (s.bShowGrid) {
    CPen dotted(PS_DOT, 1, s.clrLine);
    dc->SelectObject(&dotted);
    for (int i = 1; i < m_nStepCount; ++i) {
      if (!RightToLeft()) {
        const int y = B - (i * m_nStepPixels + m_nBarDepth + m_nBarShift);
        line(0, y, N, y);
      } else {
        const int y = B - (i * m_nStepPixels + m_nDepth);
        line(D, y, N, y);
      }
    }
    dc->SelectObject(&pen);
  }
  dc->SelectObject(oldPen);
}

void CCVBarChart::DrawBar(CDC* dc, CCRect rect, CCGroupMember* bar, int a, int b, bool keepHitRect) {
  const CCChartAttr& s = m_pChart->m_settings;
  const POINT f0 = {rect.left + a, rect.top - a}, f1 = {rect.right + a, rect.top - a},
              f2 = {rect.right + a, rect.bottom - a}, f3 = {rect.left + a, rect.bottom - a};
  if (s.nKind == ckVBar3D) {
    auto moved = [b](POINT p) { return POINT{p.x + b, p.y - b}; };
    const POINT top[4] = {moved(f0), moved(f1), f1, f0};
    const POINT side[4] = {f1, moved(f1), moved(f2), f2};
    CCColor topColour, sideColour;
    topColour = bar->colour;
    topColour.Adjust(0, -20, 0);
    sideColour = bar->colour;
    sideColour.Adjust(0, -40, 0);
    m_pChart->FillPolygon(dc, top, 4, topColour);
    m_pChart->FillPolygon(dc, side, 4, sideColour);
  }
  const POINT front[4] = {f0, f1, f2, f3};
  m_pChart->FillPolygon(dc, front, 4, bar->colour);
  // A printed bar leaves the window's hints alone.
  if (keepHitRect) return;
  rect.OffsetRect(a, -a);
  rect.top -= b;
  if (s.bShowValues) rect.top -= m_nFontHeight;
  bar->hitRect = rect;
}

void CCVBarChart::DrawBars(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  CCFontInfo font;
  if (g_pFontManager) g_pFontManager->AllocateFont(s.nFontNumber, &font, false, s.nLanguage);
  CPen pen(PS_SOLID, 1, s.clrLine);
  CPen* oldPen = dc->SelectObject(&pen);
  CFont* oldFont = font.pFont ? dc->SelectObject(font.pFont) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.clrText);
  const bool rightward = !RightToLeft();
  float scale = float(m_plotRect.Height() - m_nDepth) / float(m_nStepCount * m_nStepValue);
  if (!(scale > 1.0f)) scale = 1.0f;
  int pos = rightward ? 0 : m_nContentLength;
  const int floor = m_chartArea.Height() - (s.bShowGroupLabels ? m_nFontHeight : 0) - 2;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next) {
    pos += rightward ? s.nGroupGap : -s.nGroupGap;
    const int spanStart = pos;
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next) {
      const float value = m_pChart->ItemValue(bar->item);
      // Below 2 pixels, and a logarithm of a value at or below 0 (not a
      // number), the bar is 2 pixels high.
      double h = std::ceil(m_pChart->ScaleValue(value) * scale);
      if (!(h >= 2.0)) h = 2.0;
      CCRect rect;
      if (rightward) {
        rect.left = pos;
        rect.right = pos + s.nItemSize;
      } else {
        rect.right = pos;
        rect.left = pos - s.nItemSize;
      }
      rect.bottom = floor;
      rect.top = rect.bottom - int(std::min(h, 1e7));
      DrawBar(dc, rect, bar, m_nBarShift, m_nBarDepth);
      pos += rightward ? s.nItemSize : -s.nItemSize;
      if (s.bShowValues) {
        char text[64], prepared[128];
        std::snprintf(text, sizeof text, "%5.1f", value);
        m_pChart->PrepareText(text, prepared, sizeof prepared, 1);
        const int tw = m_pChart->TextWidth(prepared), th = m_nFontHeight;
        dc->TextOut(rect.left + (rect.Width() - tw) / 2 + m_nBarShift + m_nBarDepth,
                    rect.top - th - m_nBarShift - m_nBarDepth, prepared, int(std::strlen(prepared)));
      }
    }
    pos += rightward ? m_nDepth : -m_nDepth;
    if (s.bShowGroupLabels) {
      const int left = std::min(spanStart, pos), width = std::abs(pos - spanStart);
      // Cut a copy: the group keeps its whole label for the next zoom.
      char label[kChartTextSize];
      std::memcpy(label, node->text, sizeof label);
      const int offset = m_pChart->CenterText(label, width);
      dc->TextOut(left + offset, m_plotRect.bottom + 1, label, int(std::strlen(label)));
    }
  }
  if (oldFont) dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

void CCVBarChart::DrawScale(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  m_pChart->DrawBorder(dc);
  const int D = m_nDepth;
  const int labelRow = s.bShowGroupLabels ? m_nFontHeight : 0;
  const int top = m_chartArea.top + m_plotRect.top, floor = m_chartArea.top + m_plotRect.bottom;
  CPen pen(PS_SOLID, 1, s.clrLine);
  CPen* oldPen = dc->SelectObject(&pen);
  auto line = [dc](int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
  };
  // The strip: its front edge beside the chart area, and in depth its back
  // edge joined to the front at the floor.
  const int front = !RightToLeft() ? m_chartArea.left - D : m_chartArea.right;
  line(front, top, front, floor);
  if (D > 0) {
    line(front, floor, front + D, floor - D);
    line(front + D, top - D, front + D, floor - D);
  }
  CCFontInfo font;
  if (g_pFontManager) g_pFontManager->AllocateFont(s.nFontNumber, &font, false, s.nLanguage);
  CFont* oldFont = font.pFont ? dc->SelectObject(font.pFont) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.clrText);
  CPen dotted(PS_DOT, 1, s.clrLine);
  for (int i = 1; i < m_nStepCount; ++i) {
    int y0 = m_chartArea.bottom - i * m_nStepPixels - labelRow + m_nBarShift;
    if (RightToLeft()) y0 -= m_nStyle;
    const int x0 = front;
    dc->SelectObject(&pen);
    if (!RightToLeft())
      line(x0 - 2, y0, x0, y0);
    else
      line(x0 + 2, y0, x0, y0);
    dc->SelectObject(&dotted);
    line(x0, y0, x0 + D, y0 - D);
    char text[64], prepared[128];
    std::snprintf(text, sizeof text, "%s", m_pChart->ScaleNumber(m_nStepValue * i).c_str());
    m_pChart->PrepareText(text, prepared, sizeof prepared, 1);
    const int tw = m_pChart->TextWidth(prepared), th = m_nFontHeight;
    const int y = m_chartArea.bottom - i * m_nStepPixels - th / 2 - labelRow;
    if (!RightToLeft())
      dc->TextOut(m_chartArea.left - tw - 4 - D, y, prepared, int(std::strlen(prepared)));
    else
      dc->TextOut(m_chartArea.right + m_nStyle + D, y - D, prepared, int(std::strlen(prepared)));
  }
  if (oldFont) dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

void CCVBarChart::Paint() {
  const CCChartAttr& s = m_pChart->m_settings;
  CDC* dc = m_pChart->GetDC();
  if (!dc) return;
  if (s.pBackImage)
    s.pBackImage->Draw(dc->GetSafeHdc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  else
    dc->FillSolidRect(&m_clientRect, s.clrBack);
  Blit(dc);
  DrawScale(dc);
  m_pChart->ReleaseDC(dc);
}

void CCVBarChart::Blit(CDC* dc) {
  if (!m_pBitmap || !m_pBitmap->GetSafeHandle()) return;
  const CCChartAttr& s = m_pChart->m_settings;
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return;
  CBitmap* old = memory.SelectObject(m_pBitmap.get());
  const int W = m_chartArea.Width(), H = m_chartArea.Height();
  const int scroll = m_pChart->m_nScrollPos;
  const int sourceX = !RightToLeft() ? scroll : GetMaxScroll() - scroll;
  if (!s.pBackImage)
    dc->BitBlt(m_chartArea.left, m_chartArea.top, W, H, &memory, sourceX, 0, SRCCOPY);
  else
    m_pChart->DrawTransparent(dc, m_chartArea, &memory, CRect(sourceX, 0, sourceX + W, H), 0);
  memory.SelectObject(old);
}

void CCVBarChart::SetScrollRange() { m_pChart->SetScrollBarRange(true, std::max(GetMaxScroll(), 0), FALSE); }

void CCVBarChart::ScrollBy(int delta) {
  int& scroll = m_pChart->m_nScrollPos;
  scroll = std::max(0, std::min(scroll + delta, GetMaxScroll()));
  CDC* dc = m_pChart->GetDC();
  if (dc) {
    Blit(dc);
    m_pChart->ReleaseDC(dc);
  }
  m_pChart->SetScrollBarPos(true, scroll);
  if (delta != 0) m_pChart->Notify(ceScrolled);
}

int CCVBarChart::OnScroll(int code, LPARAM bar) {
  if (!m_pChart->IsScrollBar(true, bar)) return -1;
  const int position = m_pChart->GetScrollBarPos(true);
  const int page = m_chartArea.Width();
  switch (code) {
    case SB_LINEUP: ScrollBy(-1); break;
    case SB_LINEDOWN: ScrollBy(1); break;
    case SB_PAGEUP: ScrollBy(-page); break;
    case SB_PAGEDOWN: ScrollBy(page); break;
    case SB_THUMBTRACK: ScrollBy(position - m_nLastScrollPos); break;
    case SB_TOP: ScrollBy(-m_pChart->m_nScrollPos); break;
    case SB_BOTTOM: ScrollBy(GetMaxScroll() - m_pChart->m_nScrollPos); break;
    default: break;
  }
  m_nLastScrollPos = m_pChart->GetScrollBarPos(true);
  return 0;
}

void CCVBarChart::SeekItem() {
  int count = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next)
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next, ++count)
      if (count == m_pChart->m_nCurrentItem) {
        // Right to left the position counts from the picture's right end:
        // the bar's right edge goes to the right edge of the view.
        const int position = !RightToLeft() ? bar->hitRect.left : m_nContentLength - bar->hitRect.right;
        m_pChart->m_nScrollPos = std::max(0, std::min(position, GetMaxScroll()));
        return;
      }
}

int CCVBarChart::GetFirstVisibleItem() const {
  const int scroll = m_pChart->m_nScrollPos;
  int count = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next)
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next, ++count) {
      const bool visible = !RightToLeft() ? bar->hitRect.right >= scroll
                                          : bar->hitRect.left <= m_nContentLength - scroll;
      if (visible) return count;
    }
  return -1;
}

BOOL CCVBarChart::Zoom(int delta) {
  CCChartAttr& s = m_pChart->m_settings;
  const int oldSize = s.nItemSize, oldGap = s.nGroupGap, oldLength = m_nContentLength;
  s.nItemSize = std::min(std::max(m_nMinItemSize, s.nItemSize + delta), m_plotRect.Width() / 2);
  if (!s.bFixedGap) s.nGroupGap = s.nItemSize / 3;
  bool built = false;
  if (s.nItemSize >= 1) {
    CDC* dc = m_pChart->GetDC();
    built = dc && BuildBitmap(dc);
    if (dc) m_pChart->ReleaseDC(dc);
  }
  if (!built) {
    s.nItemSize = oldSize;
    s.nGroupGap = oldGap;
    m_nContentLength = oldLength;
    return FALSE;
  }
  int old = oldLength - m_chartArea.Width();
  if (old < 1) old = 1;
  m_pChart->m_nScrollPos = int(static_cast<long long>(GetMaxScroll()) * m_pChart->m_nScrollPos / old);
  m_nLastScrollPos = m_pChart->m_nScrollPos;
  SetScrollRange();
  ScrollBy(0);
  return TRUE;
}

void CCVBarChart::Refresh() {
  m_pGroups = m_pChart->GetGroupList();
  m_pData = m_pChart->GetData();
  Layout();
  Zoom(0);
}

void CCVBarChart::GetHintRect(CRect* rect) const {
  *rect = m_chartArea;
  rect->top += m_nDepth + 1;
}

BOOL CCVBarChart::GetHintText(int x, int y, char* text) {
  text[0] = '\0';
  y -= m_pChart->m_settings.nBorderStyle;
  if (!RightToLeft()) {
    x -= m_chartArea.left;
    if (x < 0) return FALSE;
    x += m_pChart->m_nScrollPos;
  } else {
    x = m_nContentLength - (m_chartArea.right - x);
    if (x < 0) return FALSE;
    x -= m_pChart->m_nScrollPos;
  }
  const POINT point = {x, y};
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next)
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next)
      if (PtInRect(&bar->hitRect, point)) {
        std::memcpy(text, bar->text, kChartTextSize);
        return TRUE;
      }
  return FALSE;
}

void CCVBarChart::Print(CDC* dc, int length, int left, int top, int right, int bottom, const char* header,
                        const char* middle) {
  ASSERT(m_pGroups != nullptr);
  const CCChartAttr& s = m_pChart->m_settings;
  CCChartPage page(m_pChart, dc, left, top, right, bottom, header);
  if (page.Failed()) return;
  m_nPrintWidth = page.PageWidth();
  m_nPrintHeight = page.PageHeight();
  CRect area = page.Area();
  page.ChooseFont(area.Height(), m_nFontHeight, m_clientRect.Height());
  const int h = page.FontHeight();
  // A line above the bars for the tallest one's value.
  area.top += h;
  page.SetNumberLine(area.bottom);
  char text[64];
  const int scaleWidth = page.Extent(page.NumberText(m_pChart->ScaleNumber(m_nStepCount * m_nStepValue).c_str())).cx;
  int style = 1, D = 0, bd = 0, bs = 0;
  if (s.nKind == ckVBar3D) {
    style = 2;
    D = std::max(0, int(std::ceil(s.nDepthPercent / 100.0f * ((area.Height() - 2 * h) / 2))));
    bd = int(std::ceil(s.nBarDepthPercent * D / 100.0f));
    bs = (D - bd) / 2;
  }
  const int L = area.left + scaleWidth + D + style, R = area.right, T = area.top;
  const int floor = area.bottom - h - 1;
  const int k = m_nScreenWidth > 0 ? std::max(1, m_nPrintWidth / m_nScreenWidth) : 1;
  int gap = k * std::max(0, s.nGroupGap);
  int groups = 0, items = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next, ++groups)
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next) ++items;
  const int pageWidth = std::max(1, area.Width());
  long long len = std::max<long long>(static_cast<long long>(page.DpiX() * length * 10 / 25.4), pageWidth);
  int pages = int((len + pageWidth - 1) / pageWidth);
  const int height = area.Height() - (s.bShowGroupLabels ? h : 0) - D;
  const int sp = m_nStepCount > 0 ? height / m_nStepCount : 0;
  float scale = float(height) / float(std::max(1, m_nStepCount * m_nStepValue));
  if (!(scale > 1.0f)) scale = 1.0f;

  auto frame = [&]() {
    const bool first = page.IsFirstPage(), last = page.IsLastPage(pages);
    page.SolidLines();
    page.Line(first ? L : area.left, floor, R - (last ? D : 0), floor);
    if (D > 0) page.Line(first ? L + D : area.left, floor - D, R, floor - D);
    if (first) {
      page.Line(L, T + D, L, floor);
      page.Line(L + D, T, L + D, floor - D);
      page.Line(L, T + D, L + D, T);
      page.Line(L, floor, L + D, floor - D);
    }
    if (last) {
      page.Line(R, T, R, floor - D);
      page.Line(R - D, floor, R, floor - D);
    }
    if (!s.bShowGrid) return;
    for (int i = 0; i < m_nStepCount; ++i) {
      const int y = floor - i * sp;
      if (i > 0) {
        page.DottedLines();
        page.Line(first ? L + D : area.left, y - D, R, y - D);
        if (first) page.Line(L, y, L + D, y - D);
      }
      if (!first) continue;
      const std::string number = page.NumberText(m_pChart->ScaleNumber(m_nStepValue * i).c_str());
      const CSize size = page.Extent(number);
      // Right against the front of the frame, as the window shows them.
      page.Text(L - style - 2 - size.cx, y - size.cy / 2, number);
    }
    page.SolidLines();
  };
  auto label = [&](CCGroupNode* node, int from, int to) {
    char cut[kChartTextSize];
    std::snprintf(cut, sizeof cut, "%s", page.LabelText(node->text).c_str());
    const int offset = m_pChart->CenterTextDC(dc, cut, to - from);
    page.Text(from + offset, floor + 1, cut);
  };
  // One walk lays the bars out and, when drawing, prints them: the pages
  // counted are the pages printed.
  auto walk = [&](int thick, bool draw) {
    int count = 1, x = L, onPage = 0;
    for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next) {
      x += gap;
      int spanStart = x;
      for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next) {
        const int lastDepth = bar->next ? 0 : bd;
        // A bar wider than a page stands alone on its page, cut at its edge.
        if (x + thick + lastDepth > R && onPage > 0) {
          if (draw) {
            if (s.bShowGroupLabels && x > spanStart) label(node, spanStart, R);
            if (!page.NextPage(middle, pages)) return count;
            frame();
          }
          ++count;
          x = spanStart = L;
          onPage = 0;
        }
        if (draw) {
          const float value = m_pChart->ItemValue(bar->item);
          CCRect rect;
          rect.left = x;
          rect.right = x + thick;
          rect.bottom = floor;
          rect.top = int(floor - CCChartPage::BarLength(m_pChart->ScaleValue(value), scale));
          DrawBar(dc, rect, bar, bs, bd, true);
          if (s.bShowValues) {
            std::snprintf(text, sizeof text, "%5.1f", value);
            const std::string number = page.NumberText(text);
            const CSize size = page.Extent(number);
            page.Text(rect.left + (rect.Width() - size.cx) / 2 + bs + bd, rect.top - size.cy - bs - bd, number);
          }
        }
        x += thick;
        ++onPage;
      }
      // Room for the last bar's side face, as the fitting counts it.
      x += bs + bd;
      if (draw && s.bShowGroupLabels) label(node, spanStart, x);
    }
    return count;
  };

  int thick = 1;
  if (items > 0) {
    thick = int((len - groups * static_cast<long long>(bs + gap + bd) - (scaleWidth + style + D)) / items);
    thick = std::min(thick, pageWidth - D);
    if (thick < 0) {
      thick = k * s.nItemSize;
      len = scaleWidth + style + D + groups * static_cast<long long>(bs + gap + bd) +
            static_cast<long long>(items) * thick;
      pages = int((len + pageWidth - 1) / pageWidth);
    }
    // A bar is a pixel wide at the least.
    thick = std::max(1, thick);
    pages = CCChartPage::FitBars(pages, &thick, &gap, 1, [&]() { return walk(thick, false); });
  } else {
    pages = 1;
  }
  frame();
  walk(thick, true);
  page.EndLastPage();
  m_pChart->PrintLabelList(dc, CRect(area.left, page.Margins().top, area.right, floor));
}
