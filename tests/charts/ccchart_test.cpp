// The chart window and its renderers in real windows under Wine: pies and
// bars read back as pixels, the table driven through the chart's bar, the
// hint under a resting mouse, the S and Z drags, listeners, and the charts
// that used to fault (no items, values at or below zero, narrow windows).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchsdat.h"
#include "lib/charts/ccchttbl.h"
#include "lib/charts/cchbchrt.h"
#include "lib/charts/cchntwnd.h"
#include "lib/charts/ccpiecht.h"
#include "lib/charts/ccvbchrt.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccsprscr.h"
#include "lib/foundation/ccbitset.h"
#include "tests/charts/chartfixture.h"
#include "tests/support/closecase.h"
#include "tests/support/diagcapture.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/userinput.h"

namespace {

const double kFullTurn = 6.283185307179586;

// One item per group by attribute 0, each in its own series colour.
void OneGroupPerItem(CCChart& chart) {
  const int attribs = chart.GetData()->GetAttribCount();
  CCBitSet all(attribs);
  all.SetAll();
  chart.SetLabelTemplates(&all, &all, "G%0", "hint %0");
}

// Every item in one group, coloured by attribute 1.
void OneGroup(CCChart& chart) {
  const int attribs = chart.GetData()->GetAttribCount();
  CCBitSet none(attribs), all(attribs);
  all.SetAll();
  chart.SetLabelTemplates(&none, &all, "Group", "hint %0");
}

std::vector<CCGroupMember*> Members(CCChart& chart) {
  std::vector<CCGroupMember*> members;
  for (CCGroupNode* node = chart.GetGroupList()->next; node; node = node->next)
    for (CCGroupMember* m = node->members->next; m; m = m->next) members.push_back(m);
  return members;
}

// The centre of the first pie in the chart's client area.
CPoint PieCentre(CCChart& chart) {
  CCPieChart* pie = chart.GetPie();
  const int fontHeight = chart.FontHeight();
  // The pie stands on its wall, the wall over the group label.
  const int bottom = pie->GetPlotRect().Height() - (2 * fontHeight + fontHeight / 2) - pie->GetDepth();
  return CPoint(pie->GetPlotRect().left + pie->GetMargin() + chart.m_settings.nItemSize,
                pie->GetPlotRect().top + bottom - pie->GetRadiusY());
}

TEST_F(ChartWindowTest, TwoEqualMembersSplitThePieIntoUpperAndLowerHalves) {
  CTestChartData data(2);
  data.Add(5, 0, {0, 1});
  data.Add(5, 0, {1, 2});
  CCChart* chart = MakeChart(&data, ckPie, CRect(10, 10, 410, 310), kEnglishLanguage, OneGroup);
  ASSERT_NE(nullptr, chart);
  ASSERT_TRUE(chart->IsReady());
  const std::vector<CCGroupMember*> members = Members(*chart);
  ASSERT_EQ(2u, members.size());
  const CPoint centre = PieCentre(*chart);
  const int half = chart->GetPie()->GetRadiusY() / 2;
  EXPECT_TRUE(ChartShows(centre.x, centre.y - half, members[0]->colour));
  EXPECT_TRUE(ChartShows(centre.x, centre.y + half, members[1]->colour));
}

// A pie whose members are all 0 shares nothing out: its outline offers no
// member's hint.
TEST_F(ChartWindowTest, APieOfNothingButZerosNamesNoMember) {
  CTestChartData data(2);
  data.Add(0, 0, {0, 1});
  data.Add(0, 0, {1, 2});
  CCChart* chart = MakeChart(&data, ckPie, CRect(10, 10, 410, 310), kEnglishLanguage, OneGroup);
  ASSERT_NE(nullptr, chart);
  ASSERT_TRUE(chart->IsReady());
  const CPoint centre = PieCentre(*chart);
  const int half = chart->GetPie()->GetRadiusY() / 2;
  char text[kChartTextSize] = {};
  for (const CPoint& point : {centre, CPoint(centre.x, centre.y - half), CPoint(centre.x + half, centre.y)})
    EXPECT_FALSE(chart->GetHintText(point.x, point.y, text)) << point.x << ", " << point.y << ": " << text;
}

TEST_F(ChartWindowTest, AThreeDimensionalPieHasAWallUnderItsLowerHalfOnly) {
  CTestChartData data(2);
  data.Add(5, 0, {0, 1});
  data.Add(5, 0, {1, 2});
  CCChart* chart = MakeChart(&data, ckPie3D, CRect(10, 10, 410, 310), kEnglishLanguage, [](CCChart& c) {
    c.SetDepthPercent(40);
    c.SetBarDepth(50);
    OneGroup(c);
  });
  ASSERT_NE(nullptr, chart);
  const std::vector<CCGroupMember*> members = Members(*chart);
  const int depth = chart->GetPie()->GetDepth();
  ASSERT_GT(depth, 4);
  const CPoint centre = PieCentre(*chart);
  const int rimBelow = centre.y + chart->GetPie()->GetRadiusY() + depth / 2;
  ASSERT_TRUE(ChartShows(centre.x, rimBelow, Darker(members[1]->colour, 40)));
  // The upper slice's shade appears nowhere: it has no wall.
  const COLORREF upperWall = Darker(members[0]->colour, 40);
  CScreenCapture screen;
  int seen = 0;
  for (int y = m_rect.top; y < m_rect.bottom; ++y)
    for (int x = m_rect.left; x < m_rect.right; ++x) seen += screen.Pixel(x, y) == upperWall;
  EXPECT_EQ(0, seen);
}

// A pie of 1,500 members, all but three far thinner than a pixel at the rim:
// the thin ones are drawn together, and yet every point of the pie, face
// and wall, names the member whose slice holds it, and resting the mouse
// there shows that member's hint.
TEST_F(ChartWindowTest, EveryPointOfAPieOfThinSlicesNamesTheMemberWhoseSliceHoldsIt) {
  for (int kind : {ckPie, ckPie3D}) {
    SCOPED_TRACE(kind);
    const int count = 1500;
    CTestChartData data(2);
    for (int i = 0; i < count; ++i) data.Add(i % 500 == 250 ? 300.0f : 1.0f, 0, {i, i % 12});
    CCChart* chart = MakeChart(&data, kind, CRect(10, 10, 410, 310), kEnglishLanguage, [](CCChart& c) {
      c.SetItemSize(100);
      CCBitSet none(2), colour(2);
      colour.Set(1, TRUE);
      c.SetLabelTemplates(&none, &colour, "", "member %0");
    });
    ASSERT_NE(nullptr, chart);
    ASSERT_TRUE(ChartInkShows());
    // Where each member's slice ends, counter-clockwise from three o'clock.
    std::vector<double> ends;
    double total = 0, turned = 0;
    for (const ChartItem& item : data.m_items) total += item.value;
    for (const ChartItem& item : data.m_items) ends.push_back(turned += item.value / total * kFullTurn);
    const CPoint centre = PieCentre(*chart);
    const double rx = chart->m_settings.nItemSize, ry = chart->GetPie()->GetRadiusY();
    const int depth = chart->GetPie()->GetDepth();
    CScreenCapture screen;
    std::vector<bool> found(count, false);
    CPoint drawnTogether(-1, -1);
    int drawnTogetherItem = -1, checked = 0;
    for (int y = int(centre.y - ry) - 2; y <= int(centre.y + ry) + depth + 2; ++y)
      for (int x = int(centre.x - rx) - 2; x <= int(centre.x + rx) + 2; ++x) {
        const double dx = (x + 0.5 - centre.x) / rx;
        double dy = (y + 0.5 - centre.y) / ry;
        if (dx * dx + dy * dy > 1) {
          if (depth <= 0 || std::abs(dx) > 1) continue;
          const double rim = std::sqrt(1 - dx * dx);
          if (dy < rim || (dy - rim) * ry > depth) continue;
          dy = rim;  // on the wall: the slice whose rim is above
        }
        double turn = std::atan2(-dy, dx);
        if (turn < 0) turn += kFullTurn;
        const int item = int(std::upper_bound(ends.begin(), ends.end(), turn) - ends.begin());
        // Points on a slice's edge may go either way.
        if (item >= count || std::abs(ends[size_t(item)] - turn) < 5e-5 ||
            (item > 0 && std::abs(turn - ends[size_t(item) - 1]) < 5e-5))
          continue;
        char text[kChartTextSize] = {};
        ASSERT_TRUE(chart->GetHintText(x, y, text)) << x << ", " << y;
        ASSERT_EQ("member " + std::to_string(item), std::string(text)) << x << ", " << y;
        found[size_t(item)] = true;
        ++checked;
        // A thin member shown in a neighbour's colour: drawn together.
        if (drawnTogetherItem < 0 && data.m_items[size_t(item)].value == 1.0f && dy * ry < -2 &&
            screen.Pixel(m_rect.left + x, m_rect.top + y) != Members(*chart)[size_t(item)]->colour) {
          drawnTogether = CPoint(x, y);
          drawnTogetherItem = item;
        }
      }
    EXPECT_GT(checked, 1000);
    // Nearly every member holds the middle of a pixel somewhere.
    EXPECT_GT(std::count(found.begin(), found.end(), true), count * 9 / 10);
    ASSERT_GE(drawnTogetherItem, 0);
    MovePointerTo(m_rect.left + drawnTogether.x - 1, m_rect.top + drawnTogether.y);
    MovePointerTo(m_rect.left + drawnTogether.x, m_rect.top + drawnTogether.y);
    EXPECT_TRUE(PumpUntil([&] {
      CCHintWnd* hint = chart->GetHint();
      return hint && hint->GetShownText() == "member " + std::to_string(drawnTogetherItem);
    }));
    MovePointerTo(1000, 740);
  }
}

// A row of 2,000 pies is drawn a band at a time: scrolled to its end, the
// chart shows the last pie, and its first pie again when scrolled back.
TEST_F(ChartWindowTest, ThePiesAtBothEndsOfAThousandsLongRowShow) {
  CTestChartData data(2);
  for (int i = 0; i < 2000; ++i) data.Add(1, 0, {i, i % 3});
  CCChart* chart = MakeChart(&data, ckPie, CRect(10, 10, 410, 310), kEnglishLanguage, [](CCChart& c) {
    c.SetItemSize(40);
    CCBitSet group(2), colour(2);
    group.Set(0, TRUE);
    colour.Set(1, TRUE);
    c.SetLabelTemplates(&group, &colour, "G%0", "hint %0");
  });
  ASSERT_NE(nullptr, chart);
  CCPieChart* pie = chart->GetPie();
  const std::vector<CCGroupMember*> members = Members(*chart);
  // Half way up from the centre, clear of the line a whole pie draws from
  // its centre.
  const CPoint first = PieCentre(*chart) - CPoint(0, pie->GetRadiusY() / 2);
  const int cell = 2 * (chart->m_settings.nItemSize + pie->GetMargin());
  ASSERT_GT(pie->GetScrollRange(), 1000 * cell);
  EXPECT_TRUE(ChartShows(first.x, first.y, members.front()->colour));
  pie->ScrollBy(pie->GetScrollRange());
  const int lastX = first.x + 1999 * cell - chart->m_nScrollPos;
  ASSERT_GT(lastX, 0);
  ASSERT_LT(lastX, m_rect.Width());
  EXPECT_TRUE(ChartShows(lastX, first.y, members.back()->colour));
  EXPECT_NE(members.back()->colour, members[1998]->colour);
  pie->ScrollBy(-chart->m_nScrollPos);
  EXPECT_TRUE(ChartShows(first.x, first.y, members.front()->colour));
}

TEST(ChartScaleTest, StepsFitTheLargestValueIntoTheBudget) {
  // A budget of 0 still gives the scale one number; values as large as the
  // largest float get steps of their size.
  struct Case {
    double largest;
    unsigned budget;
    double step;
    int count;
  } cases[] = {{37, 4, 10, 4},        {37, 0, 20, 2},          {0, 3, 1, 1},  {-1, 3, 1, 1}, {1000, 65535, 1, 1001},
               {7, 3, 2, 4},          {3.4028234663852886e38, 4, 1e38, 4}, {3e38, 0, 2e38, 2}};
  for (const Case& c : cases) {
    double step = 0;
    int count = 0;
    CCHBarChart::ChooseScale(c.largest, c.budget, &step, &count);
    EXPECT_EQ(c.step, step) << c.largest << " in " << c.budget;
    EXPECT_EQ(c.count, count) << c.largest << " in " << c.budget;
  }
}

// From 1e15 on a number is written as its digits times its power of ten:
// written out, 3e38 is a 3 and 38 zeros, which in Persian digits (a zero
// is a dot) read as a 3 and a dotted leader. No letters either, which the
// Persian faces draw as Persian letters.
TEST(ChartScaleTest, HugeNumbersAreWrittenByTheirPowerOfTen) {
  struct Case {
    double value;
    const char* asValue;
    const char* asWhole;
  } cases[] = {{2.5, "  2.5", "2"},
               {999999999999999.0, "999999999999999.0", "999999999999999"},
               {1e15, "1*10**15", "1*10**15"},
               {3.0e38f, "3*10**38", "3.00000000549776*10**38"},
               {2e38, "2*10**38", "2*10**38"},
               {3.4028234663852886e38, "3.402823*10**38", "3.40282346638529*10**38"},
               {-1e30f, "-1*10**30", "-1.00000001504747*10**30"}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.asValue, CCChartSuperData::FormatValue(c.value)) << c.value;
    EXPECT_EQ(c.asWhole, CCChartSuperData::FormatWhole(c.value)) << c.value;
  }
}

