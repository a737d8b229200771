// Creating and painting a chart of 10,000 items in every kind, in one
// process under Wine (build/win/bench/chart_bench.exe, run through
// bench/chartbench.sh). The items stand in one of several shapes: 100 groups
// of 100, one group of 10,000 (one pie of 10,000 slices, one run of 10,000
// bars), 10,000 groups of one, 300 groups, and 100 groups of 100 whose group
// labels and hints are made from a text of 2,000 characters with
// backslashes in it; and, in shapes of a few items, damaged values: an
// infinity, a value that is not a number, pairs of the largest float and
// values near it, whose sums and scales overflow a float. Each kind is made in a window of 600 by 400 pixels, in
// English and in the first Persian-script language, and timed from the
// chart's constructor until its first paint has returned. The goal: under
// one second for every shape, kind and language.
//
//   chart_bench [shape ...]     (shapes by name; all when none is named)
#include <windows.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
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
const short kChartFont = 1;
const double kGoalSeconds = 1.0;

// How the items stand: the number of groups they fall into, and how the
// chart is grouped: by the group attribute and coloured by one of twelve
// keys, likewise with labels and hints made from a long text, or with no
// templates set at all, as a chart that is only given its data groups it:
// every item in one group, coloured by all its attributes, every one of
// them a key of its own.
enum Grouping { kByGroup, kLongLabels, kDefault };
struct Shape {
  const char* name;
  const char* description;
  int groups;
  Grouping grouping;
  // The items and, when given, their values in turn (else computed).
  int items = kItems;
  std::vector<float> values = {};
};

const float kInfinity = HUGE_VALF;
const float kNotANumber = std::nanf("");

const Shape kShapes[] = {
    {"100x100", "100 groups of 100", 100, kByGroup},
    {"1x10000", "one group of 10,000", 1, kByGroup},
    {"default", "one group of 10,000 without templates, 10,000 colour keys", 1, kDefault},
    {"10000x1", "10,000 groups of one", kItems, kByGroup},
    {"300", "300 groups", 300, kByGroup},
    {"label2000", "100 groups of 100, labels of 2,000 characters", 100, kLongLabels},
    {"infinity", "one group of {inf, 5, 5}", 1, kByGroup, 3, {kInfinity, 5, 5}},
    {"nan", "one group of {NaN, 5, 5}", 1, kByGroup, 3, {kNotANumber, 5, 5}},
    {"fltmax", "one group of {FLT_MAX, FLT_MAX, 5}", 1, kByGroup, 3, {FLT_MAX, FLT_MAX, 5}},
    {"3e38", "one group of {3e38, 1, 1e30}", 1, kByGroup, 3, {3.0e38f, 1, 1e30f}},
    {"damaged10000", "100 groups of 100, every third value -inf, NaN or 3e38", 100, kByGroup, kItems,
     {-kInfinity, 5, 7, kNotANumber, 9, 2, 3.0e38f, 4, 6}},
};

// A text of 2,000 characters as a file list might give one: paths with
// backslashes, words and digits.
std::string LongLabel() {
  std::string text;
  const char* piece = "C:\\Program Files\\Notes\\a\\b 12 ";
  while (text.size() < 2000) text += piece;
  text.resize(2000);
  return text;
}

// Values computed, not stored, as an application's source may have them:
// attribute 0 the group, attribute 1 the colour key (one of twelve),
// attribute 2 a text, attribute 3 the item's own number.
class CShapedData : public CCChartSuperData {
 public:
  explicit CShapedData(const Shape& shape) : m_shape(shape), m_texts(4), m_label(LongLabel()) {
    m_nAttribCount = 4;
    m_nItemCount = shape.items;
    m_texts.Set(2, TRUE);
    m_pTextAttributes = &m_texts;
  }
  float GetItem(int item, COLORREF* colour, int* attribs) override {
    *colour = RGB(item * 37 % 256, item * 91 % 256, item * 53 % 256);
    // Groups as even as whole items make them.
    attribs[0] = int(static_cast<long long>(item) * m_shape.groups / m_shape.items);
    attribs[1] = item % 12;
    attribs[2] = 0;
    attribs[3] = item;
    if (!m_shape.values.empty()) return m_shape.values[size_t(item) % m_shape.values.size()];
    return float(1 + (item * 7919) % 500) / 10.0f;
  }
  const char* GetAttribText(int, int) override { return m_label.c_str(); }

 private:
  const Shape& m_shape;
  CCBitSet m_texts;
  std::string m_label;
};

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Made, laid out and painted once; answers the seconds, or a negative number
// when the chart could not be made.
double Measure(CWnd* host, const Shape& shape, int kind, int language) {
  CShapedData data(shape);
  std::unique_ptr<CCChart> chart;
  bool made = false;
  const double seconds = Seconds([&] {
    chart.reset(new CCChart(&data, kind, nullptr, nullptr, kChartFont, RGB(0, 0, 0), RGB(0, 0, 0),
                            RGB(255, 255, 255), language, 0));
    chart->SetShowGrid(TRUE);
    CCBitSet group(4), colour(4);
    group.Set(0, TRUE);
    colour.Set(1, TRUE);
    if (shape.grouping == kLongLabels)
      chart->SetLabelTemplates(&group, &colour, "%2", "%2: %F");
    else if (shape.grouping == kByGroup)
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

std::string Figure(double seconds) {
  char text[32];
  if (seconds < 0)
    std::snprintf(text, sizeof text, "not made");
  else
    std::snprintf(text, sizeof text, "%.0f ms", seconds * 1000);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const Shape*> shapes;
  for (int i = 1; i < argc; ++i) {
    const Shape* found = nullptr;
    for (const Shape& shape : kShapes)
      if (std::strcmp(shape.name, argv[i]) == 0) found = &shape;
    if (!found) {
      fprintf(stderr, "chartbench: no shape %s; the shapes are:", argv[i]);
      for (const Shape& shape : kShapes) fprintf(stderr, " %s", shape.name);
      fprintf(stderr, "\n");
      return 2;
    }
    shapes.push_back(found);
  }
  if (shapes.empty())
    for (const Shape& shape : kShapes) shapes.push_back(&shape);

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
  printf("%d items unless said, a window of 600 by 400 pixels; goal: under %.0f s each\n", kItems, kGoalSeconds);
  bool met = true;
  double slowest = 0;
  for (const Shape* shape : shapes) {
    printf("\n%s (%s)\n", shape->description, shape->name);
    printf("  %-22s %12s %12s\n", "kind", "English", "Persian");
    for (int kind = 0; kind <= 6; ++kind) {
      const double english = Measure(&host, *shape, kind, 2);
      const double persian = Measure(&host, *shape, kind, 0);
      printf("  %-22s %12s %12s\n", names[kind], Figure(english).c_str(), Figure(persian).c_str());
      fflush(stdout);
      for (double seconds : {english, persian}) {
        met = met && seconds >= 0 && seconds < kGoalSeconds;
        if (seconds > slowest) slowest = seconds;
      }
    }
  }
  host.DestroyWindow();
  printf("\nslowest %s; goal (under %.0f s for every shape, kind and language) %s\n", Figure(slowest).c_str(),
         kGoalSeconds, met ? "met" : "NOT met");
  return met ? 0 : 1;
}
