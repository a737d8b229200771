#include "lib/charts/ccvbchrt.h"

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
#include "lib/charts/cchbchrt.h"
#include "lib/charts/ccgroup.h"
#include "lib/controls/ccimage.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntman.h"
#include "platform/portable/diag.h"

CCVBarChart::CCVBarChart(CCChart* chart) : m_pChart(chart) {}

CCVBarChart::~CCVBarChart() = default;

bool CCVBarChart::RightToLeft() const { return m_pChart->m_settings.nDirection != 0; }

int CCVBarChart::ValueOffset(double scaled) const { return CCChart::ScaleOffset(scaled, m_fScale); }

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

  // The scale column holds the widest number, the gap to the strip and the
  // strip's depth inside the border: a number never starts on the frame.
  const int border = s.nBorderStyle;
  if (!RightToLeft()) {
    m_chartArea.left = m_clientRect.left + border + m_nLabelWidth + kScaleGap + m_nDepth + m_nStyle;
    m_chartArea.right = m_clientRect.right - border;
  } else {
    m_chartArea.left = m_clientRect.left + border;
    m_chartArea.right = m_clientRect.right - (border + m_nLabelWidth + m_nDepth + m_nStyle + 1);
  }
  m_chartArea.top = m_clientRect.top + border;
  m_chartArea.bottom = m_clientRect.bottom - border;
  m_plotRect.left = 0;
  m_plotRect.right = m_chartArea.Width();
  m_plotRect.top = s.bShowValues ? m_nFontHeight : 0;
  m_plotRect.bottom = m_chartArea.Height() - (s.bShowGroupLabels ? m_nFontHeight : 0) - 1;
  // A bar is at least as wide as the scale's top number and, with values
  // shown, as its widest value, which stands over it.
  m_nMinItemSize = m_nLabelWidth;
  if (s.bShowValues) {
    const float largestValue = !s.bLogScale ? largest : (m_pData ? m_pData->GetMaxValue(false) : -1.0f);
    std::snprintf(text, sizeof text, "%5.1f", largestValue);
    m_pChart->PrepareText(text, prepared, sizeof prepared, 1);
    m_nMinItemSize = std::max(m_nMinItemSize, m_pChart->TextWidth(prepared) + 2);
  }
  s.nItemSize = std::min(std::max(m_nMinItemSize, s.nItemSize), m_plotRect.Width() / 2);
  if (!s.bFixedGap) s.nGroupGap = s.nItemSize / 3;
  // Grid, numbers and bar tops all measure with this one scale, never with
  // a step cut to whole pixels, which drifts a pixel a step.
  const int span = m_plotRect.Height() - m_nDepth;
  m_fScale = span > 0 ? float(span) / float(m_nStepCount * m_nStepValue) : 0.0f;
  m_nStepPixels = ValueOffset(m_nStepValue);
}

int CCVBarChart::Floor() const {
  return m_chartArea.Height() - (m_pChart->m_settings.bShowGroupLabels ? m_nFontHeight : 0) - 2;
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
  // A bar's own depth is at most half its thickness: deeper, every bar
  // hides its neighbours' faces and far ends, and the bars no longer read
  // against their scale. Each new bar size sets it again.
  if (m_nStyle == 2) {
    m_nBarDepth = std::min(int(std::ceil(s.nBarDepthPercent * m_nDepth / 100.0f)), std::max(0, s.nItemSize / 2));
    m_nBarShift = (m_nDepth - m_nBarDepth) / 2;
  }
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
  // The picture is a band of the content, drawn when a view needs it.
  if (!m_band.Create(dc, m_nContentLength, m_chartArea.Width(), m_chartArea.Height(), true)) return FALSE;
  // Every bar's hit rectangle, for hints and seeking, drawn or not.
  DrawBars(nullptr, 0, 0);
  return TRUE;
}

bool CCVBarChart::EnsureBand(CDC* dc, int first, int last) {
  return m_band.Ensure(dc, first, last, [this](CDC* memory, int from, int to) {
    DrawBackground(memory);
    DrawBars(memory, from, to);
  });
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
  if (s.bShowGrid) {
    CPen dotted(PS_DOT, 1, s.clrLine);
    dc->SelectObject(&dotted);
    // On the bars' back plane, where their tops' far edges stand.
    for (int i = 1; i < m_nStepCount; ++i) {
      const int y = Floor() - ValueOffset(double(i) * m_nStepValue) - m_nBarShift - m_nBarDepth;
      line(!RightToLeft() ? 0 : D, y, N, y);
    }
    dc->SelectObject(&pen);
  }
  dc->SelectObject(oldPen);
}

