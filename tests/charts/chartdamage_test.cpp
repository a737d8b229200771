// Charts of data a source may really give: values that are not finite
// numbers (each reported by its item and drawn as 0), values so large that
// a float's sums and scales overflow, members of value 0 between others,
// and depth settings out of their range. Every kind in English and
// Persian, read back from the screen: the pie names under the mouse the
// member whose slice holds the point, and every bar stays inside its box
// beside its scale's numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchsdat.h"
#include "lib/charts/ccchtsls.h"
#include "lib/charts/ccchttbl.h"
#include "lib/charts/cchbchrt.h"
#include "lib/charts/ccpiecht.h"
#include "lib/charts/cctabcht.h"
#include "lib/charts/ccvbchrt.h"
#include "lib/controls/cclstbox.h"
#include "lib/foundation/ccbitset.h"
#include "tests/charts/chartfixture.h"
#include "tests/charts/chartfontsfixture.h"
#include "tests/charts/chartpicture.h"
#include "tests/support/diagcapture.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/windowshot.h"

namespace {

const double kFullTurn = 6.283185307179586;
const COLORREF kLine = RGB(0, 0, 255);
const COLORREF kColours[] = {RGB(250, 170, 60), RGB(120, 220, 120), RGB(230, 130, 230)};

struct DamageCase {
  const char* name;
  std::vector<float> values;
  // The items reported as not finite.
  std::vector<int> damaged;
};

// The value the chart is to draw for a value of the source.
float Drawn(float value) { return std::isfinite(value) ? value : 0.0f; }

// The product's fonts, so that Persian numbers are found by their glyphs.
class ChartDamageTest : public ChartProductFontsTest {
 protected:
  ChartDamageTest() { m_lineColour = kLine; }

  CCChart* MakeDamaged(const DamageCase& c, int kind, int language, int direction = 0) {
    m_data.reset(new CTestChartData(1));
    for (size_t i = 0; i < c.values.size(); ++i) m_data->Add(c.values[i], 0, {int(i)});
    return MakeChart(m_data.get(), kind, CRect(10, 10, 510, 370), language, [&](CCChart& ch) {
      ch.SetShowGrid(TRUE);
      ch.SetDirection(direction);
      ch.SetItemSize(kind == ckPie || kind == ckPie3D ? 100 : 30);
      for (int i = 0; i < 3; ++i) ch.SetColour(i, kColours[i]);
      CCBitSet none(1), all(1);
      all.SetAll();
      ch.SetLabelTemplates(&none, &all, "Group", "hint %0");
    });
  }

  void CheckCases(const std::vector<DamageCase>& cases, const std::vector<int>& kinds);

