// Screenshots of the charts for a person to look at, in English and in the
// first Persian-script language: every kind, flat and with depth, the bars
// with a grid and values, each with a hint showing, and the table. The test
// checks only that each chart was laid out, showed a hint and was saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lib/charts/ccchart.h"
#include "lib/charts/cchntwnd.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccbitset.h"
#include "lib/foundation/ccfstrm.h"
#include "tests/charts/chartfixture.h"
#include "tests/charts/chartfontsfixture.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/windowshot.h"

namespace {

// The product's own fonts, so that the Persian-script texts show in their
// letters.
class ChartShotsTest : public ChartProductFontsTest {};

// The sales of chartdata.h with the products named in the language.
void FillSales(CTestChartData& data, int language) {
  // The Persian names written in Windows-1256 and read into the library's
  // code as a paste from the clipboard is; the library keeps Persian-script
  // text in the order it is seen from the left, the paste's order reversed.
  const char* windowsArabic[] = {"\xed\xc7\xcf\xcf\xc7\xd4\xca", "\xc7\xd8\xe1\xd3", "\xd4\xda\xd1"};
  std::string persian[3];
  for (int i = 0; i < 3; ++i) {
    char converted[64];
    if (g_Convert.Convert(windowsArabic[i], converted, sizeof converted, 1, 0, 0, 0) < 0) converted[0] = '\0';
    persian[i] = converted;
    std::reverse(persian[i].begin(), persian[i].end());
  }
  if (language == 2)
    AddSales(data);
  else
    AddSales(data, persian);
}

void ByProduct(CCChart& chart, const char* groupTemplate = "%0") {
  CCBitSet product(2), quarter(2);
  product.Set(0, TRUE);
  quarter.Set(1, TRUE);
  chart.SetLabelTemplates(&product, &quarter, groupTemplate, "%0 Q%1: %F");
}

struct Shot {
  const char* name;
  int kind;
  bool grid;
};

// Rests the pointer over the first point of the chart that has a hint, and
// waits for the hint to show; false when none shows.
bool ShowAHint(CCChart& chart, const CRect& rect) {
  char text[kChartTextSize] = {};
  for (int y = 4; y < rect.Height(); y += 6)
    for (int x = 4; x < rect.Width(); x += 6)
      if (chart.GetHintText(x, y, text)) {
        MovePointerTo(rect.left + x - 1, rect.top + y);
        MovePointerTo(rect.left + x, rect.top + y);
        return PumpUntil([&] {
          CCHintWnd* hint = chart.GetHint();
          CRect box;
          if (hint && hint->GetSafeHwnd()) hint->GetWindowRect(&box);
          return box.Width() > 0 && !hint->GetShownText().empty();
        });
      }
  return false;
}

TEST_F(ChartShotsTest, ScreenshotsOfEveryRendererInEnglishAndPersian) {
  const Shot shots[] = {{"pies", ckPie, false},        {"pies-3d", ckPie3D, false}, {"hbars", ckHBar, true},
                        {"hbars-3d", ckHBar3D, true}, {"vbars", ckVBar, true},     {"vbars-3d", ckVBar3D, true},
                        {"table", ckTable, false}};
  // English, Persian, and Persian under a Latin group template, whose
  // labels mix the two scripts.
  const struct {
    int language;
    const char* groupTemplate;
    const char* suffix;
  } looks[] = {{kEnglishLanguage, "%0", "-en"}, {0, "%0", "-fa"}, {0, "Group %0", "-fa-mixed"}};
  for (const auto& look : looks) {
    const int language = look.language;
    for (const Shot& shot : shots) {
      CTestChartData data(2, {0});
      FillSales(data, language);
      CCChart* chart = MakeChart(&data, shot.kind, CRect(10, 10, 610, 410), language, [&](CCChart& c) {
        c.SetShowGrid(shot.grid);
        c.SetBorderStyle(2);
        c.SetItemSize(shot.kind == ckPie || shot.kind == ckPie3D ? 120 : 24);
        c.SetUseSeriesColours(TRUE);
        ByProduct(c, look.groupTemplate);
      });
      const std::string name = std::string(shot.name) + look.suffix;
      ASSERT_NE(nullptr, chart) << name;
      EXPECT_TRUE(chart->IsReady()) << name;
      chart->Invalidate();
      chart->UpdateWindow();
      PumpPending();
      // Every kind but the table with a hint showing, as a user resting
      // the mouse sees it.
      if (shot.kind != ckTable) {
        EXPECT_TRUE(ShowAHint(*chart, m_rect)) << name;
      }
      EXPECT_TRUE(SaveWindowBitmap(chart->GetSafeHwnd(), ShotsFolder() + "\\chart-" + name + ".bmp")) << name;
      MovePointerTo(1000, 740);
    }
  }
}

// One group of 10,000 members, as a pie and as bars, with a hint showing:
// the slices too thin to see drawn together, the bars one after another.
TEST_F(ChartShotsTest, ScreenshotsOfOneGroupOfTenThousand) {
  const Shot shots[] = {{"pie-10000", ckPie, false}, {"pie-3d-10000", ckPie3D, false}, {"vbars-10000", ckVBar, true}};
  for (const Shot& shot : shots) {
    CTestChartData data(2);
    for (int i = 0; i < 10000; ++i) data.Add(float(1 + (i * 7919) % 500) / 10.0f, 0, {i, i % 12});
    CCChart* chart = MakeChart(&data, shot.kind, CRect(10, 10, 610, 410), kEnglishLanguage, [&](CCChart& c) {
      c.SetShowGrid(shot.grid);
      c.SetBorderStyle(2);
      c.SetItemSize(shot.kind == ckVBar ? 24 : 150);
      CCBitSet none(2), colour(2);
      colour.Set(1, TRUE);
      c.SetLabelTemplates(&none, &colour, "All items", "Item %0: %F");
    });
    ASSERT_NE(nullptr, chart) << shot.name;
    EXPECT_TRUE(chart->IsReady()) << shot.name;
    chart->Invalidate();
    chart->UpdateWindow();
    PumpPending();
    EXPECT_TRUE(ShowAHint(*chart, m_rect)) << shot.name;
    EXPECT_TRUE(SaveWindowBitmap(chart->GetSafeHwnd(), ShotsFolder() + "\\chart-" + shot.name + ".bmp")) << shot.name;
    MovePointerTo(1000, 740);
  }
}

}  // namespace
