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

CCVBarChart::CCVBarChart(CCChart* chart) : CCBarChart(chart, true, 1) {}

CCVBarChart::~CCVBarChart() = default;

bool CCVBarChart::RightToLeft() const { return m_pChart->m_settings.nDirection != 0; }

void CCVBarChart::Layout() {
  CCChartAttr& s = m_pChart->m_settings;
  m_nFontHeight = m_pChart->FontHeight();
  SetDepths(s.nKind == ckVBar3D, (m_clientRect.Height() - 2 * m_nFontHeight) / 2);
  const int labelRows = (s.bShowGroupLabels ? m_nFontHeight : 0) + (s.bShowValues ? m_nFontHeight : 0);
  // A chart lower than its labels has room for no scale number: a budget of
  // 0, not a negative one read as tens of thousands.
  const int room = m_clientRect.Height() - 2 * s.nBorderStyle - labelRows - m_nDepth;
  const unsigned budget = room > 0 && m_nFontHeight > 0 ? unsigned(WORD(room / m_nFontHeight)) : 0;
  const float largest = m_pData ? m_pData->GetMaxValue(s.bLogScale != FALSE) : -1.0f;
  ChooseScale(largest, budget, &m_dStepValue, &m_nStepCount);

  m_nLabelWidth = m_pChart->TextWidth(ScreenText(m_pChart->ScaleNumber(m_nStepCount * m_dStepValue)).c_str());

  // The scale column holds the widest number, the gap to the strip and the
  // strip's depth inside the border: a number never starts on the frame.
  const int border = s.nBorderStyle;
  if (!RightToLeft()) {
    m_chartArea.left = m_clientRect.left + border + m_nLabelWidth + kScaleGap + m_nDepth + m_nStyle;
    m_chartArea.right = m_clientRect.right - border;
  } else {
    m_chartArea.left = m_clientRect.left + border;
    m_chartArea.right = m_clientRect.right - (border + m_nLabelWidth + kScaleGap + m_nDepth + m_nStyle);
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
    m_nMinItemSize = std::max(m_nMinItemSize, m_pChart->TextWidth(ValueText(largestValue).c_str()) + 2);
  }
  // A plot narrower than two such bars (values near the largest float)
  // still makes its chart: the bars keep the size asked for and the labels
  // that do not fit are left out whole, never the chart.
  if (m_nMinItemSize > m_plotRect.Width() / 2) m_nMinItemSize = 1;
  s.nItemSize = std::min(std::max(m_nMinItemSize, s.nItemSize), m_plotRect.Width() / 2);
  if (!s.bFixedGap) s.nGroupGap = s.nItemSize / 3;
  // Grid, numbers and bar tops all measure with this one scale, never with
  // a step cut to whole pixels, which drifts a pixel a step.
  const int span = m_plotRect.Height() - m_nDepth;
  m_fScale = span > 0 ? float(span / (m_nStepCount * m_dStepValue)) : 0.0f;
  m_nStepPixels = ValueOffset(m_dStepValue);
  // Depth moves a point up and away from the scale's wall: to the right
  // from a scale at the left, to the left from one at the right.
  m_box = CCBarBox(false, Floor(), m_fScale, m_nDepth, RightToLeft() ? -1 : 1, BoxTop());
  SetSteps();
}

int CCVBarChart::GroupLength() const { return m_pChart->m_settings.nGroupGap + m_nDepth + m_nBarShift; }

int CCVBarChart::BoxTop() const { return std::max(0, m_plotRect.Height() - m_nDepth); }

int CCVBarChart::Floor() const { return m_plotRect.bottom; }

int CCVBarChart::Create(CCChart* chart, const CRect& /*rect*/) {
  if (!BuildAtFittingSize(chart, false)) return -1;
  if (chart->m_nCurrentItem != 0) SeekItem();
  ShowScrollBar();
  return 0;
}