  std::unique_ptr<CTestChartData> m_data;
};

// The member the pie is to name at the middle of pixel (x, y), by the angle
// of the point on the face (or on the wall under it): its index in the
// data, -1 off the pie or on an edge between two slices, where either may
// be named.
int MemberAt(CCChart& chart, const std::vector<float>& values, int x, int y) {
  CCPieChart* pie = chart.GetPie();
  const int fontHeight = chart.FontHeight();
  const int bottom = pie->GetPlotRect().Height() - (2 * fontHeight + fontHeight / 2) - pie->GetDepth();
  const double rx = chart.m_settings.nItemSize, ry = pie->GetRadiusY();
  const double cx = pie->GetPlotRect().left + pie->GetMargin() + rx, cy = pie->GetPlotRect().top + bottom - ry;
  const int depth = pie->GetDepth();
  const double dx = (x + 0.5 - cx) / rx;
  double dy = (y + 0.5 - cy) / ry;
  if (dx * dx + dy * dy > 0.98) {
    if (depth <= 0 || std::abs(dx) > 0.98) return -1;
    const double rim = std::sqrt(1 - dx * dx);
    if (dy < rim + 0.02 || (dy - rim) * ry > depth - 1) return -1;
    dy = rim;
  }
  double turn = std::atan2(-dy, dx);
  if (turn < 0) turn += kFullTurn;
  double total = 0, turned = 0;
  for (float v : values) total += std::max(0.0f, Drawn(v));
  for (size_t i = 0; i < values.size(); ++i) {
    const double share = std::max(0.0f, Drawn(values[i])) / total * kFullTurn;
    if (share <= 0) continue;
    if (std::abs(turn - turned) < 2e-3 || std::abs(turn - (turned + share)) < 2e-3) return -1;
    if (turn < turned + share) return int(i);
    turned += share;
  }
  return -1;
}

// Every point of the pie names the member whose slice holds it; a member
// drawn as 0 or of value 0 is never named. Answers how many points named
// each member.
std::vector<int> CheckPieNames(CCChart& chart, const std::vector<float>& values, const CRect& rect) {
  std::vector<int> named(values.size(), 0);
  for (int y = 0; y < rect.Height(); y += 2)
    for (int x = 0; x < rect.Width(); x += 2) {
      char text[kChartTextSize] = {};
      const int expected = MemberAt(chart, values, x, y);
      if (!chart.GetHintText(x, y, text)) continue;
      const int item = std::atoi(text + 5);
      if (item < 0 || size_t(item) >= values.size()) {
        ADD_FAILURE() << "(" << x << ", " << y << ") names " << text;
        continue;
      }
      EXPECT_GT(Drawn(values[size_t(item)]), 0.0f) << "(" << x << ", " << y << ") names " << text;
      if (expected >= 0) {
        EXPECT_EQ(expected, item) << "(" << x << ", " << y << ")";
      }
      ++named[size_t(item)];
    }
  return named;
}

// Makes the chart of each case in each kind, language and direction and
// checks what it shows.
void ChartDamageTest::CheckCases(const std::vector<DamageCase>& cases, const std::vector<int>& kinds) {
  for (const DamageCase& c : cases)
    for (int language : {kEnglishLanguage, 0})
      for (int kind : kinds)
        for (int direction : {0, 1}) {
          // The pies and the table have no direction.
          if (direction == 1 && (kind == ckPie || kind == ckPie3D || kind == ckTable)) continue;
          SCOPED_TRACE(std::string(c.name) + ", kind " + std::to_string(kind) + ", language " +
                       std::to_string(language) + ", direction " + std::to_string(direction));
          DiagCapture diag;
          CCChart* chart = MakeDamaged(c, kind, language, direction);
          ASSERT_NE(nullptr, chart);
          ASSERT_TRUE(chart->IsReady());
          // Each damaged item is named once, when the chart is grouped, and
          // nothing else is reported.
          for (int item : c.damaged)
            EXPECT_TRUE(diag.Contains("item " + std::to_string(item) + " has the value")) << item;
          int errors = 0;
          for (const DiagCapture::Report& report : diag.Reports())
            errors += report.level != DIAG_TRACE && !DiagCapture::IsMissingFontFile(report);
          EXPECT_EQ(int(c.damaged.size()), errors);

          if (kind == ckTable) {
            CCListBox* list = chart->GetTable()->GetListBox();
            EXPECT_EQ(3, list->GetRowCount());
            // Each row's value as the bars and hints write it: 0 for a
            // damaged one, a huge one in the digits a float holds.
            if (language == kEnglishLanguage)
              for (int row = 0; row < 3; ++row) {
                const std::string text = chart->GetTable()->GetList()->GetAt(row);
                const std::string value = CCChartSuperData::FormatValue(Drawn(c.values[size_t(row)]));
                EXPECT_EQ(value, text.substr(text.size() - std::min(text.size(), value.size()))) << text;
              }
            continue;
          }
          if (kind == ckPie || kind == ckPie3D) {
            ASSERT_TRUE(ChartInkShows());
            const std::vector<int> named = CheckPieNames(*chart, c.values, m_rect);
            // Every member of a share that can be seen is found.
            double total = 0;
            for (float v : c.values) total += Drawn(v);
            for (size_t i = 0; i < c.values.size(); ++i)
              if (Drawn(c.values[i]) / total > 0.05) {
                EXPECT_GT(named[i], 0) << i;
              }
            continue;
          }
          // Every bar shows, those drawn as 0 too: a bar is never shorter
          // than two pixels.
          std::unique_ptr<CChartPicture> picture;
          ASSERT_TRUE(ReadPictureShowing(m_rect, {std::begin(kColours), std::end(kColours)}, &picture));
          const std::vector<POINT> outline = LineOutline(*picture, kLine);
          ASSERT_GE(outline.size(), 4u);
          int outside = 0;
          for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x) {
              const COLORREF p = picture->At(x, y);
              for (COLORREF colour : kColours)
                if (p == colour || p == Darker(colour, 20) || p == Darker(colour, 40))
                  outside += !InsideOutline(outline, {x, y});
            }
          EXPECT_EQ(0, outside) << "bar pixels outside the box";
          // The scale has its numbers, each whole on the screen.
          const bool horizontal = kind == ckHBar || kind == ckHBar3D;
          const double step = horizontal ? chart->GetHBar()->GetStepValue() : chart->GetVBar()->GetStepValue();
          const int steps = horizontal ? chart->GetHBar()->GetStepCount() : chart->GetVBar()->GetStepCount();
          EXPECT_GE(steps, 2) << "a scale with no number";
          for (int i = 1; i < steps; ++i) {
            char prepared[128];
            chart->PrepareText(chart->ScaleNumber(step * i).c_str(), prepared, sizeof prepared, horizontal ? 0 : 1);
            EXPECT_GE(FindText(*picture, prepared, language, CRect(0, 0, picture->Width(), picture->Height())).x, 0) << "the number " << chart->ScaleNumber(step * i);
          }
          if (c.values[0] == 3.0e38f && c.values[1] == 1 && kind == ckVBar3D && language == 0 && direction == 0)
            SaveWindowBitmap(chart->GetSafeHwnd(), ShotsFolder() + "\\chart-huge-values-vbars-3d-fa.bmp");
          if (c.values[0] == 3.0e38f && c.values[1] == 1 && kind == ckHBar3D && language != 0 && direction == 0)
            SaveWindowBitmap(chart->GetSafeHwnd(), ShotsFolder() + "\\chart-huge-values-hbars-3d-en.bmp");
        }
}