TEST_F(ChartWindowTest, ABarWithDepthShowsItsFrontCapAndSideInThreeShades) {
  CTestChartData data(1);
  data.Add(30, 0, {0});
  CCChart* chart = MakeChart(&data, ckHBar3D, CRect(10, 10, 510, 360), kEnglishLanguage, [](CCChart& c) {
    c.SetItemSize(60);
    OneGroupPerItem(c);
  });
  ASSERT_NE(nullptr, chart);
  CCHBarChart* bars = chart->GetHBar();
  const int b = bars->GetBarDepth();
  ASSERT_GT(b, 6);
  CCGroupMember* bar = Members(*chart)[0];
  // Picture to window: the bars run up from the foot in direction 0.
  const int toWindowY = bars->GetChartArea().top - (bars->GetMaxScroll() - chart->m_nScrollPos);
  const int left = bars->GetChartArea().left + bar->hitRect.left;
  const int right = bars->GetChartArea().left + bar->hitRect.right - bars->GetValueWidth() - b;
  const int top = toWindowY + bar->hitRect.top, bottom = toWindowY + bar->hitRect.bottom;
  const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
  EXPECT_TRUE(ChartShows(middleX, middleY, bar->colour));
  EXPECT_TRUE(ChartShows(middleX, top - b / 2, Darker(bar->colour, 20)));
  EXPECT_TRUE(ChartShows(right + b / 2, middleY - b / 2, Darker(bar->colour, 40)));
  // Over the value label right of the bar, the hint is the bar's.
  char hint[kChartTextSize] = {};
  ASSERT_TRUE(chart->GetHintText(right + b + 3, middleY, hint));
  EXPECT_STREQ("hint 0", hint);
}

