#include "lib/charts/ccbarcht.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numeric>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchsdat.h"
#include "lib/charts/ccchtpag.h"
#include "lib/charts/ccgroup.h"
#include "lib/charts/cctxtink.h"
#include "lib/controls/ccimage.h"
#include "platform/portable/diag.h"

CCBarChart::CCBarChart(CCChart* chart, bool itemsAlongX, int textMode)
    : m_pChart(chart), m_bItemsAlongX(itemsAlongX), m_nTextMode(textMode) {}

CCBarChart::~CCBarChart() = default;

void CCBarChart::ChooseScale(double largest, unsigned budget, double* stepValue, int* stepCount) {
  // A largest value below 0 (every value at or below -1) has nothing to
  // scale: one step of 1. In double, as far as the largest float: an int
  // of it overflowed and left the scale one step of 1, the bars beyond it.
  const double n = largest > 0 ? std::ceil(largest) : 0.0;
  // At least one number on a scale that has a value.
  if (budget < 1) budget = 1;
  double step = 1;
  if (n > 0) {
    bool found = false;
    // Each power of ten read whole from its digits: one multiplied up by
    // tens gathers rounding, and a step of 1e38 came out a hair off.
    for (int exponent = 0; !found && exponent <= 308; ++exponent) {
      char digits[8];
      std::snprintf(digits, sizeof digits, "1e%d", exponent);
      const double p = std::strtod(digits, nullptr);
      for (double candidate : {p, 2 * p, 5 * p}) {
        if (std::floor(n / candidate) <= budget) {
          step = candidate;
          found = true;
          break;
        }
      }
    }
  }
  *stepValue = step;
  *stepCount = int(std::floor(n / step)) + 1;
}

int CCBarChart::ValueOffset(double scaled) const { return CCChart::ScaleOffset(scaled, m_fScale); }

int CCBarChart::ItemExtent(const CRect& rect) const {
  return std::abs(m_bItemsAlongX ? rect.Width() : rect.Height());
}

void CCBarChart::SetDepths(bool withDepth, int f) {
  const CCChartAttr& s = m_pChart->m_settings;
  if (withDepth) {
    m_nStyle = 2;
    m_nDepth = int(std::ceil(s.nDepthPercent / 100.0f * f));
    m_nBarDepth = int(std::ceil(s.nBarDepthPercent * m_nDepth / 100.0f));
    m_nBarShift = (m_nDepth - m_nBarDepth) / 2;
  } else {
    m_nStyle = 1;
    m_nDepth = m_nBarDepth = m_nBarShift = 0;
  }
}

void CCBarChart::SetSteps() {
  m_steps.clear();
  for (int i = 1; i < m_nStepCount; ++i) m_steps.push_back(ValueOffset(i * m_dStepValue));
}

bool CCBarChart::BuildAtFittingSize(CCChart* chart, bool narrowerThanLeast) {
  m_pChart = chart;
  m_pData = chart->GetData();
  m_pGroups = chart->GetGroupList();
  chart->GetClientRect(&m_clientRect);
  CCChartAttr& s = chart->m_settings;
  CDC* dc = chart->GetDC();
  // The layout clamps the bar size up to its least, so it runs once: the
  // smaller sizes tried after a failed picture must stay smaller.
  Layout();
  const int least = narrowerThanLeast ? 1 : std::max(1, m_nMinItemSize);
  bool built = false;
  while (!built && s.nItemSize >= least) {
    built = BuildBitmap(dc) != FALSE;
    if (!built) {
      --s.nItemSize;
      if (!s.bFixedGap) s.nGroupGap = s.nItemSize / 3;
    }
  }
  chart->ReleaseDC(dc);
  return built;
}

void CCBarChart::ShowScrollBar() {
  m_pChart->SetScrollBarRange(m_bItemsAlongX, GetMaxScroll(), TRUE);
  m_pChart->SetScrollBarSteps(m_bItemsAlongX, 0, 0);
  m_pChart->SetScrollBarPos(m_bItemsAlongX, m_pChart->m_nScrollPos);
}

