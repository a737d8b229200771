// Bars with depth read against their scale as a user reads them, from the
// pixels on the screen: every bar and the grid stay inside the box the
// frame draws, each bar's front face ends where its value's number stands
// plus the bar's shift into the box, its foot stands on the base at that
// depth, the grid's slanted lines meet the back wall's lines, and no bar is
// drawn over a nearer bar's front face. Horizontal and vertical, both
// directions, English and Persian.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lib/charts/ccbarbox.h"
#include "lib/charts/ccchart.h"
#include "lib/charts/cchbchrt.h"
#include "lib/charts/ccvbchrt.h"
#include "lib/foundation/ccbitset.h"
#include "tests/charts/chartfixture.h"
#include "tests/charts/chartfontsfixture.h"
#include "tests/charts/chartpicture.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/windowshot.h"

namespace {

const COLORREF kLine = RGB(0, 0, 255);
const COLORREF kColours[] = {RGB(250, 170, 60), RGB(120, 220, 120), RGB(230, 130, 230)};
// A tall bar behind a short one: drawn in the wrong order, its side face
// lies over the short bar's front face.
const float kValues[] = {30, 10, 20};

struct BoxCase {
  int kind;
  int direction;
  int language;
};

std::string Name(const BoxCase& c) {
  return "kind " + std::to_string(c.kind) + ", direction " + std::to_string(c.direction) + ", language " +
         std::to_string(c.language);
}

class ChartBoxTest : public ChartProductFontsTest {
 protected:
  ChartBoxTest() { m_lineColour = kLine; }
};

TEST_F(ChartBoxTest, BarsWithDepthReadAgainstTheirScaleInsideTheirBox) {
  std::vector<BoxCase> cases;
  for (int kind : {ckHBar3D, ckVBar3D})
    for (int direction : {0, 1})
      for (int language : {kEnglishLanguage, 0}) cases.push_back({kind, direction, language});
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(Name(c));
    CTestChartData data(1);
    for (int i = 0; i < 3; ++i) data.Add(kValues[i], 0, {i});
    CCChart* chart = MakeChart(&data, c.kind, CRect(10, 10, 510, 370), c.language, [&](CCChart& ch) {
      ch.SetDirection(c.direction);
      ch.SetShowGrid(TRUE);
      ch.SetItemSize(30);
      for (int i = 0; i < 3; ++i) ch.SetColour(i, kColours[i]);
      CCBitSet none(1), all(1);
      all.SetAll();
      ch.SetLabelTemplates(&none, &all, "Group", "hint %0");
    });
    ASSERT_NE(nullptr, chart);
    const bool horizontal = c.kind == ckHBar3D;
    int step = 0, steps = 0, a = 0, D = 0;
    CRect area;
    if (horizontal) {
      step = chart->GetHBar()->GetStepValue(), steps = chart->GetHBar()->GetStepCount();
      a = chart->GetHBar()->GetBarShift(), D = chart->GetHBar()->GetDepth();
      area = chart->GetHBar()->GetChartArea();
    } else {
      step = chart->GetVBar()->GetStepValue(), steps = chart->GetVBar()->GetStepCount();
      a = chart->GetVBar()->GetBarShift(), D = chart->GetVBar()->GetDepth();
      area = chart->GetVBar()->GetChartArea();
    }
    ASSERT_EQ(0, 10 % step) << "every value needs a number of its own";
    ASSERT_GT(a, 3);
    ASSERT_GT(D, 20);
    // The chart as the screen shows it once every bar is there.
    std::unique_ptr<CChartPicture> picture;
    ASSERT_TRUE(ReadPictureShowing(m_rect, {std::begin(kColours), std::end(kColours)}, &picture));
    SaveWindowBitmap(chart->GetSafeHwnd(), ShotsFolder() + "\\chart-box-" + std::to_string(c.kind) + "-" +
                                               std::to_string(c.direction) + "-" + std::to_string(c.language) +
                                               ".bmp");
    const int width = picture->Width(), height = picture->Height();
    const std::vector<POINT> outline = LineOutline(*picture, kLine);
    ASSERT_GE(outline.size(), 4u);

    // The numbers, found where they are drawn: beside the box's scale wall.
    CRect numbers;
    if (horizontal)
      numbers = c.direction == 1 ? CRect(0, 0, width, area.top + 2) : CRect(0, area.bottom - 2, width, height);
    else
      numbers = c.direction == 0 ? CRect(0, 0, area.left - D, height) : CRect(area.right + D, 0, width, height);
    std::vector<int> place(size_t(steps), -1);
    for (int i = 1; i < steps; ++i) {
      char prepared[64];
      chart->PrepareText(chart->ScaleNumber(step * i).c_str(), prepared, sizeof prepared, horizontal ? 0 : 1);
      const POINT at = FindText(*picture, prepared, c.language, numbers);
      ASSERT_GE(at.x, 0) << "the number " << step * i;
      // Drawn centred on its place: along x by its width, along y by the
      // font's height.
      place[size_t(i)] = horizontal ? at.x + chart->TextWidth(prepared) / 2 : at.y + chart->FontHeight() / 2;
    }

    // The base the bars stand on, at depth 0: the left wall's front edge
    // (horizontal) or the floor's front edge (vertical), the longest line
    // of its kind inside the box.
    int base = -1, longest = 0;
    for (int along = 0; along < (horizontal ? width : height); ++along) {
      int run = 0, best = 0;
      for (int across = 0; across < (horizontal ? height : width); ++across) {
        const COLORREF p = horizontal ? picture->At(along, across) : picture->At(across, along);
        run = p == kLine ? run + 1 : 0;
        best = std::max(best, run);
      }
      // The leftmost (horizontal) or lowest (vertical) long solid line.
      if (best > 60 && (horizontal ? base < 0 : true)) base = along, longest = best;
    }
    ASSERT_GE(base, 0);
    (void)longest;

    // The bars as the group lists them: its sort decides which item takes
    // which colour.
    std::vector<std::pair<COLORREF, float>> bars;
    for (CCGroupNode* node = chart->GetGroupList()->next; node; node = node->next)
      for (CCGroupMember* m = node->members->next; m; m = m->next)
        bars.push_back({m->colour, data.m_items[size_t(m->item)].value});
    ASSERT_EQ(3u, bars.size());
    std::vector<COLORREF> faces;
    for (const auto& bar : bars)
      for (float percent : {0.0f, 20.0f, 40.0f}) faces.push_back(percent > 0 ? Darker(bar.first, percent) : bar.first);
    for (const auto& drawn : bars) {
      SCOPED_TRACE("the bar of " + std::to_string(int(drawn.second)));
      const COLORREF colour = drawn.first;
      const COLORREF shades[] = {colour, Darker(colour, 20), Darker(colour, 40)};
      int outside = 0;
      CRect front(width, height, -1, -1);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const COLORREF p = picture->At(x, y);
          if (std::find(std::begin(shades), std::end(shades), p) == std::end(shades)) continue;
          outside += !InsideOutline(outline, {x, y});
          if (p == colour) {
            front.left = std::min<int>(front.left, x), front.right = std::max<int>(front.right, x);
            front.top = std::min<int>(front.top, y), front.bottom = std::max<int>(front.bottom, y);
          }
        }
      EXPECT_EQ(0, outside) << "pixels of the bar outside the box's outline";
      ASSERT_GE(front.right, 0);
      const int k = int(drawn.second) / step;
      if (horizontal) {
        EXPECT_LE(std::abs(front.right - (place[size_t(k)] + a)), 1)
            << "the front face ends at " << front.right << ", its number stands at " << place[size_t(k)];
        EXPECT_LE(std::abs(front.left - (base + a)), 1) << "the foot at " << front.left << ", the base at " << base;
      } else {
        EXPECT_LE(std::abs(front.top - (place[size_t(k)] - a)), 1)
            << "the front face ends at " << front.top << ", its number stands at " << place[size_t(k)];
        EXPECT_LE(std::abs(front.bottom - (base - a)), 1)
            << "the foot at " << front.bottom << ", the floor at " << base;
      }
      // The front face whole, as thick as a bar: nothing of the bar behind
      // it drawn over it. Its edge shared with the next bar may be the
      // next one's.
      EXPECT_LE(std::abs((horizontal ? front.Height() : front.Width()) - 30), 1);
      int holes = 0;
      for (int y = front.top + 1; y < front.bottom; ++y)
        for (int x = front.left + 1; x < front.right; ++x) {
          // A face of another bar, or this one's own: a neighbour's value
          // label may stand on the face, a bar never.
          const COLORREF p = picture->At(x, y);
          holes += p != colour && std::find(faces.begin(), faces.end(), p) != faces.end();
        }
      EXPECT_EQ(0, holes) << "pixels of the front face drawn over";
    }

    // The grid: on the back wall, a depth behind each number, each met by
    // its slanted line; and no grid line on the base, which has none.
    for (int i = 1; i < steps; ++i) {
      const int line = horizontal ? place[size_t(i)] + D : place[size_t(i)] - D;
      int seen = 0, length = 0;
      if (horizontal) {
        for (int y = area.top + D + 1; y < area.bottom - D - 1; ++y, ++length) seen += picture->At(line, y) == kLine;
      } else {
        for (int x = area.left + D + 1; x < area.right - D - 1; ++x, ++length) seen += picture->At(x, line) == kLine;
      }
      EXPECT_GE(seen * 5, length) << "the grid line of " << step * i << " stands a depth behind its number";
    }
    int onBase = 0;
    if (horizontal) {
      for (int y = area.top + D + 2; y < area.bottom - D - 2; ++y)
        for (int x = base + 2; x < base + D - 1; ++x) onBase += picture->At(x, y) == kLine;
    } else {
      for (int y = base - D + 2; y < base - 1; ++y)
        for (int x = area.left + D + 2; x < area.right - D - 2; ++x) onBase += picture->At(x, y) == kLine;
    }
    EXPECT_EQ(0, onBase) << "grid pixels on the base";
  }
}

}  // namespace