void CCVBarChart::DrawBars(CDC* dc, int from, int to) {
  const CCChartAttr& s = m_pChart->m_settings;
  const Ink ink(m_pChart, dc);
  // What reaches into the columns from .. to is drawn: a bar's faces and
  // its value stand at most this far outside its own columns.
  const int reach = m_nDepth + m_nFontHeight;
  auto inBand = [&](int left, int right) { return dc && right + reach >= from && left - reach <= to; };
  const int sign = m_box.ItemSign();
  int pos = sign > 0 ? 0 : m_nContentLength;
  const int a = m_nBarShift, b = m_nBarDepth;
  // The values go on last, over the caps; every bar is kept, so that a
  // label keeps clear of its neighbours drawn or not.
  std::vector<ValueBar> bars;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next) {
    pos += sign * s.nGroupGap;
    const int spanStart = pos;
    // In the order they stand away from the scale's wall, which is from
    // the back: each bar's side runs behind the next one's front face.
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next) {
      const float value = m_pChart->ItemValue(bar->item);
      const int length = m_box.Length(m_pChart->ScaleValue(value));
      const int first = sign > 0 ? pos : pos - s.nItemSize, last = first + s.nItemSize;
      const bool drawn = inBand(first, last);
      if (drawn) m_box.DrawBar(dc, first, last, length, a, b, bar->colour);
      if (s.bShowValues && dc) bars.push_back({{first, last, length}, value, bar->colour, drawn});
      CRect hit = m_box.FrontFace(first, last, length, a);
      hit.top -= b;
      if (s.bShowValues) hit.top -= m_nFontHeight;
      bar->hitRect = hit;
      pos += sign * s.nItemSize;
    }
    // Room for the last bar's faces.
    pos += sign * m_nDepth;
    if (s.bShowGroupLabels && inBand(std::min(spanStart, pos), std::max(spanStart, pos))) {
      const int left = std::min(spanStart, pos), width = std::abs(pos - spanStart);
      m_pChart->DrawLabel(dc, node, left, m_plotRect.bottom + 1, width);
    }
  }
  if (!bars.empty())
    PutValueLabels(dc, m_box, bars, a, b,
                   {CRect(0, 0, m_nContentLength, Floor()), BackgroundLines(), 1, m_nFontHeight, 0}, s.clrBack,
                   [this](float value) { return ValueText(value); },
                   [this](const std::string& text) { return CSize(m_pChart->TextWidth(text.c_str()), m_nFontHeight); });
}

void CCVBarChart::DrawScale(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  m_pChart->DrawBorder(dc);
  const int D = m_nDepth;
  // The window's box: the picture's, moved onto the window. The wall's back
  // edge stands at the chart area's edge, where the picture's back wall
  // begins.
  const CCBarBox box(false, m_chartArea.top + Floor(), m_fScale, D, m_box.ItemSign());
  const int nearEnd = !RightToLeft() ? m_chartArea.left - D : m_chartArea.right + D;
  Ink ink(m_pChart, dc);
  CPen& pen = *ink.Pen();
  CPen dotted(PS_DOT, 1, s.clrLine);
  // Each number stands at its value beside the wall's front edge, outside
  // the box, with a short tick out to it.
  box.DrawScaleWall(dc, &pen, &dotted, nearEnd, BoxTop(), m_steps.data(), int(m_steps.size()),
                    [&](int i, POINT front) {
                      dc->SelectObject(&pen);
                      const int outward = RightToLeft() ? 2 : -2;
                      dc->MoveTo(front.x + outward, front.y);
                      dc->LineTo(front.x, front.y);
                      const std::string text = ScreenText(m_pChart->ScaleNumber(m_dStepValue * (i + 1)));
                      const int tw = m_pChart->TextWidth(text.c_str()), y = front.y - m_nFontHeight / 2;
                      const int x = RightToLeft() ? front.x + kScaleGap : front.x - kScaleGap - tw;
                      dc->TextOut(x, y, text.c_str(), int(text.size()));
                    });
  // The floor's front edge on to the wall's front edge.
  box.DrawBase(dc, &pen, nearEnd, nearEnd + box.ItemSign() * D, false);
}