BOOL CCBarChart::BuildBitmap(CDC* dc) {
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
  // Bars that fit show their whole box, its far end too, without a scroll.
  m_nContentLength = std::max(groups * GroupLength() + items * s.nItemSize, ViewLength());
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) {
    ASSERT(!"bar chart: no memory device context");
    return FALSE;
  }
  m_nScreenWidth = int(memory.GetDeviceCaps(LOGPIXELSX) * memory.GetDeviceCaps(HORZSIZE) / 25.4);
  // The picture is a band of the content, drawn when a view needs it.
  const int across = std::abs(m_bItemsAlongX ? m_chartArea.Height() : m_chartArea.Width());
  if (!m_band.Create(dc, m_nContentLength, ItemExtent(m_chartArea), across, m_bItemsAlongX)) return FALSE;
  // Every bar's hit rectangle, for hints and seeking, drawn or not.
  DrawBars(nullptr, 0, 0);
  return TRUE;
}

bool CCBarChart::EnsureBand(CDC* dc, int first, int last) {
  return m_band.Ensure(dc, first, last, [this](CDC* memory, int from, int to) {
    DrawBackground(memory);
    DrawBars(memory, from, to);
  });
}

int CCBarChart::SelectBand(CDC* dc, CDC* memory, CBitmap** old, int first, int last) {
  if (!EnsureBand(dc, first, last)) return -1;
  *old = memory->SelectObject(m_band.Bitmap());
  return m_band.Start();
}

void CCBarChart::DrawBackground(CDC* dc) {
  const CCChartAttr& s = m_pChart->m_settings;
  const int N = m_nContentLength;
  const int across = std::abs(m_bItemsAlongX ? m_chartArea.Height() : m_chartArea.Width());
  if (m_bItemsAlongX)
    dc->FillSolidRect(0, 0, N, across, s.clrBack);
  else
    dc->FillSolidRect(0, 0, across, N, s.clrBack);
  CPen pen(PS_SOLID, 1, s.clrLine), dotted(PS_DOT, 1, s.clrLine);
  CCBarBox::DrawLines(dc, &pen, &dotted, BackgroundLines());
}

std::vector<CCBarBox::Line> CCBarChart::BackgroundLines() const {
  const CCChartAttr& s = m_pChart->m_settings;
  const int D = m_nDepth, N = m_nContentLength;
  // The box's far end stands at the picture's far end, the first group's
  // end is open toward the scale's wall, which the window draws.
  const int sign = m_box.ItemSign();
  const int farEnd = sign > 0 ? N - 1 - D : D, nearEnd = farEnd - sign * (N + D);
  const int count = s.bShowGrid ? int(m_steps.size()) : 0;
  return m_box.BackLines(nearEnd, farEnd, BoxTop(), m_steps.data(), count);
}

