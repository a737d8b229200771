#include "lib/charts/cchbchrt.h"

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

CCHBarChart::CCHBarChart(CCChart* chart) : m_pChart(chart) {}

CCHBarChart::~CCHBarChart() = default;

void CCHBarChart::ChooseScale(int n, unsigned budget, int* stepValue, int* stepCount) {
  // A largest value below 0 (every value at or below -1) has nothing to
  // scale: one step of 1, never a step search that cannot end.
  if (n < 0) n = 0;
  long long step = 1;
  if (n != 0) {
    bool found = false;
    for (long long p = 1; !found; p *= 10) {
      for (long long candidate : {p, 2 * p, 5 * p}) {
        if (static_cast<unsigned long long>(n) / candidate <= budget) {
          step = candidate;
          found = true;
          break;
        }
      }
    }
  }
  *stepValue = int(step);
  *stepCount = int(n / step + 1);
}

int CCHBarChart::ValueOffset(double scaled) const { return CCChart::ScaleOffset(scaled, m_fScale); }

int CCHBarChart::GetMaxScroll() const { return m_nContentLength - std::abs(m_chartArea.Height()) + m_nDepth; }

int CCHBarChart::GetLabelWidth() const {
  ASSERT(m_pGroups != nullptr);
  int widest = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next)
    widest = std::max(widest, m_pChart->LabelWidth(node));
  return widest;
}

void CCHBarChart::Layout() {
  CCChartAttr& s = m_pChart->m_settings;
  m_nFontHeight = m_pChart->FontHeight();
  if (s.nKind == ckHBar3D) {
    m_nStyle = 2;
    const int f = (std::abs(m_clientRect.Height()) - 2 * m_nFontHeight) / 2;
    m_nDepth = int(std::ceil(s.nDepthPercent / 100.0f * f));
    m_nBarDepth = int(std::ceil(s.nBarDepthPercent * m_nDepth / 100.0f));
    m_nBarShift = (m_nDepth - m_nBarDepth) / 2;
  } else {
    m_nStyle = 1;
    m_nDepth = m_nBarDepth = m_nBarShift = 0;
  }
  m_nLabelWidth = s.bShowGroupLabels ? GetLabelWidth() : 0;
  const float largest = m_pData ? m_pData->GetMaxValue(s.bLogScale != FALSE) : -1.0f;
  char text[64], prepared[128];
  std::snprintf(text, sizeof text, "%5.1f", largest);
  m_pChart->PrepareText(text, prepared, sizeof prepared, 0);
  const int textWidth = m_pChart->TextWidth(prepared);
  m_nValueWidth = s.bShowValues ? textWidth : 0;
  // A chart narrower than its labels has room for none: a budget of 0, not
  // a negative one read as tens of thousands.
  const int room = m_clientRect.Width() - 2 * s.nBorderStyle - m_nLabelWidth - m_nDepth - m_nValueWidth;
  const unsigned budget = room > 0 && textWidth > 0 ? unsigned(WORD(room / (2 * textWidth))) : 0;
  ChooseScale(int(std::ceil(largest)), budget, &m_nStepValue, &m_nStepCount);

  const int border = s.nBorderStyle;
  m_chartArea.left = m_clientRect.left + border;
  m_chartArea.right = m_clientRect.right - border;
  if (s.nDirection == 1) {
    m_chartArea.top = m_clientRect.top + border + m_nFontHeight;
    m_chartArea.bottom = m_clientRect.bottom - border;
  } else {
    m_chartArea.top = m_clientRect.top + border;
    m_chartArea.bottom = m_clientRect.bottom - border - m_nFontHeight;
  }
  m_plotRect = m_chartArea;
  m_plotRect.left = m_chartArea.left + m_nLabelWidth;
  m_nMinItemSize = m_nFontHeight;
  s.nItemSize = std::min(std::max(m_nMinItemSize, s.nItemSize), std::abs(m_plotRect.Height()) / 2);
  if (!s.bFixedGap) s.nGroupGap = s.nItemSize / 3;
  // The values' span: the scale's last step ends where the value labels'
  // room begins. Grid, numbers and bars all measure with this one scale,
  // never with a step cut to whole pixels, which drifts a pixel a step.
  const int span = m_plotRect.Width() - m_nValueWidth - m_nDepth;
  m_fScale = span > 0 ? float(span) / float(m_nStepCount * m_nStepValue) : 0.0f;
  m_nStepPixels = ValueOffset(m_nStepValue);
}

