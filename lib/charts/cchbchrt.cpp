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

CCHBarChart::CCHBarChart(CCChart* chart) : CCBarChart(chart, false, 0) {}

CCHBarChart::~CCHBarChart() = default;

int CCHBarChart::ViewLength() const {
  // The rows between the scale's wall and the chart area's far edge; the
  // wall's back edge row is the wall's own.
  return std::abs(m_chartArea.Height()) - m_nDepth - (m_pChart->m_settings.nDirection == 1 ? 1 : 0);
}

int CCHBarChart::GetLabelWidth() const {
  ASSERT(m_pGroups != nullptr);
  int widest = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next)
    widest = std::max(widest, m_pChart->LabelWidth(node));
  return widest;
}

namespace {

// Where a scale number width wide stands: centred on its step at centre,
// moved within from .. to where its ends would pass them (numbers near the
// largest float are wider than their share of the scale). False when it is
// wider than the whole room: it is left out, never drawn in part.
bool NumberPlace(int centre, int width, int from, int to, int* x) {
  if (width > to - from) return false;
  *x = std::max(from, std::min(centre - width / 2, to - width));
  return true;
}

}  // namespace

void CCHBarChart::Layout() {
  CCChartAttr& s = m_pChart->m_settings;
  m_nFontHeight = m_pChart->FontHeight();
  SetDepths(s.nKind == ckHBar3D, (std::abs(m_clientRect.Height()) - 2 * m_nFontHeight) / 2);
  // A label column wider than half the chart would leave the box no room:
  // longer labels are cut to it. The widest keeps a gap to the box.
  m_nLabelWidth =
      s.bShowGroupLabels ? std::min(GetLabelWidth() + kLabelGap, std::max(0, m_clientRect.Width() / 2)) : 0;
  const float largest = m_pData ? m_pData->GetMaxValue(s.bLogScale != FALSE) : -1.0f;
  const int textWidth = m_pChart->TextWidth(ValueText(largest).c_str());
  m_nValueWidth = s.bShowValues ? textWidth : 0;
  // A chart narrower than its labels has room for none: a budget of 0, not
  // a negative one read as tens of thousands.
  const int room = m_clientRect.Width() - 2 * s.nBorderStyle - m_nLabelWidth - m_nDepth - m_nValueWidth;
  // Each scale number takes twice its width. A budget by the value label
  // alone crowds numbers wider than it (near the largest float), and one by
  // the largest value written whole leaves out numbers that fit: the scale
  // is chosen, its numbers measured, and chosen again with fewer while
  // they do not fit.
  unsigned budget = room > 0 && textWidth > 0 ? unsigned(WORD(room / (2 * textWidth))) : 0;
  for (;;) {
    ChooseScale(largest, budget, &m_dStepValue, &m_nStepCount);
    int widest = textWidth;
    for (int i = 1; i < m_nStepCount; ++i)
      widest = std::max(widest, m_pChart->TextWidth(ScreenText(m_pChart->ScaleNumber(m_dStepValue * i)).c_str()));
    const unsigned fits = room > 0 && widest > 0 ? unsigned(WORD(room / (2 * widest))) : 0;
    if (budget == 0 || unsigned(m_nStepCount - 1) <= fits) break;
    budget = std::min(fits, budget - 1);
  }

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
  m_fScale = span > 0 ? float(span / (m_nStepCount * m_dStepValue)) : 0.0f;
  m_nStepPixels = ValueOffset(m_dStepValue);
  // Depth moves a point away from the scale's wall: up from a scale below
  // the bars, down from one above them.
  m_box = CCBarBox(true, m_nLabelWidth, m_fScale, m_nDepth, s.nDirection == 1 ? 1 : -1);
  SetSteps();
}

int CCHBarChart::GroupLength() const { return m_nDepth + 2 * m_pChart->m_settings.nGroupGap; }

int CCHBarChart::BoxTop() const {
  // The box reaches across the chart area, the value labels' room too, so
  // that no label stands on its edge.
  return std::max(0, m_chartArea.Width() - 1 - m_nLabelWidth - m_nDepth);
}