void CCVBarChart::Blit(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  const int W = m_chartArea.Width(), H = m_chartArea.Height();
  const int scroll = m_pChart->m_nScrollPos;
  const int first = !RightToLeft() ? scroll : GetMaxScroll() - scroll;
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return;
  CBitmap* old = nullptr;
  const int start = SelectBand(dc, &memory, &old, first, first + W);
  if (start < 0) return;
  const int sourceX = first - start;
  if (!s.pBackImage)
    dc->BitBlt(m_chartArea.left, m_chartArea.top, W, H, &memory, sourceX, 0, SRCCOPY);
  else
    m_pChart->DrawTransparent(dc, m_chartArea, &memory, CRect(sourceX, 0, sourceX + W, H), 0);
  memory.SelectObject(old);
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
  return HintAt(POINT{x, y}, text);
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
  const int scaleWidth = page.Extent(page.NumberText(m_pChart->ScaleNumber(m_nStepCount * m_dStepValue).c_str())).cx;
  // The group labels' line under the floor.
  const int floor = area.bottom - h - 1, T = area.top;
  // Sizes as the screen shows them, k printer pixels to a screen pixel.
  const int k = m_nScreenWidth > 0 ? std::max(1, m_nPrintWidth / m_nScreenWidth) : 1;
  int thick = std::max(1, k * s.nItemSize), gap = k * std::max(0, s.nGroupGap);
  // As on the screen, a bar is as wide as the widest value that stands
  // over it.
  if (s.bShowValues && m_pData) {
    const std::string text = CCChartSuperData::FormatValue(m_pData->GetMaxValue(false));
    thick = std::max(thick, int(page.Extent(page.NumberText(text.c_str())).cx) + 2);
  }
  // No deeper than a quarter of the page either way, so that a page still
  // has room for its bars.
  int D = 0, bd = 0, bs = 0;
  PrintedDepths(k, std::min(std::max(0, area.Width() / 4), std::max(0, (floor - T) / 4)), thick, &D, &bd, &bs);
  const int boxTop = std::max(0, floor - T - D);
  // One scale for the printed grid, numbers and bars, as on the screen.
  const float scale = boxTop > 0 ? float(boxTop / std::max(1.0, m_nStepCount * m_dStepValue)) : 0.0f;
  // As on the screen: the scale at the left and the bars to its right, or
  // right to left from a scale at the right.
  const int sign = RightToLeft() ? -1 : 1;
  const CCBarBox box(false, floor, scale, D, sign, boxTop);
  const int nearEnd = sign > 0 ? area.left + scaleWidth + 2 * kScaleGap : area.right - scaleWidth - 2 * kScaleGap;
  const int farEnd = sign > 0 ? area.right - D : area.left + D;
  int pages = 1;
  std::vector<int> steps;
  for (int i = 0; i < m_nStepCount; ++i) steps.push_back(box.Offset(i * m_dStepValue));
  // The box on every page, with the scale's numbers beside its wall.
  const int gridLines = s.bShowGrid ? int(steps.size()) : 0;
  auto frame = [&]() {
    box.DrawWhole(dc, page.SolidPen(), page.DottedPen(), nearEnd, farEnd, boxTop, steps.data(), gridLines,
                      [&](int i, POINT front) {
                        const std::string number = page.NumberText(m_pChart->ScaleNumber(m_dStepValue * i).c_str());
                        const CSize size = page.Extent(number);
                        const int x = sign > 0 ? front.x - kScaleGap - size.cx : front.x + kScaleGap;
                        page.Text(x, front.y - size.cy / 2, number);
                      });
  };
  auto label = [&](CCGroupNode* node, int from, int to) {
    page.Label(node, std::min(from, to), floor + 1, std::abs(to - from));
  };
  // One walk lays the bars out and, when drawing, prints them: the pages
  // counted are the pages printed. A page's values go on when its bars
  // stand, so that no face covers one.
  std::vector<ValueBar> values;
  auto printValues = [&]() {
    PrintValueLabels(page, box, values, bs, bd,
                     {CRect(area.left, T - h, area.right, floor),
                      box.WholeLines(nearEnd, farEnd, boxTop, steps.data(), gridLines), k, h, 0});
    values.clear();
  };
  auto walk = [&](bool draw) {
    int count = 1, x = nearEnd, onPage = 0;
    for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next) {
      x += sign * gap;
      int spanStart = x;
      // From the wall out, which is from the back: each bar's side runs
      // behind the next one's front face.
      for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next) {
        // A bar stays inside the box, its faces too; one wider than a page
        // stands alone on its page.
        const int end = x + sign * thick;
        if ((sign > 0 ? end > farEnd : end < farEnd) && onPage > 0) {
          if (draw) {
            if (s.bShowGroupLabels && x != spanStart) label(node, spanStart, farEnd + sign * D);
            printValues();
            if (!page.NextPage(middle, pages)) return count;
            frame();
          }
          ++count;
          x = spanStart = nearEnd + sign * gap;
          onPage = 0;
        }
        if (draw) {
          const float value = m_pChart->ItemValue(bar->item);
          const int length = box.Length(m_pChart->ScaleValue(value));
          const int first = std::min(x, x + sign * thick), last = std::max(x, x + sign * thick);
          box.DrawBar(dc, first, last, length, bs, bd, bar->colour);
          if (s.bShowValues) values.push_back({{first, last, length}, value, bar->colour, true});
        }
        x += sign * thick;
        ++onPage;
      }
      // Room for the last bar's faces, as the fitting counts it.
      x += sign * (bs + bd);
      if (draw && s.bShowGroupLabels) label(node, spanStart, x);
    }
    if (draw) printValues();
    return count;
  };

  // Bars down to a pixel wide.
  pages = FitPrintedBars(length, page.DpiX(), std::max(1, std::abs(farEnd - nearEnd)), 1, &thick, &gap, D, &bd, &bs,
                         [&]() { return walk(false); });
  frame();
  walk(true);
  page.EndLastPage();
  m_pChart->PrintLabelList(page, CRect(area.left, page.Margins().top, area.right, floor));
}