TEST_F(ChartWindowTest, RightToLeftVerticalBarsStartAtTheRightEnd) {
  CTestChartData data(1);
  for (int i = 0; i < 30; ++i) data.Add(float(10 + i), 0, {i});
  CCChart* chart = MakeChart(&data, ckVBar, CRect(10, 10, 410, 310), kEnglishLanguage, [](CCChart& c) {
    c.SetDirection(1);
    c.SetItemSize(40);
    OneGroupPerItem(c);
  });
  ASSERT_NE(nullptr, chart);
  CCVBarChart* bars = chart->GetVBar();
  ASSERT_GT(bars->GetMaxScroll(), 0);
  EXPECT_EQ(0, chart->m_nScrollPos);
  // The first bar's hit rectangle stands at the right end of the picture,
  // and the window shows that end.
  CCGroupMember* first = Members(*chart)[0];
  EXPECT_GT(first->hitRect.left, bars->GetContentLength() - bars->GetChartArea().Width());
  const int x = bars->GetChartArea().left + first->hitRect.left - (bars->GetContentLength() -
                                                                   bars->GetChartArea().Width()) + 5;
  const int y = bars->GetChartArea().top + first->hitRect.bottom - 3;
  EXPECT_TRUE(ChartShows(x, y, first->colour));
  // Seeking a bar far to the left brings it into view.
  chart->ScrollToItem(25);
  CCGroupMember* sought = Members(*chart)[25];
  const int viewLeft = bars->GetMaxScroll() - chart->m_nScrollPos;
  EXPECT_GE(sought->hitRect.left, viewLeft);
  EXPECT_LE(sought->hitRect.right, viewLeft + bars->GetChartArea().Width());
}

