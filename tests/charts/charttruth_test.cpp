// The charts read as a user reads them, from the pixels on the screen: every
// bar ends on the grid line of its value, horizontal and vertical, flat and
// with depth, in both directions; nothing of a bar is drawn past the frame or
// behind its base line, and no bar is cut; every value label shows whole; the
// vertical scale's numbers keep off the frame; the Persian table shows the
// words the pie shows; a pie's wall leaves its group label alone; labels,
// cells and hints show the backslashes of their texts; a hint is as tall as
// the labels and keeps its text off its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchttbl.h"
#include "lib/charts/cchbchrt.h"
#include "lib/charts/cchntwnd.h"
#include "lib/charts/ccpiecht.h"
#include "lib/charts/ccvbchrt.h"
#include "lib/controls/cclstbox.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccbitset.h"
#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccfsm.h"
#include "tests/charts/chartfixture.h"
#include "tests/charts/chartpicture.h"
#include "tests/support/diagcapture.h"
#include "tests/support/productfonts.h"
#include "tests/support/screencap.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/windowshot.h"
#include "tests/support/surface.h"

namespace {

const COLORREF kGridColour = RGB(0, 0, 255);
// Bright bar colours, so that none of their shades reads as the black text.
const COLORREF kBarColours[] = {RGB(250, 170, 60), RGB(120, 220, 120), RGB(230, 130, 230)};


// A bar's extent on the screen, over its three shades.
struct BarPixels {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // every shade
  int frontFirst = 1 << 20, frontLast = -1;  // the front face along the item axis
  int count = 0;
};

// A bar as the chart drew it: its colour and its item's value.
struct DrawnBar {
  COLORREF colour;
  float value;
};

class ChartTruthTest : public ChartWindowTest {
 protected:
  // The bars in the chart's order; the group's sort decides which item
  // takes which colour.
  static std::vector<DrawnBar> Bars(CCChart& chart, const CTestChartData& data) {
    std::vector<DrawnBar> bars;
    for (CCGroupNode* node = chart.GetGroupList()->next; node; node = node->next)
      for (CCGroupMember* m = node->members->next; m; m = m->next)
        bars.push_back({m->colour, data.m_items[size_t(m->item)].value});
    return bars;
  }

  ChartTruthTest() { m_lineColour = kGridColour; }

  static std::vector<COLORREF> Shades(COLORREF colour) { return {colour, Darker(colour, 20), Darker(colour, 40)}; }

  // A chart of one group whose bars are coloured kBarColours in turn.
  CCChart* MakeBars(CTestChartData& data, int kind, int direction, const CRect& rect, int language = kEnglishLanguage) {
    return MakeChart(&data, kind, rect, language, [&](CCChart& c) {
      c.SetDirection(direction);
      c.SetShowGrid(TRUE);
      c.SetItemSize(30);
      for (int i = 0; i < 3; ++i) c.SetColour(i, kBarColours[i]);
      const int attribs = c.GetData()->GetAttribCount();
      CCBitSet none(attribs), all(attribs);
      all.SetAll();
      c.SetLabelTemplates(&none, &all, "Group", "hint %0");
    });
  }

  // The chart as the screen shows it once every bar colour is there.
  std::unique_ptr<CChartPicture> WaitForBars(int bars) {
    std::vector<COLORREF> colours;
    for (int i = 0; i < bars; ++i) colours.push_back(kBarColours[i % 3]);
    std::unique_ptr<CChartPicture> picture;
    ReadPictureShowing(m_rect, colours, &picture);
    return picture;
  }

  static BarPixels Measure(const CChartPicture& picture, COLORREF colour, bool horizontal) {
    const std::vector<COLORREF> shades = Shades(colour);
    BarPixels bar;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) {
        const COLORREF c = picture.At(x, y);
        if (std::find(shades.begin(), shades.end(), c) == shades.end()) continue;
        ++bar.count;
        bar.left = std::min(bar.left, x);
        bar.right = std::max(bar.right, x);
        bar.top = std::min(bar.top, y);
        bar.bottom = std::max(bar.bottom, y);
        if (c == colour) {
          const int along = horizontal ? y : x;
          bar.frontFirst = std::min(bar.frontFirst, along);
          bar.frontLast = std::max(bar.frontLast, along);
        }
      }
    return bar;
  }

  // The dotted grid lines: across the rows (horizontal bars) or columns
  // (vertical bars) that hold only background and lines, the columns (rows)
  // often in the line colour but never for long at a stretch, as solid
  // frame lines are. Ordered from the value 0 outward.
  static std::vector<int> GridLines(const CChartPicture& picture, bool horizontal) {
    auto plain = [&](COLORREF c) { return c == kChartBack || c == kGridColour; };
    const int across = horizontal ? picture.Height() : picture.Width();
    const int along = horizontal ? picture.Width() : picture.Height();
    auto at = [&](int a, int b) { return horizontal ? picture.At(b, a) : picture.At(a, b); };
    std::vector<int> empty;
    for (int a = 0; a < across; ++a) {
      bool onlyPlain = true;
      for (int b = 0; b < along && onlyPlain; ++b) onlyPlain = plain(at(a, b));
      if (onlyPlain) empty.push_back(a);
    }
    std::vector<int> lines;
    if (empty.size() < 20) return lines;
    for (int b = 0; b < along; ++b) {
      // Dotted: often the line colour, never for long at a stretch.
      int seen = 0, run = 0, longest = 0;
      for (size_t i = 0; i < empty.size(); ++i) {
        const bool line = at(empty[i], b) == kGridColour;
        seen += line;
        run = line && i > 0 && empty[i - 1] + 1 == empty[i] ? run + 1 : int(line);
        longest = std::max(longest, run);
      }
      if (seen * 5 >= int(empty.size()) && longest < 12) lines.push_back(b);
    }
    if (!horizontal) std::reverse(lines.begin(), lines.end());
    return lines;
  }