int CCHBarChart::Create(CCChart* chart, const CRect& /*rect*/) {
  if (!BuildAtFittingSize(chart, true)) {
    chart->m_settings.nItemSize = 0;
    return 1;
  }
  ShowScrollBar();
  return 0;
}

void CCHBarChart::DrawBars(CDC* dc, int from, int to) {
  const CCChartAttr& s = m_pChart->m_settings;
  const Ink ink(m_pChart, dc);
  // What reaches into the rows from .. to is drawn: a bar's faces and its
  // value stand at most this far outside its own rows.
  const int reach = m_nDepth + m_nFontHeight;
  auto inBand = [&](int top, int bottom) { return dc && bottom + reach >= from && top - reach <= to; };
  const bool down = s.nDirection == 1;
  int pos = down ? 0 : m_nContentLength;
  // The values go on when every bar stands, so that no neighbour's cap or
  // side covers one; every bar is kept, so that a label keeps clear of its
  // neighbours drawn or not.
  std::vector<ValueBar> bars;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next) {
    const int spanStart = pos;
    pos += down ? s.nGroupGap : -s.nGroupGap;
    // In the order they stand away from the scale's wall, which is from
    // the back: each bar's side runs behind the next one's front face.
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next) {
      const float value = m_pChart->ItemValue(bar->item);
      const int length = m_box.Length(m_pChart->ScaleValue(value));
      const int first = down ? pos : pos - s.nItemSize, last = first + s.nItemSize;
      const bool drawn = inBand(first, last);
      if (drawn) m_box.DrawBar(dc, first, last, length, m_nBarShift, m_nBarDepth, bar->colour);
      const CRect face = m_box.FrontFace(first, last, length, m_nBarShift);
      bar->hitRect = face;
      // The value label belongs to the bar.
      bar->hitRect.right += m_nValueWidth + m_nBarDepth;
      pos += down ? s.nItemSize : -s.nItemSize;
      if (s.bShowValues && dc) bars.push_back({{first, last, length}, value, bar->colour, drawn});
    }
    pos += down ? s.nGroupGap + m_nDepth : -(s.nGroupGap + m_nDepth);
    if (s.bShowGroupLabels && inBand(std::min(spanStart, pos), std::max(spanStart, pos))) {
      const int top = std::min(spanStart, pos), height = std::abs(pos - spanStart);
      const int textHeight = m_nFontHeight;
      m_pChart->DrawLabel(dc, node, 0, top + (height - textHeight) / 2,
                          std::min(m_pChart->LabelWidth(node), m_nLabelWidth - kLabelGap));
    }
  }
  if (!bars.empty())
    PutValueLabels(dc, m_box, bars, m_nBarShift, m_nBarDepth,
                   {CRect(m_nLabelWidth, 0, std::abs(m_chartArea.Width()), m_nContentLength), BackgroundLines(), 1,
                    m_nFontHeight, kValueGap},
                   s.clrBack,
                   [this](float value) { return ValueText(value); },
                   [this](const std::string& text) { return CSize(m_pChart->TextWidth(text.c_str()), m_nFontHeight); });
}

void CCHBarChart::DrawScale(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  m_pChart->DrawBorder(dc);
  const bool down = s.nDirection == 1;
  // The window's box: the picture's, moved onto the window.
  const CCBarBox box(true, m_plotRect.left, m_fScale, m_nDepth, m_box.ItemSign());
  const int nearEnd = down ? m_plotRect.top : m_plotRect.bottom;
  Ink ink(m_pChart, dc);
  CPen dotted(PS_DOT, 1, s.clrLine);
  // Each number stands at its value on the wall's front edge, beyond the
  // box: under it, or over it when the scale is labelled above the bars.
  box.DrawScaleWall(dc, ink.Pen(), &dotted, nearEnd, BoxTop(), m_steps.data(), int(m_steps.size()),
                    [&](int i, POINT front) {
                      const std::string text = ScreenText(m_pChart->ScaleNumber(m_dStepValue * (i + 1)));
                      const int tw = m_pChart->TextWidth(text.c_str());
                      int x = 0;
                      if (!NumberPlace(front.x, tw, m_clientRect.left + s.nBorderStyle,
                                       m_clientRect.right - s.nBorderStyle, &x))
                        return;
                      dc->TextOut(x, down ? front.y - m_nFontHeight : front.y + 1, text.c_str(), int(text.size()));
                    });
  // The base's front edge on to the wall's front edge.
  box.DrawBase(dc, ink.Pen(), nearEnd, nearEnd + box.ItemSign() * m_nDepth, false);
}