void CCVBarChart::DrawBar(CDC* dc, CCRect rect, CCGroupMember* bar, int a, int b, bool keepHitRect) {
  const CCChartAttr& s = m_pChart->m_settings;
  const POINT f0 = {rect.left + a, rect.top - a}, f1 = {rect.right + a, rect.top - a},
              f2 = {rect.right + a, rect.bottom - a}, f3 = {rect.left + a, rect.bottom - a};
  if (dc && s.nKind == ckVBar3D) {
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
  if (dc) m_pChart->FillPolygon(dc, front, 4, bar->colour);
  // A printed bar leaves the window's hints alone.
  if (keepHitRect) return;
  rect.OffsetRect(a, -a);
  rect.top -= b;
  if (s.bShowValues) rect.top -= m_nFontHeight;
  bar->hitRect = rect;
}

CPoint CCVBarChart::ValueLabelPlace(const CCRect& rect, int width, int height, int a, int b) {
  // Centred over the cap, which runs from the front face's top edge (a
  // deep) to its back edge b further.
  return CPoint(rect.left + a + (rect.Width() + b - width) / 2, rect.top - a - b - height);
}

void CCVBarChart::DrawBars(CDC* dc, int from, int to) {
  const CCChartAttr& s = m_pChart->m_settings;
  CCFontInfo font;
  if (dc && g_pFontManager) g_pFontManager->AllocateFont(s.nFontNumber, &font, false, s.nLanguage);
  CPen pen(PS_SOLID, 1, s.clrLine);
  CPen* oldPen = dc ? dc->SelectObject(&pen) : nullptr;
  CFont* oldFont = dc && font.pFont ? dc->SelectObject(font.pFont) : nullptr;
  if (dc) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(s.clrText);
  }
  // What reaches into the columns from .. to is drawn: a bar's faces and
  // its value stand at most this far outside its own columns.
  const int reach = m_nDepth + m_nFontHeight;
  auto inBand = [&](int left, int right) { return dc && right + reach >= from && left - reach <= to; };
  const bool rightward = !RightToLeft();
  int pos = rightward ? 0 : m_nContentLength;
  const int floor = Floor();
  // The bars are laid out first and drawn from the left: each one's side
  // face runs behind its right-hand neighbour, which must cover it, in
  // either direction. Their values go on last, over the caps.
  struct PlacedBar {
    CCRect rect;
    CCGroupMember* bar;
    float value;
  };
  std::vector<PlacedBar> placed;
  placed.reserve(size_t(std::max(0, m_pData ? m_pData->GetItemCount() : 0)));
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next) {
    pos += rightward ? s.nGroupGap : -s.nGroupGap;
    const int spanStart = pos;
    // The bars' faces reach to the right of them: the room for them is the
    // group's right end, which right to left is its start.
    if (!rightward) pos -= m_nDepth;
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next) {
      const float value = m_pChart->ItemValue(bar->item);
      // The bar's top stands on the line of its value; below 2 pixels, and
      // a logarithm of a value at or below 0 (not a number), it is 2 pixels
      // high.
      const double v = m_pChart->ScaleValue(value);
      const int h = v == v ? std::max(2, ValueOffset(v)) : 2;
      CCRect rect;
      if (rightward) {
        rect.left = pos;
        rect.right = pos + s.nItemSize;
      } else {
        rect.right = pos;
        rect.left = pos - s.nItemSize;
      }
      rect.bottom = floor;
      rect.top = rect.bottom - h;
      placed.push_back({rect, bar, value});
      pos += rightward ? s.nItemSize : -s.nItemSize;
    }
    if (rightward) pos += m_nDepth;
    if (s.bShowGroupLabels && inBand(std::min(spanStart, pos), std::max(spanStart, pos))) {
      const int left = std::min(spanStart, pos), width = std::abs(pos - spanStart);
      m_pChart->DrawLabel(dc, node, left, m_plotRect.bottom + 1, width);
    }
  }
  const int a = m_nBarShift, b = m_nBarDepth;
  auto draw = [&](const PlacedBar& p) {
    DrawBar(inBand(p.rect.left, p.rect.right) ? dc : nullptr, p.rect, p.bar, a, b);
  };
  if (rightward)
    for (const PlacedBar& p : placed) draw(p);
  else
    for (auto p = placed.rbegin(); p != placed.rend(); ++p) draw(*p);
  if (s.bShowValues && dc)
    for (const PlacedBar& p : placed) {
      if (!inBand(p.rect.left, p.rect.right)) continue;
      char text[64], prepared[128];
      std::snprintf(text, sizeof text, "%5.1f", p.value);
      m_pChart->PrepareText(text, prepared, sizeof prepared, 1);
      const CPoint at = ValueLabelPlace(p.rect, m_pChart->TextWidth(prepared), m_nFontHeight, a, b);
      dc->TextOut(at.x, at.y, prepared, int(std::strlen(prepared)));
    }
  if (oldFont) dc->SelectObject(oldFont);
  if (oldPen) dc->SelectObject(oldPen);
}