TEST_F(ChartDamageTest, ValuesThatAreNotFiniteAreReportedAndDrawnAsZeroInEveryKindAndLanguage) {
  CheckCases({{"infinity", {HUGE_VALF, 5, 5}, {0}},
              {"minus infinity", {5, -HUGE_VALF, 5}, {1}},
              {"not a number", {5, 5, std::nanf("")}, {2}}},
             {ckPie, ckVBar, ckHBar, ckTable, ckPie3D, ckVBar3D, ckHBar3D});
}

// Two values near the largest float pass what a float's sum holds, and
// their scale what an int holds: pies share them, bars stand in their box
// beside their scale's numbers.
TEST_F(ChartDamageTest, ValuesNearTheLargestFloatShowInEveryKindAndLanguage) {
  CheckCases({{"two largest floats", {FLT_MAX, FLT_MAX, 5}, {}},
              {"3e38 beside small values", {3.0e38f, 1, 1e30f}, {}},
              {"3e38 three times", {3.0e38f, 3.0e38f, 3.0e38f}, {}}},
             {ckPie, ckVBar, ckHBar, ckTable, ckPie3D, ckVBar3D, ckHBar3D});
}

// Forty members alternating 0 and 10: the zeros have no slice and no label,
// and no point of the pie names one.
TEST_F(ChartDamageTest, AMemberOfValueZeroIsNeverNamedUnderTheMouse) {
  for (int first : {0, 10})
    for (int kind : {ckPie, ckPie3D}) {
      SCOPED_TRACE("kind " + std::to_string(kind) + ", first " + std::to_string(first));
      DamageCase c = {"zeros", {}, {}};
      for (int i = 0; i < 40; ++i) c.values.push_back(float(i % 2 == 0 ? first : 10 - first));
      m_data.reset(new CTestChartData(1));
      for (size_t i = 0; i < c.values.size(); ++i) m_data->Add(c.values[i], 0, {int(i)});
      CCChart* chart = MakeChart(m_data.get(), kind, CRect(10, 10, 510, 370), kEnglishLanguage, [](CCChart& ch) {
        ch.SetItemSize(120);
        CCBitSet none(1), all(1);
        all.SetAll();
        ch.SetLabelTemplates(&none, &all, "Group", "hint %0");
      });
      ASSERT_NE(nullptr, chart);
      ASSERT_TRUE(ChartInkShows());
      const std::vector<int> named = CheckPieNames(*chart, c.values, m_rect);
      for (size_t i = 0; i < c.values.size(); ++i) {
        if (c.values[i] > 0) {
          EXPECT_GT(named[i], 0) << "member " << i;
        } else {
          EXPECT_EQ(0, named[i]) << "member " << i;
        }
      }
    }
}