  // Whether the text shows whole somewhere in the box (right and bottom
  // inclusive): each pixel of its ink, as the chart's font draws it alone,
  // is dark on the screen.
  static bool TextShowsWhole(const CChartPicture& picture, const std::string& text, const CRect& box, int language) {
    return FindText(picture, text, language, CRect(box.left, box.top, box.right + 1, box.bottom + 1)).x >= 0;
  }
};

struct BarCase {
  int kind;
  int direction;
};

const BarCase kBarCases[] = {{ckHBar, 0}, {ckHBar, 1}, {ckHBar3D, 0}, {ckHBar3D, 1},
                             {ckVBar, 0}, {ckVBar, 1}, {ckVBar3D, 0}, {ckVBar3D, 1}};

std::string Name(const BarCase& c) {
  return "kind " + std::to_string(c.kind) + ", direction " + std::to_string(c.direction);
}

TEST_F(ChartTruthTest, EveryBarEndsOnTheGridLineOfItsValue) {
  const float values[] = {10, 20, 30};
  for (const BarCase& c : kBarCases) {
    SCOPED_TRACE(Name(c));
    CTestChartData data(1);
    for (int i = 0; i < 3; ++i) data.Add(values[i], 0, {i});
    CCChart* chart = MakeBars(data, c.kind, c.direction, CRect(10, 10, 510, 370));
    ASSERT_NE(nullptr, chart);
    const bool horizontal = c.kind == ckHBar || c.kind == ckHBar3D;
    const int step = horizontal ? chart->GetHBar()->GetStepValue() : chart->GetVBar()->GetStepValue();
    const int steps = horizontal ? chart->GetHBar()->GetStepCount() : chart->GetVBar()->GetStepCount();
    ASSERT_EQ(0, 10 % step) << "the step " << step << " leaves 10, 20 and 30 between grid lines";
    std::unique_ptr<CChartPicture> picture = WaitForBars(3);
    SaveWindowBitmap(chart->GetSafeHwnd(), ShotsFolder() + "\\chart-truth-" + std::to_string(c.kind) + "-" +
                                               std::to_string(c.direction) + ".bmp");
    const std::vector<int> grid = GridLines(*picture, horizontal);
    std::string seen;
    for (int line : grid) seen += " " + std::to_string(line);
    ASSERT_EQ(size_t(steps - 1), grid.size()) << "grid lines at" << seen;
    // With depth the grid stands on the back wall; a bar's far end stands
    // short of it by the depth its faces leave behind them.
    int behind = 0;
    if (c.kind == ckHBar3D)
      behind = chart->GetHBar()->GetDepth() - chart->GetHBar()->GetBarShift() - chart->GetHBar()->GetBarDepth();
    if (c.kind == ckVBar3D)
      behind = chart->GetVBar()->GetDepth() - chart->GetVBar()->GetBarShift() - chart->GetVBar()->GetBarDepth();
    for (const DrawnBar& drawn : Bars(*chart, data)) {
      const BarPixels bar = Measure(*picture, drawn.colour, horizontal);
      ASSERT_GT(bar.count, 0) << "the bar of " << drawn.value;
      const int line = grid[size_t(drawn.value / step) - 1] + (horizontal ? -behind : behind);
      const int end = horizontal ? bar.right : bar.top;
      EXPECT_LE(std::abs(end - line), 1) << "the bar of " << drawn.value << " ends at " << end
                                         << ", its grid line stands at " << line;
    }
  }
}

TEST_F(ChartTruthTest, BarsStayInsideTheFrameAndOnTheirBaseLineAndNoneIsCut) {
  for (const BarCase& c : kBarCases) {
    SCOPED_TRACE(Name(c));
    CTestChartData data(1);
    for (int i = 0; i < 3; ++i) data.Add(float(5 + 12 * i), 0, {i});
    CCChart* chart = MakeBars(data, c.kind, c.direction, CRect(10, 10, 510, 370));
    ASSERT_NE(nullptr, chart);
    const bool horizontal = c.kind == ckHBar || c.kind == ckHBar3D;
    std::unique_ptr<CChartPicture> picture = WaitForBars(3);
    CRect area;
    int base = 0;
    if (horizontal) {
      area = chart->GetHBar()->GetChartArea();
      base = chart->GetHBar()->GetPlotRect().left;
    } else {
      area = chart->GetVBar()->GetChartArea();
      base = area.top + chart->GetVBar()->GetPlotRect().bottom;
    }
    std::vector<int> extents;
    for (COLORREF colour : kBarColours) {
      const BarPixels bar = Measure(*picture, colour, horizontal);
      ASSERT_GT(bar.count, 0);
      EXPECT_GE(bar.left, area.left);
      EXPECT_LT(bar.right, area.right);
      EXPECT_GE(bar.top, area.top);
      EXPECT_LT(bar.bottom, area.bottom);
      if (horizontal)
        EXPECT_GT(bar.left, base) << "a bar stands left of the value axis";
      else
        EXPECT_LE(bar.bottom, base) << "a bar stands below the floor";
      extents.push_back(bar.frontLast - bar.frontFirst);
    }
    // Every front face as thick as the others: none is cut by the picture's
    // edge or hidden under a neighbour.
    const auto [thinnest, thickest] = std::minmax_element(extents.begin(), extents.end());
    EXPECT_LE(*thickest - *thinnest, 1);
  }
}