void CCVBarChart::DrawScale(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  m_pChart->DrawBorder(dc);
  const int D = m_nDepth;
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
  // Each tick leaves the strip's front edge at its value's height and runs
  // back to the strip's back edge, passing the grid line at the bars' back.
  for (int i = 1; i < m_nStepCount; ++i) {
    const int y0 = m_chartArea.top + Floor() - ValueOffset(double(i) * m_nStepValue);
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
    const int y = y0 - th / 2;
    if (!RightToLeft())
      dc->TextOut(m_chartArea.left - D - kScaleGap - tw, y, prepared, int(std::strlen(prepared)));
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
  const CCChartAttr& s = m_pChart->m_settings;
  const int W = m_chartArea.Width(), H = m_chartArea.Height();
  const int scroll = m_pChart->m_nScrollPos;
  const int first = !RightToLeft() ? scroll : GetMaxScroll() - scroll;
  if (!EnsureBand(dc, first, first + W)) return;
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return;
  CBitmap* old = memory.SelectObject(m_band.Bitmap());
  const int sourceX = first - m_band.Start();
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
  // One scale for the printed grid, numbers and bars, as on the screen.
  const float scale = height > 0 ? float(height) / float(std::max(1, m_nStepCount * m_nStepValue)) : 0.0f;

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
      const int y = floor - CCChart::ScaleOffset(double(i) * m_nStepValue, scale);
      if (i > 0) {
        page.DottedLines();
        page.Line(first ? L + bs + bd : area.left, y - bs - bd, R, y - bs - bd);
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
    page.Label(node, from, floor + 1, to - from);
  };
  // One walk lays the bars out and, when drawing, prints them: the pages
  // counted are the pages printed.
  // A page's values go on when its bars stand, so that no face covers one.
  std::vector<std::pair<CPoint, std::string>> values;
  auto printValues = [&]() {
    for (const auto& value : values) page.Text(value.first.x, value.first.y, value.second);
    values.clear();
  };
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
            printValues();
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
          rect.top = floor - CCChartPage::BarLength(m_pChart->ScaleValue(value), scale);
          DrawBar(dc, rect, bar, bs, bd, true);
          if (s.bShowValues) {
            std::snprintf(text, sizeof text, "%5.1f", value);
            const std::string number = page.NumberText(text);
            const CSize size = page.Extent(number);
            values.push_back({ValueLabelPlace(rect, size.cx, size.cy, bs, bd), number});
          }
        }
        x += thick;
        ++onPage;
      }
      // Room for the last bar's side face, as the fitting counts it.
      x += bs + bd;
      if (draw && s.bShowGroupLabels) label(node, spanStart, x);
    }
    if (draw) printValues();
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
    // As on the screen, a bar's own depth is at most half its thickness;
    // the shallower bars may need fewer pages.
    if (style == 2 && bd > thick / 2) {
      bd = thick / 2;
      bs = (D - bd) / 2;
      pages = walk(thick, false);
    }
  } else {
    pages = 1;
  }
  frame();
  walk(thick, true);
  page.EndLastPage();
  m_pChart->PrintLabelList(page, CRect(area.left, page.Margins().top, area.right, floor));
}