// The series colours in the order a line of the screen crosses them: the
// longest such order over the rows (or the columns) of the chart's area,
// each colour once for each run of it.
std::vector<COLORREF> SeriesAcross(const CScreenCapture& screen, const CRect& area, bool rows,
                                   const std::vector<COLORREF>& series) {
  std::vector<COLORREF> longest;
  const int lines = rows ? area.Height() : area.Width(), length = rows ? area.Width() : area.Height();
  for (int line = 0; line < lines; ++line) {
    std::vector<COLORREF> seen;
    for (int at = 0; at < length; ++at) {
      const COLORREF pixel = rows ? screen.Pixel(area.left + at, area.top + line)
                                  : screen.Pixel(area.left + line, area.top + at);
      if (std::find(series.begin(), series.end(), pixel) == series.end()) continue;
      if (seen.empty() || seen.back() != pixel) seen.push_back(pixel);
    }
    if (seen.size() > longest.size()) longest = seen;
  }
  return longest;
}

// Three products over four quarters, grouped by product: every group shows
// its quarters in the data's order, in the same colours, in every bar kind
// (the vertical bars left to right, the horizontal ones from the bottom up).
TEST_F(ChartWindowTest, EveryGroupShowsItsSeriesInOneOrder) {
  for (int kind : {ckVBar, ckVBar3D, ckHBar, ckHBar3D}) {
    SCOPED_TRACE(kind);
    CTestChartData data(2, {0});
    AddSales(data);
    CCChart* chart = MakeChart(&data, kind, CRect(10, 10, 790, 590), kEnglishLanguage, [](CCChart& c) {
      // Bars and depths that fit the window: nothing scrolled out of view.
      c.SetItemSize(12);
      c.SetDepthPercent(20);
      CCBitSet product(2), quarter(2);
      product.Set(0, TRUE);
      quarter.Set(1, TRUE);
      c.SetLabelTemplates(&product, &quarter, "%0", "%0 Q%1");
    });
    ASSERT_NE(nullptr, chart);
    ASSERT_TRUE(ChartInkShows());
    const std::vector<COLORREF> series = {chart->GetColour(0), chart->GetColour(1), chart->GetColour(2),
                                          chart->GetColour(3)};
    std::vector<COLORREF> expected;
    for (int product = 0; product < 3; ++product) expected.insert(expected.end(), series.begin(), series.end());
    const bool vertical = kind == ckVBar || kind == ckVBar3D;
    // A column crosses the horizontal bars from the top: the last first.
    if (!vertical) std::reverse(expected.begin(), expected.end());
    std::vector<COLORREF> seen;
    EXPECT_TRUE(PumpUntil([&] {
      seen = SeriesAcross(CScreenCapture(), m_rect, vertical, series);
      return seen == expected;
    })) << ::testing::PrintToString(seen);
  }
}