void CCBarChart::Paint() {
  const CCChartAttr& s = m_pChart->m_settings;
  CDC* dc = m_pChart->GetDC();
  if (!dc) return;
  if (s.pBackImage)
    s.pBackImage->Draw(dc->GetSafeHdc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  else
    dc->FillSolidRect(&m_clientRect, s.clrBack);
  if (!ScaleOverPicture()) DrawScale(dc);
  Blit(dc);
  if (ScaleOverPicture()) DrawScale(dc);
  m_pChart->ReleaseDC(dc);
}

void CCBarChart::SetScrollRange() { m_pChart->SetScrollBarRange(m_bItemsAlongX, std::max(GetMaxScroll(), 0), FALSE); }

bool CCBarChart::ScrollBy(int delta) {
  int& scroll = m_pChart->m_nScrollPos;
  scroll = std::max(0, std::min(scroll + delta, GetMaxScroll()));
  CDC* dc = m_pChart->GetDC();
  if (dc) {
    Blit(dc);
    m_pChart->ReleaseDC(dc);
  }
  m_pChart->SetScrollBarPos(m_bItemsAlongX, scroll);
  return delta == 0 || m_pChart->Notify(ceScrolled);
}

int CCBarChart::OnScroll(int code, LPARAM bar) {
  if (!m_pChart->IsScrollBar(m_bItemsAlongX, bar)) return -1;
  const int position = m_pChart->GetScrollBarPos(m_bItemsAlongX);
  const int page = ItemExtent(m_chartArea);
  bool lives = true;
  switch (code) {
    case SB_LINEUP: lives = ScrollBy(-1); break;
    case SB_LINEDOWN: lives = ScrollBy(1); break;
    case SB_PAGEUP: lives = ScrollBy(-page); break;
    case SB_PAGEDOWN: lives = ScrollBy(page); break;
    case SB_THUMBTRACK: lives = ScrollBy(position - m_nLastScrollPos); break;
    case SB_TOP: lives = ScrollBy(-m_pChart->m_nScrollPos); break;
    case SB_BOTTOM: lives = ScrollBy(GetMaxScroll() - m_pChart->m_nScrollPos); break;
    default: break;
  }
  if (!lives) return 0;
  m_nLastScrollPos = m_pChart->GetScrollBarPos(m_bItemsAlongX);
  return 0;
}

void CCBarChart::ForEachBar(const std::function<bool(CCGroupMember*, int)>& visit) const {
  int count = 0;
  for (CCGroupNode* node = m_pGroups ? m_pGroups->next : nullptr; node; node = node->next)
    for (CCGroupMember* bar = node->members ? node->members->next : nullptr; bar; bar = bar->next, ++count)
      if (visit(bar, count)) return;
}

int CCBarChart::CountBars() const {
  int count = 0;
  ForEachBar([&](CCGroupMember*, int) {
    ++count;
    return false;
  });
  return count;
}

void CCBarChart::SeekItem() {
  ForEachBar([this](CCGroupMember* bar, int count) {
    if (count != m_pChart->m_nCurrentItem) return false;
    // Against the items' run the position counts from the picture's far
    // end: the bar's far edge goes to the view's far edge.
    const int position = Forward() ? ItemStart(bar->hitRect) : m_nContentLength - ItemEnd(bar->hitRect);
    m_pChart->m_nScrollPos = std::max(0, std::min(position, GetMaxScroll()));
    return true;
  });
}

int CCBarChart::GetFirstVisibleItem() const {
  const int scroll = m_pChart->m_nScrollPos;
  int first = -1;
  ForEachBar([&](CCGroupMember* bar, int count) {
    const bool visible =
        Forward() ? ItemEnd(bar->hitRect) >= scroll : ItemStart(bar->hitRect) <= m_nContentLength - scroll;
    if (visible) first = count;
    return visible;
  });
  return first;
}

BOOL CCBarChart::Zoom(int delta) {
  CCChartAttr& s = m_pChart->m_settings;
  const int oldSize = s.nItemSize, oldGap = s.nGroupGap, oldLength = m_nContentLength;
  s.nItemSize = std::min(std::max(m_nMinItemSize, s.nItemSize + delta), ItemExtent(m_plotRect) / 2);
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

void CCBarChart::Refresh() {
  m_pGroups = m_pChart->GetGroupList();
  m_pData = m_pChart->GetData();
  Layout();
  Zoom(0);
}

void CCBarChart::GetHintRect(CRect* rect) const {
  *rect = m_chartArea;
  rect->top += m_nDepth + 1;
}

BOOL CCBarChart::HintAt(POINT point, char* text) const {
  BOOL found = FALSE;
  ForEachBar([&](CCGroupMember* bar, int) {
    if (!PtInRect(&bar->hitRect, point)) return false;
    std::memcpy(text, bar->text, kChartTextSize);
    found = TRUE;
    return true;
  });
  return found;
}

CCBarChart::LabelSpot CCBarChart::PlaceValueLabel(const CCBarBox& box, const std::vector<BarSpot>& bars, size_t index,
                                                  int shift, int barDepth, CSize size, const CRect& ink,
                                                  const LabelRoom& room, const std::vector<CRect>& taken) {
  LabelSpot spot;
  if (ink.IsRectEmpty()) return spot;
  const int clear = std::max(1, room.clear);
  // GDI rounds the slanted edges of a bar's faces half a pixel either way.
  const int barClear = clear + (barDepth > 0 ? 1 : 0);
  const BarSpot& own = bars[index];
  const CRect front = box.FrontFace(own.from, own.to, own.length, shift);
  const CRect cap = box.EndFace(own.from, own.to, own.length, shift, barDepth);
  const bool horizontal = box.ValueAlongX();
  const int D = box.Depth();
  auto glyphsAt = [&](POINT origin) {
    CRect glyphs = ink;
    glyphs.OffsetRect(origin.x, origin.y);
    return glyphs;
  };
  // Whether a bar comes within margin pixels of the glyphs. Only bars near
  // along the items can: the bars stand in order there, and none reaches
  // more than the box's depth beyond its own items. On its own front face
  // a label only needs to keep clear of the bars drawn after it: the face
  // covers what the ones before put there.
  auto touched = [&](const CRect& glyphs, bool onOwnFace, int margin) {
    const int lo = horizontal ? glyphs.top : glyphs.left, hi = horizontal ? glyphs.bottom : glyphs.right;
    // Beyond this distance from the bar along the items no bar's faces
    // reach the glyphs; the bars further on in either way are further off.
    const int limit = std::abs(lo - own.from) + std::abs(hi - own.from) + 2 * (D + margin + own.to - own.from);
    if (!onOwnFace && box.BarNear(own.from, own.to, own.length, shift, barDepth, glyphs, margin)) return true;
    for (int step : {-1, 1})
      for (size_t j = index + step; j < bars.size() && !(onOwnFace && step < 0); j += step) {
        const BarSpot& bar = bars[j];
        if (std::abs(bar.from - own.from) > limit) break;
        if (box.BarNear(bar.from, bar.to, bar.length, shift, barDepth, glyphs, margin)) return true;
      }
    return false;
  };
  // Whether a label written before comes within margin pixels: text over
  // text reads as neither.
  auto meetsLabel = [&](const CRect& glyphs, int margin) {
    CRect wide = glyphs, common;
    wide.InflateRect(margin, margin);
    for (const CRect& other : taken)
      if (common.IntersectRect(&wide, &other)) return true;
    return false;
  };
  // Where lines run by the glyphs, the paper round their strokes reaches
  // as far as lines keep off (PutValueLabels): no bar or label comes as
  // near.
  const int paperClear = room.LineClear() + 1;
  auto inRoom = [&](const CRect& glyphs) {
    const CRect& area = room.area;
    return glyphs.left >= area.left && glyphs.top >= area.top && glyphs.right <= area.right &&
           glyphs.bottom <= area.bottom;
  };
  // 0: the glyphs touch no line; 1: a grid line or a wall's edge, which
  // a label may stand over when it has room nowhere else; 2: the box's top
  // edge, which no label covers or breaks.
  auto linesBy = [&](const CRect& glyphs) {
    int worst = 0;
    for (const CCBarBox::Line& line : room.lines)
      if (CCBarBox::LineNear(line, glyphs, room.LineClear())) {
        if (line.top) return 2;
        worst = 1;
      }
    return worst;
  };

  // Over the bar's end at its depth (beyond it along horizontal bars): the
  // glyphs centred across the end, the cell standing on the cap (or the
  // gap off it). Where that place is taken the label may move off the end
  // and nearer it, and along it, so long as its glyphs stay within reach
  // of the end and their middle over it.
  const POINT first =
      horizontal ? POINT{cap.right + 1 + room.gap, (front.top + front.bottom + 1) / 2 - (ink.top + ink.bottom) / 2}
                 : POINT{(cap.left + cap.right + 1) / 2 - (ink.left + ink.right) / 2, cap.top - size.cy};
  const CRect start = glyphsAt(first);
  // How far the glyphs stand off the end there, and so how much further
  // they may go (a clear pixel short of the reach: the cap's slanted edges
  // and the glyphs' faint edges may take one); and how near it they may
  // come.
  const int off = horizontal ? start.left - (cap.right + 1) : cap.top - start.bottom;
  const int further = std::max(0, room.reach - off - clear), nearer = std::max(0, off - barClear - 1);
  const int endFrom = horizontal ? front.top : cap.left, endTo = horizontal ? front.bottom + 1 : cap.right + 1;
  const int middle = horizontal ? (start.top + start.bottom) / 2 : (start.left + start.right) / 2;
  struct Move {
    int away, along;
  };
  std::vector<Move> moves;
  for (int away = -nearer; away <= further; ++away)
    for (int along = endFrom - middle; middle + along < endTo; ++along) moves.push_back({away, along});
  // The nearest first, and off the end before nearer it.
  std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
    const int da = std::abs(a.away) + std::abs(a.along), db = std::abs(b.away) + std::abs(b.along);
    if (da != db) return da < db;
    if ((a.away < 0) != (b.away < 0)) return b.away < 0;
    return std::abs(a.along) < std::abs(b.along);
  });
  // The first place of the moves straight off the end (or of those along
  // it) that no line runs by; the first that only grid lines or walls'
  // edges run by is kept for the last resort.
  bool crossingFound = false;
  POINT crossing = {0, 0};
  auto overEnd = [&](bool straight, POINT* at) {
    for (const Move& move : moves) {
      if ((move.along == 0) != straight) continue;
      const POINT origin = horizontal ? POINT{first.x + move.away, first.y + move.along}
                                      : POINT{first.x + move.along, first.y - move.away};
      const CRect glyphs = glyphsAt(origin);
      if (!inRoom(glyphs) || meetsLabel(glyphs, clear + 1)) continue;
      const int lines = linesBy(glyphs);
      if (lines == 2 || (lines == 1 && (crossingFound || meetsLabel(glyphs, paperClear))) ||
          touched(glyphs, false, lines == 0 ? barClear : paperClear + barClear - clear))
        continue;
      if (lines == 0) {
        *at = origin;
        return true;
      }
      crossingFound = true;
      crossing = origin;
    }
    return false;
  };
  // On its own front face, at the end and centred across the face as it
  // shows, a clear pixel and one more from the face's edges: the next bar,
  // drawn after it, covers its last pixel across (front holds its last
  // pixels). No line crosses a face.
  auto onFace = [&](POINT* at) {
    CRect shown(front.left, front.top, front.right + 1, front.bottom + 1);
    if (box.ItemSign() > 0)
      (horizontal ? shown.bottom : shown.right) -= 1;
    else
      (horizontal ? shown.top : shown.left) += 1;
    *at = horizontal ? POINT{shown.right - clear - 1 - ink.right,
                             (shown.top + shown.bottom) / 2 - (ink.top + ink.bottom) / 2}
                     : POINT{(shown.left + shown.right) / 2 - (ink.left + ink.right) / 2,
                             shown.top + clear + 1 - ink.top};
    const CRect glyphs = glyphsAt(*at);
    CRect wide = glyphs, within;
    wide.InflateRect(clear, clear);
    return within.IntersectRect(&wide, &shown) && within == wide && !touched(glyphs, true, clear) &&
           !meetsLabel(glyphs, clear + 1);
  };
  // Straight over the end; else on the face, which reads as the bar's
  // better than a place moved along the end; else that place; and over
  // lines only when nowhere else has room. Nowhere else: a label
  // lifted beyond the bars it would touch stands by another bar, or by
  // another bar's label, where it reads as that bar's value. Left out, the
  // value is still the bar's hint.
  POINT at = {0, 0};
  if (overEnd(true, &at)) {
    spot.cell = CRect(at, size);
  } else if (onFace(&at)) {
    spot.cell = CRect(at, size);
    spot.inside = true;
  } else if (overEnd(false, &at)) {
    spot.cell = CRect(at, size);
  } else if (crossingFound) {
    spot.cell = CRect(crossing, size);
    spot.overLines = true;
  }
  return spot;
}