int CCHBarChart::Create(CCChart* chart, const CRect& /*rect*/) {
  m_pChart = chart;
  m_pData = chart->GetData();
  m_pGroups = chart->GetGroupList();
  chart->GetClientRect(&m_clientRect);
  CCChartAttr& s = chart->m_settings;
  CDC* dc = chart->GetDC();
  // The layout clamps the bar size up to the font height, so it runs once:
  // the smaller sizes tried after a failed picture must stay smaller.
  Layout();
  bool built = false;
  while (!built && s.nItemSize >= 1) {
    built = BuildBitmap(dc) != FALSE;
    if (!built) {
      --s.nItemSize;
      if (!s.bFixedGap) s.nGroupGap = s.nItemSize / 3;
    }
  }
  chart->ReleaseDC(dc);
  if (!built) {
    s.nItemSize = 0;
    return 1;
  }
  chart->SetScrollBarRange(false, GetMaxScroll(), TRUE);
  chart->SetScrollBarSteps(false, 0, 0);
  chart->SetScrollBarPos(false, chart->m_nScrollPos);
  return 0;
}

BOOL CCHBarChart::BuildBitmap(CDC* dc) {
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
  m_nContentLength = groups * (m_nDepth + 2 * s.nGroupGap) + items * s.nItemSize;
  m_nContentLength = std::max(m_nContentLength, m_plotRect.Height());
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) {
    ASSERT(!"bar chart: no memory device context");
    return FALSE;
  }
  m_nScreenWidth = int(memory.GetDeviceCaps(LOGPIXELSX) * memory.GetDeviceCaps(HORZSIZE) / 25.4);
  // The picture is a band of the content, drawn when a view needs it.
  if (!m_band.Create(dc, m_nContentLength, std::abs(m_chartArea.Height()), std::abs(m_chartArea.Width()),
                     false))
    return FALSE;
  // Every bar's hit rectangle, for hints and seeking, drawn or not.
  DrawBars(nullptr, 0, 0);
  return TRUE;
}

bool CCHBarChart::EnsureBand(CDC* dc, int first, int last) {
  return m_band.Ensure(dc, first, last, [this](CDC* memory, int from, int to) {
    DrawBackground(memory);
    DrawBars(memory, from, to);
  });
}

void CCHBarChart::DrawBackground(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  const int L = m_nLabelWidth, D = m_nDepth, H = m_nContentLength, W = m_chartArea.Width();
  dc->FillSolidRect(0, 0, std::abs(W), H, s.clrBack);
  CPen pen(PS_SOLID, 1, s.clrLine);
  CPen* oldPen = dc->SelectObject(&pen);
  auto line = [dc](int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
  };
  if (s.nDirection == 1) {
    line(L, 0, L, H - D);
    line(L + D, H, W, H);
    line(L + D, 0, L + D, H);
    line(W, 0, W, H);
    line(L + D, H, L, H - D);
  } else {
    line(L, D, L, H);
    line(L + D, 0, L, D);
    line(L + D, 0, L + D, H);
    line(L + D, 0, W, 0);
    line(W, 0, W, H);
    line(L + D, H, W, H);
  }
  if (s.bShowGrid) {
    CPen dotted(PS_DOT, 1, s.clrLine);
    dc->SelectObject(&dotted);
    // On the bars' back plane, where their far ends stand.
    for (int i = 1; i < m_nStepCount; ++i) {
      const int x = ValueOffset(double(i) * m_nStepValue) + L + m_nBarDepth + m_nBarShift;
      line(x, 0, x, H);
    }
    dc->SelectObject(&pen);
  }
  dc->SelectObject(oldPen);
}