class TableChartTest : public ChartWindowTest {
 protected:
  CCChart* MakeTable(CTestChartData& data) {
    for (int i = 0; i < 60; ++i) data.Add(float(i), 0, {i, i * 2});
    return MakeChart(&data, ckTable, CRect(10, 10, 410, 210), kEnglishLanguage, OneGroupPerItem);
  }
};

TEST_F(TableChartTest, PageDownOnTheChartsBarPagesTheListBox) {
  CTestChartData data(2);
  CCChart* chart = MakeTable(data);
  ASSERT_NE(nullptr, chart);
  CCListBox* list = chart->GetTable()->GetListBox();
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(60, list->GetRowCount());
  EXPECT_EQ(3, list->GetColumnCount());
  CWnd* bar = chart->GetVScrollBar()->GetWnd();
  CRect place;
  bar->GetWindowRect(&place);
  // The track just above the down arrow pages down.
  ClickAt(place.left + place.Width() / 2, place.bottom - place.Width() - 4);
  ASSERT_TRUE(PumpUntil([&] { return list->GetTopIndex() > 0 || list->GetCurSel() > 0; }));
  EXPECT_GE(std::max(list->GetTopIndex(), list->GetCurSel()), list->GetVisibleRows() - 1);
}

TEST_F(TableChartTest, DraggingTheThumbSelectsTheRowUnderIt) {
  CTestChartData data(2);
  CCChart* chart = MakeTable(data);
  ASSERT_NE(nullptr, chart);
  CCListBox* list = chart->GetTable()->GetListBox();
  CWnd* bar = chart->GetVScrollBar()->GetWnd();
  CRect place;
  bar->GetWindowRect(&place);
  const int x = place.left + place.Width() / 2;
  // The bar tracks its thumb in a loop of its own until the button goes
  // up: the whole drag is queued before the loop starts.
  PressLeftAt(x, place.top + place.Width() + 3);
  MovePointerTo(x, place.top + place.Height() / 2);
  ReleaseLeftAt(x, place.top + place.Height() / 2);
  ASSERT_TRUE(PumpUntil([&] { return list->GetCurSel() > 10 && ::GetCapture() == nullptr; }));
  EXPECT_EQ(chart->GetVScrollBar()->GetPos(), list->GetCurSel());
}

// Pies of one group each, wide enough to scroll.
class HintTest : public ChartWindowTest {
 protected:
  CCChart* MakePies(CTestChartData& data, int width = 400) {
    for (int i = 0; i < 6; ++i) data.Add(float(i + 1), 0, {i});
    return MakeChart(&data, ckPie, CRect(10, 10, 10 + width, 310), kEnglishLanguage, OneGroupPerItem);
  }
  // The middle of the first member's percent label, on the screen.
  CPoint FirstLabel(CCChart& chart) {
    const RECT& hit = Members(chart)[0]->hitRect;
    const CRect& plot = chart.GetPie()->GetPlotRect();
    return CPoint(m_rect.left + plot.left + (hit.left + hit.right) / 2 - chart.m_nScrollPos,
                  m_rect.top + plot.top + (hit.top + hit.bottom) / 2);
  }
  bool HintShows(CCChart& chart, const char* text) {
    CCHintWnd* hint = chart.GetHint();
    if (!hint || !hint->GetSafeHwnd()) return false;
    CRect box;
    hint->GetWindowRect(&box);
    return box.Width() > 0 && hint->GetShownText() == text;
  }
};

TEST_F(HintTest, RestingOverAMemberShowsItsHint) {
  CTestChartData data(1);
  CCChart* chart = MakePies(data);
  ASSERT_NE(nullptr, chart);
  const CPoint label = FirstLabel(*chart);
  MovePointerTo(label.x - 1, label.y);
  MovePointerTo(label.x, label.y);
  ASSERT_TRUE(PumpUntil([&] { return HintShows(*chart, "hint 0"); }));
}