void CCBarChart::PutValueLabels(CDC* dc, const CCBarBox& box, const std::vector<ValueBar>& bars, int shift,
                                int barDepth, const LabelRoom& room, COLORREF paper,
                                const std::function<std::string(float)>& text,
                                const std::function<CSize(const std::string&)>& extent) const {
  std::vector<BarSpot> spots;
  spots.reserve(bars.size());
  for (const ValueBar& bar : bars) spots.push_back(bar.spot);
  // The longest bars' labels first: a label that would meet one written
  // before it is left out, and a long bar's label has room beyond its end.
  std::vector<size_t> order(bars.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t i, size_t j) { return bars[i].spot.length > bars[j].spot.length; });
  // Labels are placed round the drawn bars as far out as a neighbour's
  // label can reach in a few steps, so that a band of the picture drawn
  // alone shows its labels where the whole picture has them.
  const int largest = std::max(room.area.Width(), room.area.Height());
  int first = INT_MAX, last = INT_MIN, across = 0;
  std::vector<std::string> labels(bars.size());
  std::vector<CSize> sizes(bars.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    if (!bars[i].drawn) continue;
    labels[i] = text(bars[i].value);
    sizes[i] = extent(labels[i]);
    first = std::min(first, bars[i].spot.from), last = std::max(last, bars[i].spot.to);
    across = std::max(across, int(box.ValueAlongX() ? sizes[i].cy : sizes[i].cx));
  }
  if (first > last) return;
  const int reach = std::min(largest, 4 * (across + box.Depth() + 2));
  const COLORREF ink = dc->GetTextColor(), background = dc->GetBkColor();
  // Each text's glyphs once: many bars share a value.
  std::map<std::string, CCTextInk> glyphs;
  std::vector<CRect> taken;
  for (size_t i : order) {
    const ValueBar& bar = bars[i];
    if (!bar.drawn) {
      if (bar.spot.to < first - reach || bar.spot.from > last + reach) continue;
      labels[i] = text(bar.value);
      sizes[i] = extent(labels[i]);
    }
    auto known = glyphs.find(labels[i]);
    if (known == glyphs.end()) known = glyphs.emplace(labels[i], CCTextInk(dc, labels[i])).first;
    const CCTextInk& marks = known->second;
    const LabelSpot spot = PlaceValueLabel(box, spots, i, shift, barDepth, sizes[i], marks.Box(), room, taken);
    if (spot.cell.IsRectEmpty()) continue;
    CRect placed = marks.Box();
    placed.OffsetRect(spot.cell.left, spot.cell.top);
    taken.push_back(placed);
    if (!bar.drawn) continue;
    // Where a line runs by the glyphs, the paper round their strokes
    // keeps it off them; it runs on between and round them, and no blank
    // round the whole text breaks it.
    if (spot.overLines) marks.Surround(dc, spot.cell.TopLeft(), room.LineClear(), paper);
    dc->SetTextColor(spot.inside ? InkOn(bar.colour) : ink);
    dc->TextOut(spot.cell.left, spot.cell.top, labels[i].c_str(), int(labels[i].size()));
  }
  dc->SetTextColor(ink);
  dc->SetBkColor(background);
}