void CCHBarChart::DrawBar(CDC* dc, CCRect* rect, CCGroupMember* bar, int a, int b, BOOL keepHitRect,
                          bool depthDown) {
  // Depth runs to the right and up, or to the right and down where the
  // groups run down the picture: the front face sits a deep along it and
  // the cap and side reach b further, so a bar's faces never leave the
  // room its group was given.
  const int ay = depthDown ? a : -a;
  const POINT f0 = {rect->left + a, rect->top + ay}, f1 = {rect->right + a, rect->top + ay},
              f2 = {rect->right + a, rect->bottom + ay}, f3 = {rect->left + a, rect->bottom + ay};
  const int dx = b, dy = depthDown ? b : -b;
  auto moved = [dx, dy](POINT p) { return POINT{p.x + dx, p.y + dy}; };
  POINT cap[4];
  if (depthDown) {
    cap[0] = moved(f2), cap[1] = moved(f3), cap[2] = f3, cap[3] = f2;
  } else {
    cap[0] = moved(f0), cap[1] = moved(f1), cap[2] = f1, cap[3] = f0;
  }
  const POINT side[4] = {f1, moved(f1), moved(f2), f2};
  const POINT front[4] = {f0, f1, f2, f3};
  if (dc) {
    CCColor capColour, sideColour;
    capColour = bar->colour;
    capColour.Adjust(0, -20, 0);
    sideColour = bar->colour;
    sideColour.Adjust(0, -40, 0);
    m_pChart->FillPolygon(dc, cap, 4, capColour);
    m_pChart->FillPolygon(dc, side, 4, sideColour);
    m_pChart->FillPolygon(dc, front, 4, bar->colour);
  }
  rect->OffsetRect(a, ay);
  if (!keepHitRect) {
    bar->hitRect = *rect;
    bar->hitRect.right += m_nValueWidth + b;
  }
}

void CCHBarChart::DrawBars(CDC* dc, int from, int to) {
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
  // What reaches into the rows from .. to is drawn: a bar's faces and its
  // value stand at most this far outside its own rows.
  const int reach = m_nDepth + m_nFontHeight;
  auto inBand = [&](int top, int bottom) { return dc && bottom + reach >= from && top - reach <= to; };
  const bool down = s.nDirection == 1;
  int pos = down ? 0 : m_nContentLength;
  // The values go on when every bar stands, so that no neighbour's cap or
  // side covers one.
  struct ValueLabel {
    int x, y;
    float value;
  };
  std::vector<ValueLabel> labels;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next) {
    const int spanStart = pos;
    pos += down ? s.nGroupGap : -s.nGroupGap;
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next) {
      const float value = m_pChart->ItemValue(bar->item);
      const double v = m_pChart->ScaleValue(value);
      // The bar starts right of the value axis and ends on the line of its
      // value; below 2 pixels, and a logarithm of a value at or below 0
      // (not a number), it is 2 pixels long.
      const int length = v == v ? std::max(2, ValueOffset(v)) : 2;
      CCRect rect;
      rect.left = m_nLabelWidth + 1;
      rect.right = m_nLabelWidth + length;
      if (down) {
        rect.top = pos;
        rect.bottom = pos + s.nItemSize;
      } else {
        rect.bottom = pos;
        rect.top = pos - s.nItemSize;
      }
      const bool drawn = inBand(rect.top, rect.bottom);
      DrawBar(drawn ? dc : nullptr, &rect, bar, m_nBarShift, m_nBarDepth, FALSE, down);
      pos += down ? s.nItemSize : -s.nItemSize;
      if (s.bShowValues && drawn) {
        const int y = rect.top + std::abs(m_nFontHeight - std::abs(rect.Height())) / 2;
        labels.push_back({rect.right + m_nBarDepth, y, value});
      }
    }
    pos += down ? s.nGroupGap + m_nDepth : -(s.nGroupGap + m_nDepth);
    if (s.bShowGroupLabels && inBand(std::min(spanStart, pos), std::max(spanStart, pos))) {
      const int top = std::min(spanStart, pos), height = std::abs(pos - spanStart);
      const int textHeight = m_nFontHeight;
      m_pChart->DrawLabel(dc, node, 0, top + (height - textHeight) / 2, m_pChart->LabelWidth(node));
    }
  }
  for (const ValueLabel& label : labels) {
    char text[64], prepared[128];
    std::snprintf(text, sizeof text, "%5.1f", label.value);
    m_pChart->PrepareText(text, prepared, sizeof prepared, 0);
    dc->TextOut(label.x, label.y, prepared, int(std::strlen(prepared)));
  }
  if (oldFont) dc->SelectObject(oldFont);
  if (oldPen) dc->SelectObject(oldPen);
}

