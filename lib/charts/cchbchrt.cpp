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

int CCHBarChart::GetMaxScroll() const { return m_nContentLength - ViewLength(); }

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
  // A label column wider than half the chart would leave the box no room:
  // longer labels are cut to it. The widest keeps a gap to the box.
  m_nLabelWidth =
      s.bShowGroupLabels ? std::min(GetLabelWidth() + kLabelGap, std::max(0, m_clientRect.Width() / 2)) : 0;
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
  // Depth moves a point away from the scale's wall: up from a scale below
  // the bars, down from one above them.
  m_box = CCBarBox(true, m_nLabelWidth, m_fScale, m_nDepth, s.nDirection == 1 ? 1 : -1);
  m_steps.clear();
  for (int i = 1; i < m_nStepCount; ++i) m_steps.push_back(ValueOffset(double(i) * m_nStepValue));
}

int CCHBarChart::BoxTop() const {
  // The box reaches across the chart area, the value labels' room too, so
  // that no label stands on its edge.
  return std::max(0, m_chartArea.Width() - 1 - m_nLabelWidth - m_nDepth);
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
  // Bars that fit show their whole box, its far end too, without a scroll.
  m_nContentLength = std::max(m_nContentLength, ViewLength());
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
  const int D = m_nDepth, H = m_nContentLength, W = m_chartArea.Width();
  dc->FillSolidRect(0, 0, std::abs(W), H, s.clrBack);
  CPen pen(PS_SOLID, 1, s.clrLine), dotted(PS_DOT, 1, s.clrLine);
  // The box's far end stands at the picture's far end, the first group's
  // end is open toward the scale's wall, which the window draws.
  const int sign = m_box.ItemSign();
  const int farEnd = sign < 0 ? D : H - 1 - D, nearEnd = farEnd - sign * (H + D);
  const int count = s.bShowGrid ? int(m_steps.size()) : 0;
  m_box.DrawBackWall(dc, &pen, &dotted, farEnd, nearEnd, BoxTop(), m_steps.data(), count);
  m_box.DrawEnd(dc, &pen, farEnd, BoxTop());
  m_box.DrawBase(dc, &pen, farEnd, nearEnd, false);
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
      if (s.bShowValues && drawn) {
        const int y = face.top + std::abs(m_nFontHeight - std::abs(face.Height())) / 2;
        labels.push_back({face.right + m_nBarDepth + kValueGap, y, value});
      }
    }
    pos += down ? s.nGroupGap + m_nDepth : -(s.nGroupGap + m_nDepth);
    if (s.bShowGroupLabels && inBand(std::min(spanStart, pos), std::max(spanStart, pos))) {
      const int top = std::min(spanStart, pos), height = std::abs(pos - spanStart);
      const int textHeight = m_nFontHeight;
      m_pChart->DrawLabel(dc, node, 0, top + (height - textHeight) / 2,
                          std::min(m_pChart->LabelWidth(node), m_nLabelWidth - kLabelGap));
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
  const bool down = s.nDirection == 1;
  // The window's box: the picture's, moved onto the window.
  const CCBarBox box(true, m_plotRect.left, m_fScale, m_nDepth, m_box.ItemSign());
  const int nearEnd = down ? m_plotRect.top : m_plotRect.bottom;
  CPen pen(PS_SOLID, 1, s.clrLine), dotted(PS_DOT, 1, s.clrLine);
  CCFontInfo font;
  if (g_pFontManager) g_pFontManager->AllocateFont(s.nFontNumber, &font, false, s.nLanguage);
  CFont* oldFont = font.pFont ? dc->SelectObject(font.pFont) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.clrText);
  // Each number stands at its value on the wall's front edge, beyond the
  // box: under it, or over it when the scale is labelled above the bars.
  box.DrawScaleWall(dc, &pen, &dotted, nearEnd, BoxTop(), m_steps.data(), int(m_steps.size()),
                    [&](int i, POINT front) {
                      char text[64], prepared[128];
                      std::snprintf(text, sizeof text, "%s", m_pChart->ScaleNumber(m_nStepValue * (i + 1)).c_str());
                      m_pChart->PrepareText(text, prepared, sizeof prepared, 0);
                      const int tw = m_pChart->TextWidth(prepared);
                      dc->TextOut(front.x - tw / 2, down ? front.y - m_nFontHeight : front.y + 1, prepared,
                                  int(std::strlen(prepared)));
                    });
  // The base's front edge on to the wall's front edge.
  box.DrawBase(dc, &pen, nearEnd, nearEnd + box.ItemSign() * m_nDepth, false);
  if (oldFont) dc->SelectObject(oldFont);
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
  int old = oldLength - ViewLength();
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
  const int labelWidth = s.bShowGroupLabels ? std::min(GetPrintLabelWidth(page), area.Width() / 2) : 0;
  // The page number stands on the last line; the scale's numbers on the
  // line next to its wall, at the foot or, when the screen labels the
  // scale above the bars, at the top.
  const bool down = s.nDirection == 1;
  area.bottom -= h;
  page.SetNumberLine(area.bottom);
  const int L = area.left + labelWidth, R = area.right;
  const int T = down ? area.top + h : area.top, B = down ? area.bottom : area.bottom - h;
  // Sizes as the screen shows them, k printer pixels to a screen pixel.
  const int k = m_nScreenWidth > 0 ? std::max(1, m_nPrintWidth / m_nScreenWidth) : 1;
  int thick = std::max(h, k * s.nItemSize + 1), gap = k * std::max(0, s.nGroupGap);
  int D = 0, bd = 0, bs = 0;
  if (s.nKind == ckHBar3D) {
    // No deeper than a quarter of the page either way, so that a page
    // still has room for its bars.
    D = std::min({k * m_nDepth, std::max(0, (R - L) / 4), std::max(0, (B - T) / 4)});
    bd = std::min(int(std::ceil(s.nBarDepthPercent * D / 100.0f)), thick / 2);
    bs = (D - bd) / 2;
  }
  int valueWidth = 0;
  if (s.bShowValues && m_pData) {
    char text[64];
    std::snprintf(text, sizeof text, "%5.1f", m_pData->GetMaxValue(false));
    valueWidth = page.Extent(page.NumberText(text)).cx + kValueGap;
  }
  // One scale for the printed grid, numbers and bars, as on the screen,
  // leaving the value labels their room inside the box.
  const int span = R - L - D - valueWidth;
  const float scale = span > 0 ? float(span) / float(std::max(1, m_nStepCount * m_nStepValue)) : 0.0f;
  const int sign = down ? 1 : -1;
  const CCBarBox box(true, L, scale, D, sign);
  int pages = 1;
  const int boxTop = std::max(0, R - L - D);
  // The box on every page: its scale's wall at the near end, its far end
  // where depth D reaches the page's other edge.
  const int nearEnd = down ? T : B, farEnd = down ? B - D : T + D;
  std::vector<int> steps;
  for (int i = 0; i < m_nStepCount; ++i) steps.push_back(box.Offset(double(i) * m_nStepValue));
  auto frame = [&]() {
    const int count = s.bShowGrid ? int(steps.size()) : 0;
    // Without the grid the scale prints no numbers and no slanted lines.
    box.DrawWhole(dc, page.SolidPen(), page.DottedPen(), nearEnd, farEnd, boxTop, steps.data(), count,
                      [&](int i, POINT front) {
                        const std::string number = page.NumberText(m_pChart->ScaleNumber(m_nStepValue * i).c_str());
                        page.Text(front.x - page.Extent(number).cx / 2, down ? front.y - h : front.y + 1, number);
                      });
  };
  auto label = [&](CCGroupNode* node, int y, int foot) {
    page.Label(node, area.left, std::min(y, foot) + (std::abs(foot - y) - h) / 2,
               std::min(page.LabelWidth(node), labelWidth));
  };
  // One walk lays the bars out and, when drawing, prints them: the pages
  // counted are the pages printed. A page's values go on when its bars
  // stand, so that no face covers one.
  std::vector<std::pair<POINT, std::string>> values;
  auto printValues = [&]() {
    for (const auto& value : values) page.Text(value.first.x, value.first.y, value.second);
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
            if (s.bShowGroupLabels && drawn > 0) page.Label(node, area.left, down ? B - h : area.top, labelWidth);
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
          if (s.bShowValues) {
            char text[64];
            std::snprintf(text, sizeof text, "%5.1f", value);
            const std::string number = page.NumberText(text);
            const CSize size = page.Extent(number);
            const CRect face = box.FrontFace(first, last, length, bs);
            values.push_back({POINT{face.right + bd + kValueGap, face.top + (face.Height() - size.cy) / 2}, number});
          }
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

  int items = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next)
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next) ++items;
  if (items > 0) {
    // The bars keep their thickness; only a printed length shorter than
    // they need narrows them, down to a line of text.
    const int room = std::max(1, std::abs(farEnd - nearEnd));
    const long long len = static_cast<long long>(page.DpiY() * length * 10 / 25.4);
    pages = int(std::max<long long>(1, (len + room - 1) / room));
    pages = CCChartPage::FitBars(pages, &thick, &gap, h, [&]() { return walk(false); });
    // As on the screen, a bar's own depth is at most half its thickness.
    if (bd > thick / 2) {
      bd = thick / 2;
      bs = (D - bd) / 2;
      pages = walk(false);
    }
  }
  frame();
  walk(true);
  page.EndLastPage();
  m_pChart->PrintLabelList(page, CRect(area.left, page.Margins().top, area.right, area.bottom));
}