// Depths past 100 percent or below 0 are held to the range and reported,
// through the chart and through a detached chart item; every 3-D kind is
// then made and shows its bars.
TEST_F(ChartDamageTest, DepthsOutOfRangeAreClampedWithAReportAndTheChartShowsItsBars) {
  const struct {
    int depth, barDepth;
    int clampedDepth, clampedBarDepth;
  } settings[] = {{1000, 50, 100, 50}, {40, -50, 40, 0}, {-20, 300, 0, 100}, {100, 100, 100, 100}, {0, 0, 0, 0}};
  for (const auto& setting : settings)
    for (int kind : {ckHBar3D, ckVBar3D, ckPie3D})
      for (int direction : {0, 1}) {
        SCOPED_TRACE("depth " + std::to_string(setting.depth) + ", bar depth " + std::to_string(setting.barDepth) +
                     ", kind " + std::to_string(kind) + ", direction " + std::to_string(direction));
        m_data.reset(new CTestChartData(1));
        for (int i = 0; i < 3; ++i) m_data->Add(float(10 + 10 * i), 0, {i});
        DiagCapture diag;
        CCChart* chart = MakeChart(m_data.get(), kind, CRect(10, 10, 510, 370), kEnglishLanguage, [&](CCChart& ch) {
          ch.SetDepthPercent(setting.depth);
          ch.SetBarDepth(setting.barDepth);
          ch.SetDirection(direction);
          ch.SetItemSize(kind == ckPie3D ? 100 : 30);
          for (int i = 0; i < 3; ++i) ch.SetColour(i, kColours[i]);
          CCBitSet none(1), all(1);
          all.SetAll();
          ch.SetLabelTemplates(&none, &all, "Group", "hint %0");
        });
        EXPECT_EQ(setting.clampedDepth, m_chart->m_settings.nDepthPercent);
        EXPECT_EQ(setting.clampedBarDepth, m_chart->m_settings.nBarDepthPercent);
        const bool outOfRange = setting.depth != setting.clampedDepth || setting.barDepth != setting.clampedBarDepth;
        EXPECT_EQ(outOfRange, diag.Contains("is out of range"));
        ASSERT_NE(nullptr, chart);
        ASSERT_TRUE(chart->IsReady());
        // Every bar or slice shows in its own colour.
        std::unique_ptr<CChartPicture> picture;
        EXPECT_TRUE(ReadPictureShowing(m_rect, {std::begin(kColours), std::end(kColours)}, &picture));
      }
  // A detached chart item holds the same range.
  CTestChartData data(1);
  data.Add(1, 0, {0});
  CCTabChart item(nullptr, 0, 0, 100, 100, &data, ckHBar3D, nullptr, nullptr, kChartFont, kChartLine, kChartText,
                  kChartBack, kEnglishLanguage, 1);
  DiagCapture diag;
  item.SetDepthPercent(1000);
  item.SetBarDepth(-50);
  EXPECT_EQ(100, item.GetSettings().nDepthPercent);
  EXPECT_EQ(0, item.GetSettings().nBarDepthPercent);
  EXPECT_TRUE(diag.Contains("depth 1000 is out of range"));
  EXPECT_TRUE(diag.Contains("bar depth -50 is out of range"));
}

}  // namespace