void CCHBarChart::DrawScale(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  m_pChart->DrawBorder(dc);
  const int Lp = m_plotRect.left, Tp = m_plotRect.top, Rp = m_plotRect.right, Bp = m_plotRect.bottom;
  const int D = m_nDepth;
  CPen pen(PS_SOLID, 1, s.clrLine);
  CPen* oldPen = dc->SelectObject(&pen);
  auto line = [dc](int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
  };
  const bool down = s.nDirection == 1;
  if (down) {
    line(Lp, Tp, Rp - D, Tp);
    line(Lp + D, Tp + D, Rp, Tp + D);
    line(Lp, Tp, Lp + D, Tp + D);
    line(Rp - D, Tp, Rp, Tp + D);
    line(Lp, Tp, Lp, Tp + D);
  } else {
    line(Lp, Bp, Rp - D, Bp);
    line(Lp + D, Bp - D, Rp, Bp - D);
    line(Lp, Bp, Lp + D, Bp - D);
    line(Rp - D, Bp, Rp, Bp - D);
    line(Lp, Bp - D, Lp, Bp);
  }
  CCFontInfo font;
  if (g_pFontManager) g_pFontManager->AllocateFont(s.nFontNumber, &font, false, s.nLanguage);
  CFont* oldFont = font.pFont ? dc->SelectObject(font.pFont) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.clrText);
  CPen dotted(PS_DOT, 1, s.clrLine);
  dc->SelectObject(&dotted);
  // Each tick runs from the strip's front edge, where its number stands, to
  // its back edge; on the way it passes the grid line at the bars' back.
  for (int i = 1; i < m_nStepCount; ++i) {
    const int x0 = ValueOffset(double(i) * m_nStepValue) + Lp;
    if (down)
      line(x0, Tp, x0 + D, Tp + D);
    else
      line(x0, Bp, x0 + D, Bp - D);
    char text[64], prepared[128];
    std::snprintf(text, sizeof text, "%s", m_pChart->ScaleNumber(m_nStepValue * i).c_str());
    m_pChart->PrepareText(text, prepared, sizeof prepared, 0);
    const int tw = m_pChart->TextWidth(prepared);
    dc->TextOut(x0 - tw / 2, down ? Tp - m_nFontHeight : Bp, prepared, int(std::strlen(prepared)));
  }
  if (oldFont) dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

