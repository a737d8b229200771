// Creating and painting a chart of 10,000 items in every kind, in one
// process under Wine (build/win/bench/chart_bench.exe, run through
// bench/chartbench.sh). The items stand in 100 groups of 100, coloured by one
// of twelve keys; each kind is made in a window of 600 by 400 pixels, in
// English and in the first Persian-script language, and timed from the
// chart's constructor until its first paint has returned. The goal: under one
// second for every kind.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchsdat.h"
#include "lib/foundation/ccbitset.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccfstrm.h"
#include "setup/setupargs.h"
#include "setup/setupfont.h"
#include "tests/support/winepath.h"

// The setup's font manager finds its data files through the command line.
CSetupArgs g_SetupArgs;

namespace {

const int kItems = 10000;
const int kGroups = 100;
const short kChartFont = 1;
const double kGoalSeconds = 1.0;

// Values computed, not stored, as an application's source may have them:
// attribute 0 the group, attribute 1 the colour key.
class CNumberedData : public CCChartSuperData {
 public:
  CNumberedData() {
    m_nAttribCount = 2;
    m_nItemCount = kItems;
  }
  float GetItem(int item, COLORREF* colour, int* attribs) override {
    *colour = RGB(item * 37 % 256, item * 91 % 256, item * 53 % 256);
    attribs[0] = item / (kItems / kGroups);
    attribs[1] = item % 12;
    return float(1 + (item * 7919) % 500) / 10.0f;
  }
  const char* GetAttribText(int, int) override { return ""; }
};

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Made, laid out and painted once; answers the seconds, or a negative number
// when the chart could not be made.
double MeasureKind(CWnd* host, int kind, int language) {
  CNumberedData data;
  std::unique_ptr<CCChart> chart;
  bool made = false;
  const double seconds = Seconds([&] {
    chart.reset(new CCChart(&data, kind, nullptr, nullptr, kChartFont, RGB(0, 0, 0), RGB(0, 0, 0),
                            RGB(255, 255, 255), language, 0));
    chart->SetShowGrid(TRUE);
    CCBitSet group(2), colour(2);
    group.Set(0, TRUE);
    colour.Set(1, TRUE);
    chart->SetLabelTemplates(&group, &colour, "%0", "Item %1 of group %0: %F");
    made = chart->Create(0, CRect(0, 0, 600, 400), host, 100) != FALSE;
    if (made) {
      chart->UpdateWindow();
      ::GdiFlush();
    }
  });
  if (!made || !chart->IsReady()) return -1;
  chart->DestroyWindow();
  return seconds;
}

}  // namespace

int main() {
  SetBaseFolder(WinePath(FONT_DATA_DIR).c_str());
  CSetupFontManager fonts("", "");
  fonts.OpenErabFiles();
  g_pFontManager = &fonts;
  CWnd host;
  if (!host.CreateEx(0, AfxRegisterWndClass(0), "chartbench", WS_POPUP | WS_VISIBLE, 0, 0, 640, 440, nullptr,
                     nullptr)) {
    fprintf(stderr, "chartbench: no host window\n");
    return 1;
  }
  const char* const names[] = {"pie", "vertical bars", "horizontal bars", "table",
                               "pie 3-D", "vertical bars 3-D", "horizontal bars 3-D"};
  printf("%d items in %d groups, a window of 600 by 400 pixels\n", kItems, kGroups);
  printf("%-22s %14s %14s\n", "kind", "English", "Persian");
  bool met = true;
  for (int kind = 0; kind <= 6; ++kind) {
    const double english = MeasureKind(&host, kind, 2);
    const double persian = MeasureKind(&host, kind, 0);
    auto figure = [](double seconds) {
      static char text[32];
      if (seconds < 0)
        std::snprintf(text, sizeof text, "not made");
      else
        std::snprintf(text, sizeof text, "%.0f ms", seconds * 1000);
      return std::string(text);
    };
    printf("%-22s %14s %14s\n", names[kind], figure(english).c_str(), figure(persian).c_str());
    met = met && english >= 0 && english < kGoalSeconds && persian >= 0 && persian < kGoalSeconds;
  }
  host.DestroyWindow();
  printf("goal (under %.0f s for every kind) %s\n", kGoalSeconds, met ? "met" : "NOT met");
  return 0;
}