TEST_F(ChartTruthTest, EveryValueLabelShowsWholeByItsOwnBarOrNotAtAll) {
  // A short bar between two tall ones: their caps and side faces reach over
  // it where its value stands. Each label its own text, so that one is not
  // taken for the other.
  const float values[] = {30, 10, 29};
  for (const BarCase& c : kBarCases) {
    SCOPED_TRACE(Name(c));
    CTestChartData data(1);
    for (int i = 0; i < 3; ++i) data.Add(values[i], 0, {i});
    CCChart* chart = MakeBars(data, c.kind, c.direction, CRect(10, 10, 510, 370));
    ASSERT_NE(nullptr, chart);
    const bool horizontal = c.kind == ckHBar || c.kind == ckHBar3D;
    std::unique_ptr<CChartPicture> picture = WaitForBars(3);
    SaveWindowBitmap(chart->GetSafeHwnd(), ShotsFolder() + "\\chart-values-" + std::to_string(c.kind) + "-" +
                                               std::to_string(c.direction) + ".bmp");
    for (const DrawnBar& drawn : Bars(*chart, data)) {
      const BarPixels bar = Measure(*picture, drawn.colour, horizontal);
      char value[32], prepared[64];
      std::snprintf(value, sizeof value, "%5.1f", drawn.value);
      chart->PrepareText(value, prepared, sizeof prepared, horizontal ? 0 : 1);
      // Looked for in the whole row right of a horizontal bar's end, the
      // whole column above a vertical bar's top: it stands by its own bar,
      // beyond its end or on it, within a font height; a tall bar's has
      // room there, and a short one's with no room by its bar is left out,
      // never lifted beside a tall bar's.
      const CRect box = horizontal ? CRect(bar.right - 60, bar.top - 40, m_rect.Width(), bar.bottom + 10)
                                   : CRect(bar.left - 30, 0, bar.right + 10, bar.top + 30);
      const POINT at = FindText(*picture, prepared, kEnglishLanguage, CRect(box.left, box.top, box.right + 1, box.bottom + 1));
      if (drawn.value != values[1]) {
        EXPECT_GE(at.x, 0) << "the value of the bar of " << drawn.value;
      }
      if (at.x < 0) continue;
      const int reach = 2 * chart->FontHeight();
      EXPECT_TRUE(at.x >= bar.left - reach && at.x <= bar.right + reach && at.y >= bar.top - reach &&
                  at.y <= bar.bottom + reach)
          << "the value of the bar of " << drawn.value << " at (" << at.x << ", " << at.y << "), off its bar ("
          << bar.left << ", " << bar.top << ", " << bar.right << ", " << bar.bottom << ")";
    }
  }
}

TEST_F(ChartTruthTest, TheVerticalScalesNumbersKeepOffTheFrame) {
  for (int direction : {0, 1}) {
    SCOPED_TRACE(direction);
    CTestChartData data(1);
    // A largest value whose scale tops out at a wide number.
    for (int i = 0; i < 3; ++i) data.Add(float(800 + 100 * i), 0, {i});
    CCChart* chart = MakeChart(&data, ckVBar, CRect(10, 10, 510, 370), kEnglishLanguage, [&](CCChart& c) {
      c.SetDirection(direction);
      c.SetBorderStyle(1);
      c.SetItemSize(30);
      CCBitSet none(1), all(1);
      all.SetAll();
      c.SetLabelTemplates(&none, &all, "Group", "hint %0");
    });
    ASSERT_NE(nullptr, chart);
    ASSERT_TRUE(ChartInkShows());
    // The single sunken frame: grey down the left edge, white down the
    // right; the numbers stand beside it, never on it.
    const int x = direction == 0 ? 0 : m_rect.Width() - 1;
    const COLORREF frame = direction == 0 ? RGB(127, 127, 127) : RGB(255, 255, 255);
    std::unique_ptr<CChartPicture> picture;
    ASSERT_TRUE(PumpUntil([&] {
      picture.reset(new CChartPicture(m_rect));
      return picture->At(x, m_rect.Height() / 2) == frame;
    }));
    int inkInColumn = 0;
    for (int y = 1; y < m_rect.Height() - 1; ++y) inkInColumn += picture->At(x, y) != frame;
    EXPECT_EQ(0, inkInColumn);
    // And the numbers are there: dark ink between the frame and the strip.
    const CRect& area = chart->GetVBar()->GetChartArea();
    int ink = 0;
    const int from = direction == 0 ? 1 : area.right + 1, to = direction == 0 ? area.left - 1 : m_rect.Width() - 1;
    for (int y = 1; y < m_rect.Height() - 1; ++y)
      for (int col = from; col < to; ++col) ink += IsDark(picture->At(col, y));
    EXPECT_GT(ink, 20);
  }
}