TEST_F(HintTest, HoldingSOrZShowsNoHintAndZWhileSIsHeldIsIgnored) {
  CTestChartData data(1);
  CCChart* chart = MakePies(data);
  ASSERT_NE(nullptr, chart);
  chart->SetFocus();
  const CPoint label = FirstLabel(*chart);
  const LPARAM over = MAKELPARAM(label.x - m_rect.left, label.y - m_rect.top);
  for (WORD key : {WORD('S'), WORD('Z')}) {
    ::keybd_event(BYTE(key), 0, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == chart->GetSafeHwnd(); })) << char(key);
    chart->SendMessage(WM_MOUSEMOVE, 0, over);
    // No hint was asked for: there is no hint timer to stop, and a timer
    // firing now would show nothing.
    EXPECT_FALSE(::KillTimer(chart->GetSafeHwnd(), CCChart::kHintTimer)) << char(key);
    chart->SendMessage(WM_TIMER, CCChart::kHintTimer, 0);
    EXPECT_FALSE(HintShows(*chart, "hint 0")) << char(key);
    if (key == 'S') {
      // Z while S is held changes nothing.
      ::keybd_event('Z', 0, 0, 0);
      ASSERT_TRUE(PumpUntil([] { return ::GetKeyState('Z') < 0; }));
      EXPECT_FALSE(chart->IsZoomDragActive());
      EXPECT_TRUE(chart->IsScrollDragActive());
      ::keybd_event('Z', 0, KEYEVENTF_KEYUP, 0);
      ASSERT_TRUE(PumpUntil([] { return ::GetKeyState('Z') >= 0; }));
      EXPECT_TRUE(chart->IsScrollDragActive());
    }
    ::keybd_event(BYTE(key), 0, KEYEVENTF_KEYUP, 0);
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == nullptr; })) << char(key);
  }
}

TEST_F(HintTest, AListenerHearsOnlyTheEventsOfItsMask) {
  CTestChartData data(1);
  CCChart* chart = MakePies(data);
  ASSERT_NE(nullptr, chart);
  ASSERT_GT(chart->GetPie()->GetScrollRange(), 0);
  CListenerWindow listener;
  chart->AddListener(&listener, 0x0001);
  chart->SetFocus();
  PressKey(VK_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return !listener.Codes(CCWM_CHART_NOTIFY).empty(); }));
  EXPECT_EQ(std::vector<WPARAM>{ceScrolled}, listener.Codes(CCWM_CHART_NOTIFY));
  EXPECT_GT(chart->m_nScrollPos, 0);
  // A Z drag resizes the pies and tells only listeners of event 2.
  listener.heard.clear();
  const int size = chart->m_settings.nItemSize;
  ::keybd_event('Z', 0, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == chart->GetSafeHwnd(); }));
  PressLeftAt(m_rect.left + 200, m_rect.top + 100);
  MovePointerTo(m_rect.left + 170, m_rect.top + 100);
  ASSERT_TRUE(PumpUntil([&] { return chart->m_settings.nItemSize != size; }));
  ReleaseLeftAt(m_rect.left + 170, m_rect.top + 100);
  ::keybd_event('Z', 0, KEYEVENTF_KEYUP, 0);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == nullptr; }));
  EXPECT_TRUE(listener.Codes(CCWM_CHART_NOTIFY).empty());
}

// A listener may delete the chart that tells it of a scroll (a view that
// goes away when it is scrolled to its end): the report stops there and the
// program goes on. A key that moves the chart's bar, and an S drag, in a
// pie chart and in charts of vertical and of horizontal bars.
TEST_F(HintTest, AListenerThatDeletesTheChartEndsItsReportThere) {
  CTestChartData data(1);
  for (int i = 0; i < 30; ++i) data.Add(float(i + 1), 0, {i});
  for (int kind : {ckPie, ckVBar, ckHBar}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    auto make = [&](const std::vector<CWnd*>& listeners) -> CWnd* {
      auto* chart = new CPoisoned<CCChart>(&data, kind, nullptr, nullptr, kChartFont, m_lineColour, kChartText,
                                           kChartBack, kEnglishLanguage, 0);
      OneGroupPerItem(*chart);
      EXPECT_TRUE(chart->Create(0, CRect(10, 10, 410, 310), &m_host, 100));
      if (kind == ckPie) {
        EXPECT_GT(chart->GetPie()->GetScrollRange(), 0);
      }
      if (kind == ckVBar) {
        EXPECT_GT(chart->GetVBar()->GetMaxScroll(), 0);
      }
      if (kind == ckHBar) {
        EXPECT_GT(chart->GetHBar()->GetMaxScroll(), 0);
      }
      for (CWnd* listener : listeners) chart->AddListener(listener, 0x7FFF);
      ::SetForegroundWindow(m_host.GetSafeHwnd());
      chart->SetFocus();
      return chart;
    };
    // Horizontal bars scroll up and down, the others sideways.
    const WPARAM key = kind == ckHBar ? VK_DOWN : VK_RIGHT;
    const int dx = kind == ckHBar ? 0 : -30, dy = kind == ckHBar ? 30 : 0;
    const CCloseCase cases[] = {
        {"the arrow key", CCWM_CHART_NOTIFY, ceScrolled, make, [key](HWND chart) { PostAndPump(chart, WM_KEYDOWN, key); }},
        {"an S drag", CCWM_CHART_NOTIFY, ceScrolled, make,
         [dx, dy](HWND chart) {
           PostAndPump(chart, WM_KEYDOWN, 'S');
           SendPoint(chart, WM_LBUTTONDOWN, 200, 100);
           SendPoint(chart, WM_MOUSEMOVE, 200 + dx, 100 + dy);
           SendPoint(chart, WM_LBUTTONUP, 200 + dx, 100 + dy);
           PostAndPump(chart, WM_KEYUP, 'S');
         }},
    };
    for (const CCloseCase& c : cases) ExpectAListenerMayDelete(c);
  }
}