void CCBarChart::PrintValueLabels(CCChartPage& page, const CCBarBox& box, const std::vector<ValueBar>& bars,
                                  int shift, int barDepth, const LabelRoom& room) const {
  if (bars.empty()) return;
  PutValueLabels(
      page.Dc(), box, bars, shift, barDepth, room, RGB(255, 255, 255),
      [&page](float value) { return page.NumberText(CCChartSuperData::FormatValue(value).c_str()); },
      [&page](const std::string& text) { return page.Extent(text); });
}

COLORREF CCBarChart::InkOn(COLORREF face) const {
  const CCChartAttr& s = m_pChart->m_settings;
  auto light = [](COLORREF c) { return 299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c); };
  return std::abs(light(s.clrText) - light(face)) >= std::abs(light(s.clrBack) - light(face)) ? s.clrText
                                                                                                 : s.clrBack;
}

std::string CCBarChart::ValueText(float value) const {
  return ScreenText(CCChartSuperData::FormatValue(value));
}

std::string CCBarChart::ScreenText(const std::string& text) const {
  char prepared[128];
  m_pChart->PrepareText(text.c_str(), prepared, sizeof prepared, m_nTextMode);
  return prepared;
}

CCBarChart::Ink::Ink(CCChart* chart, CDC* dc) : m_pDC(dc), m_pen(PS_SOLID, 1, chart->m_settings.clrLine) {
  if (!dc) return;
  const CCChartAttr& s = chart->m_settings;
  if (g_pFontManager) g_pFontManager->AllocateFont(s.nFontNumber, &m_font, false, s.nLanguage);
  m_pOldPen = dc->SelectObject(&m_pen);
  m_pOldFont = m_font.pFont ? dc->SelectObject(m_font.pFont) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.clrText);
}