// Ten thousand bars in some 300 groups with labels far longer than a label
// holds: wherever the view is scrolled, it shows the bars that stand there.
TEST_F(ChartTruthTest, TenThousandBarsShowWhereverTheViewIsScrolled) {
  const std::string longLabel = "G%0 " + std::string(2000, 'x');
  for (int kind : {ckHBar3D, ckVBar3D}) {
    for (const std::string& label : {std::string("G%0"), longLabel}) {
      SCOPED_TRACE(std::to_string(kind) + ", a label of " + std::to_string(label.size()));
      CTestChartData data(2);
      for (int i = 0; i < 10000; ++i) data.Add(float(5 + i % 20), 0, {i / 33, i % 3});
      CCChart* chart = MakeChart(&data, kind, CRect(10, 10, 510, 370), kEnglishLanguage, [&](CCChart& c) {
        c.SetItemSize(30);
        for (int i = 0; i < 3; ++i) c.SetColour(i, kBarColours[i]);
        CCBitSet group(2), colour(2);
        group.Set(0, TRUE);
        colour.Set(1, TRUE);
        c.SetLabelTemplates(&group, &colour, label.c_str(), "hint %0");
      });
      ASSERT_NE(nullptr, chart);
      ASSERT_EQ(304, chart->GetGroup()->GetGroupCount());
      // A label as wide as the chart is cut to leave the bars room: the
      // chart still lays out and paints.
      if (label.size() > 100) {
        EXPECT_TRUE(chart->IsReady());
        EXPECT_TRUE(ChartInkShows());
        continue;
      }
      std::vector<CCGroupMember*> members;
      for (CCGroupNode* node = chart->GetGroupList()->next; node; node = node->next)
        for (CCGroupMember* m = node->members->next; m; m = m->next) members.push_back(m);
      for (int item : {0, 5000, 9999}) {
        chart->ScrollToItem(item);
        CCGroupMember* bar = members[size_t(item)];
        CPoint middle;
        if (kind == ckHBar3D) {
          CCHBarChart* bars = chart->GetHBar();
          // Direction 0: the picture's foot is the content's end.
          const int toWindowY = bars->GetChartArea().top - (bars->GetMaxScroll() - chart->m_nScrollPos);
          const int frontRight = bar->hitRect.right - bars->GetValueWidth();
          middle = CPoint(bars->GetChartArea().left + (bar->hitRect.left + frontRight) / 2,
                          toWindowY + (bar->hitRect.top + bar->hitRect.bottom) / 2);
        } else {
          CCVBarChart* bars = chart->GetVBar();
          const int centre = (bar->hitRect.left + bar->hitRect.right) / 2;
          middle = CPoint(bars->GetChartArea().left + centre - chart->m_nScrollPos,
                          bars->GetChartArea().top + bar->hitRect.bottom - 3);
        }
        EXPECT_TRUE(ChartShows(middle.x, middle.y, bar->colour)) << "item " << item;
      }
    }
  }
}

// The wall of a 3-D pie stands between the pie and its group label, and
// every percent label stands clear of the faces and walls.
TEST_F(ChartTruthTest, APiesWallAndFacesLeaveEveryLabelWhole) {
  CTestChartData data(1);
  const float values[] = {40, 25, 20, 15};
  for (int i = 0; i < 4; ++i) data.Add(values[i], 0, {i});
  CCChart* chart = MakeChart(&data, ckPie3D, CRect(10, 10, 510, 370), kEnglishLanguage, [](CCChart& c) {
    c.SetItemSize(400);
    for (int i = 0; i < 3; ++i) c.SetColour(i, kBarColours[i]);
    c.SetColour(3, RGB(140, 200, 250));
    CCBitSet none(1), all(1);
    all.SetAll();
    c.SetLabelTemplates(&none, &all, "Quarterly shares", "hint %0");
  });
  ASSERT_NE(nullptr, chart);
  ASSERT_GT(chart->GetPie()->GetDepth(), 10);
  std::unique_ptr<CChartPicture> picture = WaitForBars(3);
  const int h = m_rect.Height();
  EXPECT_TRUE(TextShowsWhole(*picture, "Quarterly shares", CRect(0, h - 3 * chart->FontHeight(), m_rect.Width(), h),
                             kEnglishLanguage));
  for (float value : values) {
    char text[32];
    std::snprintf(text, sizeof text, "%5.1f", value);
    EXPECT_TRUE(TextShowsWhole(*picture, text, CRect(0, 0, m_rect.Width(), h), kEnglishLanguage)) << text;
  }
}

// The Persian fonts of the product, for the tests that compare Persian words.
class PersianChartTruthTest : public ChartTruthTest {
 protected:
  void SetUp() override { m_fonts.reset(new CProductFonts(FONT_DATA_DIR)); }
  void TearDown() override {
    m_chart.reset();
    m_fonts.reset();
  }