TEST_F(HintTest, AHintNearTheRightEdgeOpensLeftOfTheMouse) {
  CTestChartData data(1);
  CCChart* chart = MakePies(data);
  ASSERT_NE(nullptr, chart);
  CCHintWnd* hint = chart->GetHint();
  CRect area;
  chart->GetClientRect(&area);
  hint->ShowHint(area.right - 5, 150, "a hint of some width", area, 0);
  CRect box;
  hint->GetWindowRect(&box);
  chart->ScreenToClient(&box);
  EXPECT_GT(box.Width(), 20);
  EXPECT_EQ(area.right - 5, box.right);
  hint->ShowHint(20, 150, "a hint of some width", area, 0);
  hint->GetWindowRect(&box);
  chart->ScreenToClient(&box);
  EXPECT_EQ(20, box.left);
  EXPECT_EQ(150, box.bottom);
  // Near the top it is moved down to the area's top plus the inset.
  hint->ShowHint(20, 3, "a hint of some width", area, 2);
  hint->GetWindowRect(&box);
  chart->ScreenToClient(&box);
  EXPECT_EQ(2, box.top);
}

// The data that once divided by zero, took logarithms of negatives or
// never ended its scale search: every kind lays out and paints.
struct AwkwardCase {
  const char* name;
  std::vector<float> values;
  BOOL log;
  int width;
  const char* label;
};

TEST_F(ChartWindowTest, AwkwardDataPaintsInEveryKind) {
  const AwkwardCase cases[] = {
      {"no items", {}, FALSE, 400, "G"},
      {"all -1", {-1, -1, -1}, FALSE, 400, "G"},
      {"log of zeros and negatives", {0, -5, 100, 0.5f}, TRUE, 400, "G"},
      {"narrow with long labels", {5, 2000, 7}, FALSE, 150, "a group label far longer than the chart is wide"},
      {"total 0 with a negative member", {3, -3}, FALSE, 400, "G"},
      {"a negative member", {3, -1, 4}, FALSE, 400, "G"},
  };
  for (const AwkwardCase& c : cases) {
    for (int kind = ckPie; kind <= ckHBar3D; ++kind) {
      CTestChartData data(1);
      for (size_t i = 0; i < c.values.size(); ++i) data.Add(c.values[i], 0, {int(i)});
      DiagCapture diag;
      CCChart* chart = MakeChart(&data, kind, CRect(10, 10, 10 + c.width, 310), kEnglishLanguage, [&](CCChart& ch) {
        ch.SetLogScale(c.log);
        ch.SetShowGrid(TRUE);
        CCBitSet none(1), all(1);
        all.SetAll();
        ch.SetLabelTemplates(&none, &all, c.label, "h");
      });
      SCOPED_TRACE(std::string(c.name) + ", kind " + std::to_string(kind));
      if (!chart) {
        // Only vertical bars may refuse a window narrower than two of
        // their scale numbers and a bar's depth: too small, not a fault.
        EXPECT_TRUE(c.width < 200 && (kind == ckVBar || kind == ckVBar3D));
        continue;
      }
      EXPECT_TRUE(chart->IsReady());
      chart->Invalidate();
      chart->UpdateWindow();
      PumpPending();
      EXPECT_EQ(0, diag.Asserts());
      if (CCHBarChart* bars = chart->GetHBar()) {
        EXPECT_LE(bars->GetStepCount(), 20);
      }
      if (CCVBarChart* bars = chart->GetVBar()) {
        EXPECT_LE(bars->GetStepCount(), 40);
      }
      if (c.values.empty() && chart->GetTable()) {
        EXPECT_EQ(0, chart->GetTable()->GetListBox()->GetRowCount());
      }
    }
  }
}