CCBarChart::Ink::~Ink() {
  if (m_pOldFont) m_pDC->SelectObject(m_pOldFont);
  if (m_pOldPen) m_pDC->SelectObject(m_pOldPen);
}

void CCBarChart::PrintedDepths(int k, int limit, int thick, int* depth, int* barDepth, int* barShift) const {
  const CCChartAttr& s = m_pChart->m_settings;
  *depth = *barDepth = *barShift = 0;
  if (m_nStyle != 2) return;
  *depth = std::min(k * m_nDepth, std::max(0, limit));
  *barDepth = std::min(int(std::ceil(s.nBarDepthPercent * *depth / 100.0f)), thick / 2);
  *barShift = (*depth - *barDepth) / 2;
}

int CCBarChart::FitPrintedBars(int length, int dpi, int room, int least, int* thick, int* gap, int depth,
                               int* barDepth, int* barShift, const std::function<int()>& walk) const {
  if (CountBars() == 0) return 1;
  // The bars keep their thickness; only a printed length shorter than they
  // need narrows them, down to least.
  const long long len = static_cast<long long>(dpi * length * 10 / 25.4);
  int pages = int(std::max<long long>(1, (len + room - 1) / room));
  pages = CCChartPage::FitBars(pages, thick, gap, least, walk);
  // As on the screen, a bar's own depth is at most half its thickness.
  if (*barDepth > *thick / 2) {
    *barDepth = *thick / 2;
    *barShift = (depth - *barDepth) / 2;
    pages = walk();
  }
  return pages;
}