void CCHBarChart::Paint() {
  const CCChartAttr& s = m_pChart->m_settings;
  CDC* dc = m_pChart->GetDC();
  if (!dc) return;
  if (s.pBackImage)
    s.pBackImage->Draw(dc->GetSafeHdc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  else
    dc->FillSolidRect(&m_clientRect, s.clrBack);
  DrawScale(dc);
  Blit(dc);
  m_pChart->ReleaseDC(dc);
}

void CCHBarChart::Blit(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  const int h = std::abs(m_chartArea.Height()), W = m_chartArea.Width();
  const int scroll = m_pChart->m_nScrollPos;
  const bool down = s.nDirection == 1;
  // The rows of the content the view shows, and so of the band.
  int top = down ? scroll : GetMaxScroll() - scroll;
  if (s.pBackImage && !down) top = m_nContentLength - std::abs(m_plotRect.Height()) - scroll + m_nDepth;
  if (!EnsureBand(dc, top, top + h)) return;
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return;
  CBitmap* old = memory.SelectObject(m_band.Bitmap());
  const int bandTop = top - m_band.Start();
  if (!s.pBackImage) {
    if (down)
      dc->BitBlt(m_chartArea.left, m_chartArea.top + m_nDepth + 1, W, h - m_nDepth, &memory, 0, bandTop, SRCCOPY);
    else
      dc->BitBlt(m_chartArea.left, m_chartArea.top, W, h - m_nDepth, &memory, 0, bandTop, SRCCOPY);
  } else {
    CRect dest = m_chartArea;
    if (down) dest.top += m_nDepth + 1;
    m_pChart->DrawTransparent(dc, dest, &memory, CRect(0, bandTop, W, bandTop + h), m_nDepth);
  }
  memory.SelectObject(old);
}

void CCHBarChart::SetScrollRange() { m_pChart->SetScrollBarRange(false, std::max(GetMaxScroll() - 1, 0), FALSE); }

void CCHBarChart::ScrollBy(int delta) {
  int& scroll = m_pChart->m_nScrollPos;
  scroll = std::max(0, std::min(scroll + delta, GetMaxScroll()));
  CDC* dc = m_pChart->GetDC();
  if (dc) {
    Blit(dc);
    m_pChart->ReleaseDC(dc);
  }
  m_pChart->SetScrollBarPos(false, scroll);
  if (delta != 0) m_pChart->Notify(ceScrolled);
}

int CCHBarChart::OnScroll(int code, LPARAM bar) {
  if (!m_pChart->IsScrollBar(false, bar)) return -1;
  const int position = m_pChart->GetScrollBarPos(false);
  const int page = std::abs(m_chartArea.Height());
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
  m_nLastScrollPos = m_pChart->GetScrollBarPos(false);
  return 0;
}

void CCHBarChart::SeekItem() {
  int count = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next)
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next, ++count)
      if (count == m_pChart->m_nCurrentItem) {
        m_pChart->m_nScrollPos =
            m_pChart->m_settings.nDirection == 1 ? bar->hitRect.top : m_nContentLength - bar->hitRect.bottom;
        return;
      }
}

int CCHBarChart::GetFirstVisibleItem() const {
  const bool down = m_pChart->m_settings.nDirection == 1;
  const int edge = down ? m_pChart->m_nScrollPos : m_nContentLength - m_pChart->m_nScrollPos;
  int count = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next)
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next, ++count)
      if (down ? bar->hitRect.bottom >= edge : bar->hitRect.top <= edge) return count;
  return -1;
}

BOOL CCHBarChart::Zoom(int delta) {
  CCChartAttr& s = m_pChart->m_settings;
  const int oldSize = s.nItemSize, oldGap = s.nGroupGap, oldLength = m_nContentLength;
  s.nItemSize = std::min(std::max(m_nMinItemSize, s.nItemSize + delta), std::abs(m_plotRect.Height()) / 2);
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
  int old = oldLength + m_nDepth - m_chartArea.Height();
  if (old < 1) old = 1;
  m_pChart->m_nScrollPos = int(static_cast<long long>(GetMaxScroll()) * m_pChart->m_nScrollPos / old);
  m_nLastScrollPos = m_pChart->m_nScrollPos;
  SetScrollRange();
  ScrollBy(0);
  return TRUE;
}

void CCHBarChart::Refresh() {
  m_pGroups = m_pChart->GetGroupList();
  m_pData = m_pChart->GetData();
  Layout();
  Zoom(0);
}

void CCHBarChart::GetHintRect(CRect* rect) const {
  *rect = m_chartArea;
  rect->top += m_nDepth + 1;
}