void CCHBarChart::Blit(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  const int h = std::abs(m_chartArea.Height()), W = m_chartArea.Width();
  const int scroll = m_pChart->m_nScrollPos;
  const bool down = s.nDirection == 1;
  // The rows of the content the view shows, and so of the band.
  int top = down ? scroll : GetMaxScroll() - scroll;
  if (s.pBackImage && !down) top = m_nContentLength - std::abs(m_plotRect.Height()) - scroll + m_nDepth;
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return;
  CBitmap* old = nullptr;
  const int start = SelectBand(dc, &memory, &old, top, top + h);
  if (start < 0) return;
  const int bandTop = top - start;
  if (!s.pBackImage) {
    if (down)
      dc->BitBlt(m_chartArea.left, m_chartArea.top + m_nDepth + 1, W, ViewLength(), &memory, 0, bandTop, SRCCOPY);
    else
      dc->BitBlt(m_chartArea.left, m_chartArea.top, W, ViewLength(), &memory, 0, bandTop, SRCCOPY);
  } else {
    CRect dest = m_chartArea;
    if (down) dest.top += m_nDepth + 1;
    m_pChart->DrawTransparent(dc, dest, &memory, CRect(0, bandTop, W, bandTop + h), m_nDepth);
  }
  memory.SelectObject(old);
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
  return HintAt(POINT{x, y}, text);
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
  // Sizes as the screen shows them, k printer pixels to a screen pixel.
  const int k = m_nScreenWidth > 0 ? std::max(1, m_nPrintWidth / m_nScreenWidth) : 1;
  // The group labels' column: the widest label and the screen's gap to the
  // box, at most half the page; a label is cut to the column less the gap.
  const int labelGap = k * kLabelGap;
  const int labelWidth =
      s.bShowGroupLabels ? std::min(GetPrintLabelWidth(page) - 2 + labelGap, area.Width() / 2) : 0;
  const int labelRoom = std::max(0, labelWidth - labelGap);
  // The page number stands on the last line; the scale's numbers on the
  // line next to its wall, at the foot or, when the screen labels the
  // scale above the bars, at the top.
  const bool down = s.nDirection == 1;
  area.bottom -= h;
  page.SetNumberLine(area.bottom);
  const int L = area.left + labelWidth, R = area.right;
  const int T = down ? area.top + h : area.top, B = down ? area.bottom : area.bottom - h;
  int thick = std::max(h, k * s.nItemSize + 1), gap = k * std::max(0, s.nGroupGap);
  // No deeper than a quarter of the page either way, so that a page still
  // has room for its bars.
  int D = 0, bd = 0, bs = 0;
  PrintedDepths(k, std::min(std::max(0, (R - L) / 4), std::max(0, (B - T) / 4)), thick, &D, &bd, &bs);
  int valueWidth = 0;
  if (s.bShowValues && m_pData) {
    const std::string text = CCChartSuperData::FormatValue(m_pData->GetMaxValue(false));
    valueWidth = page.Extent(page.NumberText(text.c_str())).cx + kValueGap;
  }
  // One scale for the printed grid, numbers and bars, as on the screen,
  // leaving the value labels their room inside the box.
  const int span = R - L - D - valueWidth;
  const float scale = span > 0 ? float(span / std::max(1.0, m_nStepCount * m_dStepValue)) : 0.0f;
  const int sign = down ? 1 : -1;
  const CCBarBox box(true, L, scale, D, sign);
  int pages = 1;
  const int boxTop = std::max(0, R - L - D);
  // The box on every page: its scale's wall at the near end, its far end
  // where depth D reaches the page's other edge.
  const int nearEnd = down ? T : B, farEnd = down ? B - D : T + D;
  std::vector<int> steps;
  for (int i = 0; i < m_nStepCount; ++i) steps.push_back(box.Offset(i * m_dStepValue));
  // Without the grid the scale prints no numbers and no slanted lines.
  const int gridLines = s.bShowGrid ? int(steps.size()) : 0;
  auto frame = [&]() {
    box.DrawWhole(dc, page.SolidPen(), page.DottedPen(), nearEnd, farEnd, boxTop, steps.data(), gridLines,
                      [&](int i, POINT front) {
                        const std::string number = page.NumberText(m_pChart->ScaleNumber(m_dStepValue * i).c_str());
                        // Held between the page's margins (left and right
                        // are the margins' widths, not places on the page).
                        int x = 0;
                        if (NumberPlace(front.x, page.Extent(number).cx, area.left, area.right, &x))
                          page.Text(x, down ? front.y - h : front.y + 1, number);
                      });
  };
  auto label = [&](CCGroupNode* node, int y, int foot) {
    page.Label(node, area.left, std::min(y, foot) + (std::abs(foot - y) - h) / 2,
               std::min(page.LabelWidth(node), labelRoom));
  };
  // One walk lays the bars out and, when drawing, prints them: the pages
  // counted are the pages printed. A page's values go on when its bars
  // stand, so that no face covers one.
  std::vector<ValueBar> values;
  auto printValues = [&]() {
    PrintValueLabels(page, box, values, bs, bd,
                     {CRect(L, T, R, B), box.WholeLines(nearEnd, farEnd, boxTop, steps.data(), gridLines), k, h,
                      kValueGap});
    values.clear();
  };
  auto walk = [&](bool draw) {
    int count = 1, y = nearEnd, onPage = 0;
    for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next) {
      int foot = y, drawn = 0;
      y += sign * gap;
      // From the wall out, which is from the back: each bar's side runs
      // behind the next one's front face.
      for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next) {
        // A bar stays inside the box, its faces too; one taller than a page
        // stands alone on its page.
        const int end = y + sign * thick;
        if ((down ? end > farEnd : end < farEnd) && onPage > 0) {
          if (draw) {
            // The label of a group cut here, at the page's far corner.
            if (s.bShowGroupLabels && drawn > 0) page.Label(node, area.left, down ? B - h : area.top, labelRoom);
            printValues();
            if (!page.NextPage(middle, pages)) return count;
            frame();
          }
          ++count;
          foot = nearEnd;
          y = nearEnd + sign * gap;
          onPage = 0;
        }
        if (draw) {
          const float value = m_pChart->ItemValue(bar->item);
          const int length = box.Length(m_pChart->ScaleValue(value));
          const int first = std::min(y, y + sign * thick), last = std::max(y, y + sign * thick);
          box.DrawBar(dc, first, last, length, bs, bd, bar->colour);
          if (s.bShowValues) values.push_back({{first, last, length}, value, bar->colour, true});
        }
        y += sign * thick;
        ++drawn;
        ++onPage;
      }
      y += sign * (bd + bs);
      if (draw && s.bShowGroupLabels) label(node, y, foot);
    }
    if (draw) printValues();
    return count;
  };

  // Bars no thinner than a line of text.
  pages = FitPrintedBars(length, page.DpiY(), std::max(1, std::abs(farEnd - nearEnd)), h, &thick, &gap, D, &bd, &bs,
                         [&]() { return walk(false); });
  frame();
  walk(true);
  page.EndLastPage();
  m_pChart->PrintLabelList(page, CRect(area.left, page.Margins().top, area.right, area.bottom));
}