TEST_F(ChartWindowTest, APieGroupOfTotalZeroHasNoSlicesToPointAt) {
  CTestChartData data(1);
  data.Add(0, 0, {0});
  data.Add(-3, 0, {1});
  CCChart* chart = MakeChart(&data, ckPie, CRect(10, 10, 410, 310), kEnglishLanguage, OneGroup);
  ASSERT_NE(nullptr, chart);
  for (CCGroupMember* m : Members(*chart)) EXPECT_TRUE(IsRectEmpty(&m->hitRect));
  // The group's label shows once the chart has painted; no slice then.
  ASSERT_TRUE(ChartInkShows());
  const CPoint centre = PieCentre(*chart);
  EXPECT_TRUE(ChartShows(centre.x, centre.y, kChartBack));
}

TEST_F(ChartWindowTest, ALabelCutByAZoomOutIsWholeAfterZoomingBackIn) {
  CTestChartData data(1);
  data.Add(3, 0, {0});
  const char* label = "a label as wide as the pie";
  CCChart* chart = MakeChart(&data, ckVBar, CRect(10, 10, 410, 310), kEnglishLanguage, [&](CCChart& c) {
    CCBitSet none(1);
    c.SetItemSize(200);
    c.SetLabelTemplates(&none, &none, label, "h");
  });
  ASSERT_NE(nullptr, chart);
  const int size = chart->m_settings.nItemSize;
  ASSERT_TRUE(chart->GetVBar()->Zoom(-(size - chart->GetVBar()->GetLabelWidth())));
  ASSERT_TRUE(chart->GetVBar()->Zoom(size));
  EXPECT_STREQ(label, chart->GetGroupList()->next->text);
  CCChart* pie = MakeChart(&data, ckPie, CRect(10, 10, 410, 310), kEnglishLanguage, [&](CCChart& c) {
    CCBitSet none(1);
    c.SetLabelTemplates(&none, &none, label, "h");
  });
  ASSERT_NE(nullptr, pie);
  ASSERT_TRUE(pie->GetPie()->Zoom(-(pie->m_settings.nItemSize - 5)));
  ASSERT_TRUE(pie->GetPie()->Zoom(500));
  EXPECT_STREQ(label, pie->GetGroupList()->next->text);
  // A radius below one pixel is refused.
  EXPECT_FALSE(pie->GetPie()->Zoom(-10000));
  EXPECT_GE(pie->m_settings.nItemSize, 1);
}

TEST_F(ChartWindowTest, SetKindIntoAWindowTooSmallSendsEvent3) {
  CTestChartData data(1);
  data.Add(3, 0, {0});
  CCChart* chart = MakeChart(&data, ckTable, CRect(10, 10, 70, 50), kEnglishLanguage, OneGroupPerItem);
  ASSERT_NE(nullptr, chart);
  CListenerWindow listener;
  chart->AddListener(&listener, 0xFFFF);
  EXPECT_EQ(0, chart->SetKind(ckPie3D));
  EXPECT_FALSE(chart->IsReady());
  EXPECT_EQ(std::vector<WPARAM>{ceLayoutFailed}, listener.Codes(CCWM_CHART_NOTIFY));
  // Painting a chart that is not ready does nothing.
  chart->Invalidate();
  chart->UpdateWindow();
  EXPECT_EQ(1, chart->SetKind(ckTable));
  EXPECT_TRUE(chart->IsReady());
}

TEST_F(ChartWindowTest, AStandaloneChartWithoutBarsListensToTheOnesItMakes) {
  CTestChartData data(1);
  for (int i = 0; i < 8; ++i) data.Add(float(i), 0, {i});
  CCChart* chart = MakeChart(&data, ckHBar, CRect(10, 10, 310, 210), kEnglishLanguage, OneGroupPerItem);
  ASSERT_NE(nullptr, chart);
  ASSERT_NE(nullptr, chart->GetVScrollBar());
  ASSERT_NE(nullptr, chart->GetHScrollBar());
  ASSERT_GT(chart->GetHBar()->GetMaxScroll(), 0);
  chart->GetVScrollBar()->SetPos(chart->GetHBar()->GetMaxScroll(), TRUE, FALSE);
  chart->SendMessage(CCWM_SCROLL_NOTIFY, SB_BOTTOM, reinterpret_cast<LPARAM>(chart->GetVScrollBar()));
  EXPECT_EQ(chart->GetHBar()->GetMaxScroll(), chart->m_nScrollPos);
  // Another bar's notification is not the renderer's.
  EXPECT_EQ(-1, chart->SendMessage(CCWM_SCROLL_NOTIFY, SB_TOP, reinterpret_cast<LPARAM>(chart->GetHScrollBar())));
}

}  // namespace