  // The dark ink of a band of the picture, cut to its bounding box: one
  // string a row, '#' for ink.
  static std::vector<std::string> Ink(const CChartPicture& picture, const CRect& band) {
    CRect box(band.right, band.bottom, band.left, band.top);
    for (int y = band.top; y < band.bottom; ++y)
      for (int x = band.left; x < band.right; ++x)
        if (IsInk(picture.At(x, y))) {
          box.left = std::min<int>(box.left, x);
          box.right = std::max<int>(box.right, x + 1);
          box.top = std::min<int>(box.top, y);
          box.bottom = std::max<int>(box.bottom, y + 1);
        }
    std::vector<std::string> rows;
    for (int y = box.top; y < box.bottom; ++y) {
      std::string row;
      for (int x = box.left; x < box.right; ++x) row += IsInk(picture.At(x, y)) ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  // The black text, not the table's grey rules.
  static bool IsInk(COLORREF c) {
    return c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100;
  }

  // The ink of text drawn alone in the chart's font number for language,
  // as Ink cuts it.
  static std::vector<std::string> InkAlone(const std::string& text, int language) {
    const CChartPicture alone = TextAlone(text, language, 4);
    return Ink(alone, CRect(0, 0, alone.Width(), alone.Height()));
  }

  // Ink as lines of text, for a failure to show.
  static std::string Rows(const std::vector<std::string>& ink) {
    std::string text;
    for (const std::string& r : ink) text += r + "\n";
    return text;
  }

  // A label's ink split at its widest gap of blank columns: the words on
  // either side, each cut to its own box.
  static std::pair<std::vector<std::string>, std::vector<std::string>> SplitAtWidestGap(
      const std::vector<std::string>& ink) {
    if (ink.empty()) return {};
    const int width = int(ink[0].size());
    int gapStart = -1, gapLength = 0;
    for (int x = 0; x < width;) {
      int end = x;
      while (end < width && std::all_of(ink.begin(), ink.end(), [&](const std::string& r) { return r[end] == '.'; }))
        ++end;
      if (end - x > gapLength) {
        gapStart = x;
        gapLength = end - x;
      }
      x = end + 1;
    }
    auto part = [&](int from, int to) {
      std::vector<std::string> rows;
      for (const std::string& r : ink) rows.push_back(r.substr(from, to - from));
      // Cut to the part's own box.
      while (!rows.empty() && rows.front().find('#') == std::string::npos) rows.erase(rows.begin());
      while (!rows.empty() && rows.back().find('#') == std::string::npos) rows.pop_back();
      return rows;
    };
    if (gapStart < 0) return {ink, {}};
    return {part(0, gapStart), part(gapStart + gapLength, width)};
  }

  std::unique_ptr<CProductFonts> m_fonts;
};

// The table's cell for a text attribute shows the pie's group label for
// it: a Persian word, and a Latin word beside it in Latin letters, in the
// label's order.
TEST_F(PersianChartTruthTest, ThePersianTableShowsThePiesWords) {
  // "Poems".
  const std::string word = PersianWord("\xd4\xda\xd1");
  ASSERT_FALSE(word.empty());
  const std::vector<std::string> latinWord = InkAlone("Group", kEnglishLanguage);
  ASSERT_FALSE(latinWord.empty());
  // The Latin word read last in the cell (at its left) and read first (at
  // its right, with the Persian word drawn on after it).
  for (const std::string& text : {word, "Group " + word, word + " Group"}) {
    SCOPED_TRACE(text);
    auto fill = [&](CTestChartData& data) {
      data.Add(5, RGB(0, 0, 0), {0}, {text});
      data.Add(5, RGB(0, 0, 0), {0}, {text});
    };
    auto templates = [](CCChart& c) {
      c.SetColour(0, RGB(0, 0, 0));
      CCBitSet none(1);
      c.SetLabelTemplates(&none, &none, "%0", "h");
    };
    // The pie's group label: the one line of ink at the foot of the chart.
    CTestChartData pieData(1, {0});
    fill(pieData);
    CCChart* pie = MakeChart(&pieData, ckPie, CRect(10, 10, 410, 310), 0, templates);
    ASSERT_NE(nullptr, pie);
    ASSERT_TRUE(ChartInkShows());
    const int fontHeight = pie->FontHeight();
    std::vector<std::string> pieLabel;
    ASSERT_TRUE(PumpUntil([&] {
      CChartPicture picture(m_rect);
      pieLabel = Ink(picture, CRect(0, m_rect.Height() - fontHeight - 2, m_rect.Width(), m_rect.Height()));
      return !pieLabel.empty();
    }));
    // The table's second row (the first may show the selection): its text
    // column is one of its two halves.
    CTestChartData tableData(1, {0});
    fill(tableData);
    CCChart* table = MakeChart(&tableData, ckTable, CRect(10, 10, 410, 310), 0, templates);
    ASSERT_NE(nullptr, table);
    ASSERT_TRUE(ChartInkShows());
    CCListBox* list = table->GetTable()->GetListBox();
    ASSERT_NE(nullptr, list);
    bool same = false;
    std::vector<std::string> cell;
    // Read until the table's rows are on the screen and one cell is the label.
    PumpUntil([&] {
      const CChartPicture picture(m_rect);
      for (int row = 0; row < 2 && !same; ++row) {
        const CRect rowRect = list->GetRowRect(row);
        for (int half = 0; half < 2 && !same; ++half) {
          cell = Ink(picture, CRect(half * m_rect.Width() / 2, rowRect.top, (half + 1) * m_rect.Width() / 2,
                                    rowRect.bottom));
          same = cell == pieLabel;
        }
      }
      return same;
    });
    EXPECT_TRUE(same) << "the pie shows\n" << Rows(pieLabel) << "the table shows (last cell looked at)\n"
                      << Rows(cell);
    const auto parts = SplitAtWidestGap(cell);
    if (text == word + " Group") {
      EXPECT_EQ(Rows(latinWord), Rows(parts.second));
    }
    if (text == "Group " + word) {
      // Both show the Latin word as the Latin font draws it.
      EXPECT_EQ(Rows(latinWord), Rows(parts.first));
      SaveWindowBitmap(table->GetSafeHwnd(), ShotsFolder() + "\\chart-table-fa-latin.bmp");
    }
  }
}

// The label of a Persian chart whose template has a Latin word: the word
// shows in Latin letters, and the Persian word as a label of it alone shows
// it.
TEST_F(PersianChartTruthTest, ALatinWordOfAPersianLabelShowsInLatinLetters) {
  // "Poems".
  const std::string word = PersianWord("\xd4\xda\xd1");
  ASSERT_FALSE(word.empty());
  const std::vector<std::string> latinWord = InkAlone("Group", kEnglishLanguage);
  ASSERT_FALSE(latinWord.empty());
  const COLORREF bright = RGB(250, 170, 60);
  // The label's ink: under a pie the band of its line at the chart's foot;
  // under bars the rows below the bars and their floor, within the group.
  auto labelInk = [&](CCChart& chart, const CChartPicture& picture) {
    if (chart.m_settings.nKind == ckPie)
      return Ink(picture, CRect(0, picture.Height() - chart.FontHeight() - 2, picture.Width(), picture.Height()));
    int lastBarRow = -1, left = picture.Width(), right = -1;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (picture.At(x, y) == bright) {
          lastBarRow = y;
          left = std::min(left, x);
          right = std::max(right, x);
        }
    if (lastBarRow < 0) return std::vector<std::string>();
    // Past the floor line.
    int top = lastBarRow + 1;
    while (top < picture.Height() && IsInk(picture.At((left + right) / 2, top))) ++top;
    return Ink(picture, CRect(left, top, right + 1, picture.Height()));
  };
  for (int kind : {ckPie, ckVBar}) {
    SCOPED_TRACE(kind);
    // The label under a template, read until done says it is whole.
    auto show = [&](const char* groupTemplate, const std::function<bool(const std::vector<std::string>&)>& done) {
      std::vector<std::string> ink;
      CTestChartData data(1, {0});
      for (int i = 0; i < 3; ++i) data.Add(5, bright, {0}, {word});
      CCChart* chart = MakeChart(&data, kind, CRect(10, 10, 410, 310), 0, [&](CCChart& c) {
        c.SetItemSize(kind == ckPie ? 120 : 60);
        c.SetUseSeriesColours(TRUE);
        c.SetColour(0, bright);
        CCBitSet none(1);
        c.SetLabelTemplates(&none, &none, groupTemplate, "h");
      });
      if (!chart || !ChartInkShows()) return ink;
      PumpUntil([&] {
        ink = labelInk(*chart, CChartPicture(m_rect));
        return done(ink);
      });
      return ink;
    };
    const std::vector<std::string> persianAlone =
        show("%0", [](const std::vector<std::string>& ink) { return !ink.empty(); });
    ASSERT_FALSE(persianAlone.empty());
    const auto mixed = SplitAtWidestGap(show("Group %0", [&](const std::vector<std::string>& ink) {
      const auto parts = SplitAtWidestGap(ink);
      return parts.first == latinWord && parts.second == persianAlone;
    }));
    EXPECT_EQ(Rows(latinWord), Rows(mixed.first)) << "the Latin word at the label's left";
    EXPECT_EQ(Rows(persianAlone), Rows(mixed.second)) << "the Persian word at its right";
  }
}

// A hint of a Persian chart shows its Latin word in Latin letters and its
// Persian word as the group label shows it, in the order a right-to-left
// reader reads its template: the word first, at the right.
TEST_F(PersianChartTruthTest, AHintShowsItsLatinWordInLatinLettersAndItsPersianWordAsTheLabelDoes) {
  // "Poems".
  const std::string word = PersianWord("\xd4\xda\xd1");
  ASSERT_FALSE(word.empty());
  CTestChartData data(1, {0});
  data.Add(5, 0, {0}, {word});
  CCChart* chart = MakeChart(&data, ckPie, CRect(10, 10, 410, 310), 0, [&](CCChart& c) {
    c.SetHint(kChartFont, RGB(255, 255, 255), RGB(0, 0, 0));
    CCBitSet none(1);
    c.SetLabelTemplates(&none, &none, "%0", "h");
  });
  ASSERT_NE(nullptr, chart);
  ASSERT_TRUE(ChartInkShows());
  std::vector<std::string> label;
  ASSERT_TRUE(PumpUntil([&] {
    label = Ink(CChartPicture(m_rect), CRect(0, m_rect.Height() - chart->FontHeight() - 2, m_rect.Width(),
                                             m_rect.Height()));
    return !label.empty();
  }));
  const std::vector<std::string> latinWord = InkAlone("Group", kEnglishLanguage);
  CCHintWnd* hint = chart->GetHint();
  ASSERT_TRUE(hint && hint->GetSafeHwnd());
  // The hint text as the group holds it: the library's code, seen from the
  // left.
  hint->ShowHint(20, 100, (word + " Group").c_str(), CRect(0, 0, m_rect.Width(), m_rect.Height()), 0);
  std::pair<std::vector<std::string>, std::vector<std::string>> parts;
  PumpUntil([&] {
    CRect box;
    hint->GetWindowRect(&box);
    // Inside the box's frame.
    box.DeflateRect(1, 1);
    parts = SplitAtWidestGap(Ink(CChartPicture(box), CRect(0, 0, box.Width(), box.Height())));
    return parts.first == latinWord && parts.second == label;
  });
  EXPECT_EQ(Rows(latinWord), Rows(parts.first)) << "the Latin word at the hint's left";
  EXPECT_EQ(Rows(label), Rows(parts.second)) << "the Persian word, read first, at its right";
  // A hint as the charts write them, with numbers, to be looked at.
  hint->ShowHint(20, 100, (word + " Q2: 18.0").c_str(), CRect(0, 0, m_rect.Width(), m_rect.Height()), 0);
  PumpPending();
  SaveWindowBitmap(hint->GetSafeHwnd(), ShotsFolder() + "\\chart-hint-fa-mixed.bmp");
}

// A label from a text with backslashes (a path) shows them: it is as wide
// as the same label with slashes but for the two glyphs' widths, its ink is
// the text's drawn alone, in English and in a Persian chart, where it is a
// Latin run; and between Persian words a backslash stands whole. Nothing is
// reported.
TEST_F(PersianChartTruthTest, ALabelShowsItsBackslashesWhereTheSameLabelShowsSlashes) {
  DiagCapture diag;
  auto latinWidth = [](const char* text) {
    return g_pFontManager->GetTextExtent(CCFSM::Literal(text).c_str(), kChartFont, kEnglishLanguage).Width();
  };
  const int glyphs = latinWidth("\\") - latinWidth("/");
  // The label of a pie of one item whose text is text; its ink when asked.
  auto label = [&](const std::string& text, int language, std::vector<std::string>* ink) {
    CTestChartData data(1, {0});
    data.Add(5, 0, {0}, {text});
    CCChart* chart = MakeChart(&data, ckPie, CRect(10, 10, 410, 310), language, [](CCChart& c) {
      c.SetItemSize(120);
      CCBitSet none(1);
      c.SetLabelTemplates(&none, &none, "%0", "h");
    });
    if (!chart || !chart->GetGroupList() || !chart->GetGroupList()->next) return -1;
    if (ink) {
      PumpUntil([&] {
        *ink = Ink(CChartPicture(m_rect), CRect(0, m_rect.Height() - chart->FontHeight() - 2, m_rect.Width(),
                                                 m_rect.Height()));
        return !ink->empty();
      });
    }
    return chart->LabelWidth(chart->GetGroupList()->next);
  };
  for (int language : {kEnglishLanguage, 0}) {
    for (const std::string text : {"a\\b\\c\\d", "C:\\Program Files\\x"}) {
      SCOPED_TRACE(text + " in language " + std::to_string(language));
      std::string slashes = text;
      std::replace(slashes.begin(), slashes.end(), '\\', '/');
      const int count = int(std::count(text.begin(), text.end(), '\\'));
      std::vector<std::string> ink;
      const int width = label(text, language, &ink);
      EXPECT_EQ(label(slashes, language, nullptr) + count * glyphs, width);
      EXPECT_EQ(latinWidth(text.c_str()), width);
      EXPECT_EQ(Rows(InkAlone(text, kEnglishLanguage)), Rows(ink));
    }
  }
  // "Poems", a backslash, "Poems": each word as alone, the backslash in
  // the Latin font between them.
  const std::string word = PersianWord("\xd4\xda\xd1");
  EXPECT_EQ(2 * label(word, 0, nullptr) + latinWidth("\\"), label(word + "\\" + word, 0, nullptr));
  EXPECT_EQ(0, diag.Count(DIAG_ERROR) + diag.Count(DIAG_ASSERT));
}

// A table cell of a path shows the path as the Latin font draws it, in an
// English and in a Persian table, with nothing reported.
TEST_F(PersianChartTruthTest, ATableCellShowsTheBackslashesOfItsText) {
  DiagCapture diag;
  const std::string path = "C:\\Program Files\\x";
  const std::vector<std::string> alone = InkAlone(path, kEnglishLanguage);
  ASSERT_FALSE(alone.empty());
  for (int language : {kEnglishLanguage, 0}) {
    SCOPED_TRACE(language);
    CTestChartData data(1, {0});
    data.Add(5, 0, {0}, {path});
    data.Add(5, 0, {0}, {path});
    CCChart* table = MakeChart(&data, ckTable, CRect(10, 10, 410, 310), language, [](CCChart& c) {
      c.SetColour(0, RGB(0, 0, 0));
      CCBitSet none(1);
      c.SetLabelTemplates(&none, &none, "%0", "h");
    });
    ASSERT_NE(nullptr, table);
    ASSERT_TRUE(ChartInkShows());
    CCListBox* list = table->GetTable()->GetListBox();
    ASSERT_NE(nullptr, list);
    // The second row (the first may show the selection); the text column
    // is one of its halves.
    std::vector<std::string> cell;
    const bool same = PumpUntil([&] {
      const CChartPicture picture(m_rect);
      const CRect row = list->GetRowRect(1);
      for (int half = 0; half < 2; ++half) {
        cell = Ink(picture, CRect(half * m_rect.Width() / 2, row.top, (half + 1) * m_rect.Width() / 2, row.bottom));
        if (cell == alone) return true;
      }
      return false;
    });
    EXPECT_TRUE(same) << "the path alone\n" << Rows(alone) << "the cell (the last half looked at)\n" << Rows(cell);
    if (language == 0) SaveWindowBitmap(table->GetSafeHwnd(), ShotsFolder() + "\\chart-table-fa-path.bmp");
  }
  EXPECT_EQ(0, diag.Count(DIAG_ERROR) + diag.Count(DIAG_ASSERT));
}

// The hint a chart shows by default is at least as tall as its labels, and
// its frame keeps clear of its text on every side, in English and in a
// Persian chart, whose hint's Latin letter and digits must not run into a
// blob.
TEST_F(PersianChartTruthTest, AHintIsAsTallAsTheLabelsAndItsFrameKeepsClearOfItsText) {
  for (int language : {kEnglishLanguage, 0}) {
    SCOPED_TRACE(language);
    const std::string text = (language == kEnglishLanguage ? std::string("Notes") : PersianWord("\xd4\xda\xd1")) +
                             " Q1: 18.0";
    CTestChartData data(1, {0});
    data.Add(5, 0, {0}, {text});
    CCChart* chart = MakeChart(&data, ckPie, CRect(10, 10, 410, 310), language, [](CCChart& c) {
      CCBitSet none(1);
      c.SetLabelTemplates(&none, &none, "%0", "%0");
    });
    ASSERT_NE(nullptr, chart);
    std::vector<std::string> label;
    ASSERT_TRUE(PumpUntil([&] {
      label = Ink(CChartPicture(m_rect), CRect(0, m_rect.Height() - chart->FontHeight() - 2, m_rect.Width(),
                                               m_rect.Height()));
      return !label.empty();
    }));
    CCHintWnd* hint = chart->GetHint();
    ASSERT_TRUE(hint && hint->GetSafeHwnd());
    const char* hintText = chart->GetGroupList()->next->members->next->text;
    hint->ShowHint(20, 100, hintText, CRect(0, 0, m_rect.Width(), m_rect.Height()), 0);
    CRect box;
    hint->GetWindowRect(&box);
    ASSERT_GT(box.Width(), 0);
    // The hint's own colours: its frame and text in white on black.
    const COLORREF fill = chart->m_settings.clrHintBack;
    int top = 0, bottom = -1, left = 0, right = -1;
    bool frameWhole = false;
    std::vector<std::string> marks;  // the box as seen, '#' where it is not the fill
    PumpUntil([&] {
      const CChartPicture picture(box);
      frameWhole = true;
      top = box.Height();
      left = box.Width();
      bottom = right = -1;
      marks.assign(size_t(box.Height()), std::string(size_t(box.Width()), '.'));
      for (int y = 0; y < box.Height(); ++y)
        for (int x = 0; x < box.Width(); ++x) {
          const bool edge = x == 0 || y == 0 || x == box.Width() - 1 || y == box.Height() - 1;
          const bool marked = picture.At(x, y) != fill;
          if (marked) marks[size_t(y)][size_t(x)] = '#';
          if (edge) {
            frameWhole = frameWhole && marked;
          } else if (marked) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
          }
        }
      return frameWhole && bottom >= 0 && left >= 2 && top >= 2 && right <= box.Width() - 3 &&
             bottom <= box.Height() - 3;
    });
    SCOPED_TRACE("the hint box as seen\n" + Rows(marks));
    EXPECT_TRUE(frameWhole);
    ASSERT_GE(bottom, 0) << "the hint shows no text";
    // Between the frame and the text's ink a pixel of fill at least.
    EXPECT_GE(left, 2);
    EXPECT_GE(top, 2);
    EXPECT_LE(right, box.Width() - 3);
    EXPECT_LE(bottom, box.Height() - 3);
    EXPECT_GE(bottom - top + 1, int(label.size())) << "the label's ink\n" << Rows(label);
    SaveWindowBitmap(hint->GetSafeHwnd(),
                     ShotsFolder() + (language == kEnglishLanguage ? "\\chart-hint-en.bmp" : "\\chart-hint-fa.bmp"));
    SaveWindowBitmap(chart->GetSafeHwnd(), ShotsFolder() + (language == kEnglishLanguage
                                                                ? "\\chart-hint-en-chart.bmp"
                                                                : "\\chart-hint-fa-chart.bmp"));
  }
}

}  // namespace