BOOL CCHBarChart::GetHintText(int x, int y, char* text) {
  x -= m_chartArea.left;
  y -= m_chartArea.top;
  const int plotHeight = std::abs(m_plotRect.Height());
  if (m_pChart->m_settings.nDirection == 1) {
    if (y < 0) return FALSE;
    y = y + m_pChart->m_nScrollPos - m_nDepth;
  } else {
    if (y > plotHeight) return FALSE;
    y = y + m_nContentLength - plotHeight - m_pChart->m_nScrollPos + m_nDepth;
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

int CCHBarChart::GetPrintLabelWidth(CCChartPage& page) const {
  ASSERT(m_pGroups != nullptr);
  int widest = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next)
    widest = std::max(widest, page.LabelWidth(node));
  return widest + 2;
}

void CCHBarChart::Print(CDC* dc, int length, int left, int top, int right, int bottom, const char* header,
                        const char* middle) {
  ASSERT(m_pGroups != nullptr);
  const CCChartAttr& s = m_pChart->m_settings;
  CCChartPage page(m_pChart, dc, left, top, right, bottom, header);
  if (page.Failed()) return;
  m_nPrintWidth = page.PageWidth();
  m_nPrintHeight = page.PageHeight();
  CRect area = page.Area();
  page.ChooseFont(area.Width(), m_nFontHeight, m_clientRect.Width());
  const int h = page.FontHeight();
  const int labelWidth = s.bShowGroupLabels ? GetPrintLabelWidth(page) : 0;
  // The page numbers stand on the last line, the scale numbers on the one
  // above it.
  area.bottom -= h;
  page.SetNumberLine(area.bottom);
  const int L = area.left + labelWidth, T = area.top, R = area.right, B = area.bottom - h, PR = area.right;
  const int k = m_nScreenWidth > 0 ? std::max(1, m_nPrintWidth / m_nScreenWidth) : 1;
  int thick = k * s.nItemSize + 1, gap = k * std::max(0, s.nGroupGap);
  int style = 1, D = 0, bd = 0, bs = 0;
  if (s.nKind == ckHBar3D) {
    style = 2;
    D = int(std::ceil(s.nDepthPercent / 100.0f * (std::abs(R - L) / 2)));
    bd = int(std::ceil(s.nBarDepthPercent * D / 100.0f));
    bs = (D - bd) / 2;
  }
  int groups = 0, items = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next, ++groups)
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next) ++items;
  // The frame mend keeps the area at least a quarter of the page high; a
  // page of a pixel still divides.
  const int pageHeight = std::max(1, area.Height());
  long long len = std::max<long long>(static_cast<long long>(page.DpiY() * length * 10 / 25.4), pageHeight);
  int pages = int((len + pageHeight - 1) / pageHeight);
  // One scale for the printed grid, numbers and bars, as on the screen.
  const float scale = R - L - D > 0 ? float(R - L - D) / float(std::max(1, m_nStepCount * m_nStepValue)) : 0.0f;
  auto at = [&](int i) { return CCChart::ScaleOffset(double(i) * m_nStepValue, scale); };

  auto frame = [&]() {
    const bool first = page.IsFirstPage(), last = page.IsLastPage(pages);
    page.SolidLines();
    page.Line(L, T + (last ? D : 0), L, B);
    if (first) {
      page.Line(PR, T, PR, B - D);
      page.Line(L + D, T, L + D, B - D);
      page.Line(L, B, L + D, B - D);
      page.Line(R - D, B, R, B - D);
    } else {
      page.Line(L + D, T, L + D, B);
      page.Line(PR, T, PR, B);
    }
    if (last) {
      page.Line(L + D, T, L, T + D);
      page.Line(L + D, T, PR, T);
    }
    if (first) {
      if (s.bShowGrid) {
        for (int i = 0; i < m_nStepCount; ++i) {
          const int x = at(i) + L;
          if (i > 0) {
            page.DottedLines();
            page.Line(x + bs + bd, T, x + bs + bd, B - bs - bd);
            page.Line(x, B, x + D, B - D + 1);
          }
          const std::string number = page.NumberText(m_pChart->ScaleNumber(m_nStepValue * i).c_str());
          page.Text(x - page.Extent(number).cx / 2, B, number);
        }
      }
      page.SolidLines();
      page.Line(L, B, PR - D, B);
      page.Line(L + D, B - D, PR, B - D);
    } else if (s.bShowGrid) {
      page.DottedLines();
      for (int i = 1; i < m_nStepCount; ++i) page.Line(at(i) + L + bs + bd, T, at(i) + L + bs + bd, B);
    }
    page.SolidLines();
  };
  auto label = [&](CCGroupNode* node, int x, int y, int footY) {
    const int textTop = footY < 0 ? y : y + (footY - y - page.FontHeight()) / 2;
    page.Label(node, x, textTop, page.LabelWidth(node));
  };
  // One walk lays the bars out and, when drawing, prints them: the pages
  // counted are the pages printed.
  // A page's values go on when its bars stand, so that no cap covers one.
  std::vector<std::pair<POINT, std::string>> values;
  auto printValues = [&]() {
    for (const auto& value : values) page.Text(value.first.x, value.first.y, value.second);
    values.clear();
  };
  auto walk = [&](bool draw) {
    int count = 1, y = B, onPage = 0;
    for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next) {
      int foot = y, drawn = 0;
      y -= gap;
      for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next) {
        // Every bar's cap rises bd above it: the page must hold it, or the
        // top bar of a page would cap over the frame.
        // A bar taller than a page stands alone on its page, cut at its top.
        if (y - thick - bs - bd < T && onPage > 0) {
          if (draw) {
            if (s.bShowGroupLabels && drawn > 0) label(node, area.left, area.top, -1);
            printValues();
            if (!page.NextPage(middle, pages)) return count;
            frame();
          }
          ++count;
          y = foot = B;
          onPage = 0;
        }
        if (draw) {
          const float value = m_pChart->ItemValue(bar->item);
          CCRect rect;
          rect.left = L + 1;
          rect.right = L + CCChartPage::BarLength(m_pChart->ScaleValue(value), scale);
          rect.bottom = y;
          rect.top = y - thick;
          DrawBar(dc, &rect, bar, bs, bd, TRUE, false);
          if (s.bShowValues) {
            char text[64];
            std::snprintf(text, sizeof text, "%5.1f", value);
            const std::string number = page.NumberText(text);
            const CSize size = page.Extent(number);
            values.push_back({POINT{rect.right + bd, rect.top - bd + std::abs(std::abs(rect.Height()) - size.cy) / 2},
                              number});
          }
        }
        y -= thick;
        ++drawn;
        ++onPage;
      }
      y -= bd + bs;
      if (draw && s.bShowGroupLabels) label(node, area.left, y, foot);
    }
    if (draw) printValues();
    return count;
  };

  if (items > 0) {
    thick = int((len - groups * static_cast<long long>(bs + gap + bd) - (h + style + D)) / items);
    thick = std::min(thick, pageHeight - D);
    if (thick < h) {
      thick = h;
      len = h + style + groups * static_cast<long long>(bs + gap + bd) + D + static_cast<long long>(items) * thick;
      pages = int((len + pageHeight - 1) / pageHeight);
    }
    pages = CCChartPage::FitBars(pages, &thick, &gap, h, [&]() { return walk(false); });
    // As on the screen, a bar's own depth is at most half its thickness;
    // the shallower bars may need fewer pages.
    if (style == 2 && bd > thick / 2) {
      bd = thick / 2;
      bs = (D - bd) / 2;
      pages = walk(false);
    }
  } else {
    // Nothing to lay out: the frame of one page.
    pages = 1;
  }
  frame();
  walk(true);
  page.EndLastPage();
  m_pChart->PrintLabelList(page, CRect(area.left, page.Margins().top, area.right, area.bottom));
}
