// Value labels a reader can read, as the screen shows them: with bars that
// alternate tall and short at the narrowest size the chart accepts, every
// label that is written stands whole, and none of its glyphs lies on or
// within a pixel of another bar. Each bar has a colour of its own, so the
// bars are told apart by their pixels; each label is found by its own
// glyphs, drawn alone in the chart's font. Every bar kind, both
// directions, English and Persian.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
// Tall and short in turn; no label's text is the end of another's, so that
// one is never found inside another.
const float kValues[] = {30, 6, 29, 12, 27, 8, 25, 11, 23, 4};
const int kBars = 10;

// Light colours, each of its own, whose darker faces stay apart from the
// other bars' faces and from the black of the text.
const COLORREF kColours[kBars] = {RGB(250, 170, 60),  RGB(120, 220, 120), RGB(230, 130, 230), RGB(120, 200, 250),
                                  RGB(250, 230, 90),  RGB(250, 140, 140), RGB(160, 160, 250), RGB(150, 230, 210),
                                  RGB(210, 190, 150), RGB(200, 240, 110)};
COLORREF BarColour(int i) { return kColours[i]; }

struct LabelCase {
  int kind;
  int direction;
  int language;
};

std::string Name(const LabelCase& c) {
  return "kind " + std::to_string(c.kind) + ", direction " + std::to_string(c.direction) + ", language " +
         std::to_string(c.language);
}

class ChartLabelTest : public ChartProductFontsTest {
 protected:
  ChartLabelTest() { m_lineColour = kLine; }
};

TEST_F(ChartLabelTest, EveryValueLabelStandsWholeAndClearOfEveryOtherBar) {
  std::vector<LabelCase> cases;
  for (int kind : {ckHBar, ckHBar3D, ckVBar, ckVBar3D})
    for (int direction : {0, 1})
      for (int language : {kEnglishLanguage, 0}) cases.push_back({kind, direction, language});
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(Name(c));
    CTestChartData data(1);
    for (int i = 0; i < kBars; ++i) data.Add(kValues[i], 0, {i});
    CCChart* chart = MakeChart(&data, c.kind, CRect(10, 10, 530, 390), c.language, [&](CCChart& ch) {
      ch.SetDirection(c.direction);
      ch.SetShowGrid(TRUE);
      ch.SetLabels(TRUE, TRUE);
      // Narrower than any the chart accepts: it takes its narrowest.
      ch.SetItemSize(1);
      for (int i = 0; i < kBars; ++i) ch.SetColour(i, BarColour(i));
      CCBitSet none(1), all(1);
      all.SetAll();
      ch.SetLabelTemplates(&none, &all, "Group", "hint %0");
    });
    ASSERT_NE(nullptr, chart);
    const bool horizontal = c.kind == ckHBar || c.kind == ckHBar3D;
    CRect area, plot;
    if (horizontal) {
      area = chart->GetHBar()->GetChartArea(), plot = chart->GetHBar()->GetPlotRect();
      ASSERT_LE(chart->GetHBar()->GetMaxScroll(), chart->GetHBar()->GetDepth()) << "every bar in the view";
    } else {
      area = chart->GetVBar()->GetChartArea(), plot = chart->GetVBar()->GetPlotRect();
      ASSERT_LE(chart->GetVBar()->GetMaxScroll(), 0) << "every bar in the view";
    }
    // Each bar's faces by their colours, and which bar a colour is.
    std::map<COLORREF, int> owner;
    std::vector<float> valueOf(kBars);
    int index = 0;
    for (CCGroupNode* node = chart->GetGroupList()->next; node; node = node->next)
      for (CCGroupMember* m = node->members->next; m; m = m->next, ++index) {
        for (float percent : {0.0f, 20.0f, 40.0f})
          owner[percent > 0 ? Darker(m->colour, percent) : m->colour] = index;
        valueOf[size_t(index)] = data.m_items[size_t(m->item)].value;
      }
    ASSERT_EQ(kBars, index);
    ASSERT_EQ(size_t(3 * kBars), owner.size()) << "every face's colour is its bar's own";
    // The chart as the screen shows it once every bar is there and the
    // picture holds still.
    std::unique_ptr<CChartPicture> picture, last;
    ASSERT_TRUE(PumpUntil([&] {
      last = std::move(picture);
      picture.reset(new CChartPicture(m_rect));
      for (CCGroupNode* node = chart->GetGroupList()->next; node; node = node->next)
        for (CCGroupMember* m = node->members->next; m; m = m->next)
          if (!picture->Shows(m->colour)) return false;
      if (!last) return false;
      for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x)
          if (picture->At(x, y) != last->At(x, y)) return false;
      return true;
    }));
    SaveWindowBitmap(chart->GetSafeHwnd(), ShotsFolder() + "\\chart-labels-" + std::to_string(c.kind) + "-" +
                                               std::to_string(c.direction) + "-" + std::to_string(c.language) +
                                               ".bmp");
    auto barAt = [&](int x, int y) {
      const auto found = owner.find(picture->At(x, y));
      return found == owner.end() ? -1 : found->second;
    };
    // Text is what is neither background, a line nor a bar.
    auto textAt = [&](int x, int y) {
      const COLORREF p = picture->At(x, y);
      return p != CLR_INVALID && p != kChartBack && p != kLine && owner.count(p) == 0;
    };
    // Where value labels can stand: the chart area but the group labels'
    // line under the floor or their column left of the box.
    CRect region = area;
    if (horizontal)
      region.left = area.left + plot.left;
    else
      region.bottom = area.top + plot.bottom + 1;

    std::vector<bool> covered(size_t(picture->Width()) * picture->Height(), false);
    // Where each label written found its ink, to tell text over text.
    std::vector<std::pair<CRect, float>> written;
    int shown = 0, tallShown = 0;
    for (int bar = 0; bar < kBars; ++bar) {
      char text[64], prepared[128];
      std::snprintf(text, sizeof text, "%5.1f", valueOf[size_t(bar)]);
      chart->PrepareText(text, prepared, sizeof prepared, horizontal ? 0 : 1);
      const int margin = 4;
      const CChartPicture alone = TextAlone(prepared, c.language, margin);
      std::vector<POINT> ink;
      for (int y = 0; y < alone.Height(); ++y)
        for (int x = 0; x < alone.Width(); ++x)
          if (IsDark(alone.At(x, y))) ink.push_back({x - margin, y - margin});
      ASSERT_FALSE(ink.empty());
      CRect inkBox(ink[0].x, ink[0].y, ink[0].x + 1, ink[0].y + 1);
      for (const POINT& p : ink)
        inkBox.UnionRect(inkBox, CRect(p.x, p.y, p.x + 1, p.y + 1));
      // All the text's pixels, its lighter edges too, which it accounts for.
      CRect textBox = inkBox;
      for (int y = 0; y < alone.Height(); ++y)
        for (int x = 0; x < alone.Width(); ++x)
          if (alone.At(x, y) != RGB(255, 255, 255))
            textBox.UnionRect(textBox, CRect(x - margin, y - margin, x - margin + 1, y - margin + 1));
      // Every place in the region where the label's text is, pixel for
      // pixel: its ink is text, and round it, two pixels out, a pixel is
      // text just where the text drawn alone left a mark (a "5" lies inside
      // a "6"; in Persian a "۴" is much of a "۲", and a label's glyphs can
      // be found among another's).
      std::vector<std::pair<POINT, bool>> shape;
      for (int y = textBox.top - 2; y < textBox.bottom + 2; ++y)
        for (int x = textBox.left - 2; x < textBox.right + 2; ++x)
          shape.push_back({{x, y}, alone.At(x + margin, y + margin) != RGB(255, 255, 255)});
      std::vector<POINT> found;
      for (int y = region.top - inkBox.top; y + inkBox.bottom <= region.bottom; ++y)
        for (int x = region.left - inkBox.left; x + inkBox.right <= region.right; ++x) {
          bool whole = true;
          for (const POINT& p : ink)
            if (!textAt(x + p.x, y + p.y)) {
              whole = false;
              break;
            }
          for (size_t i = 0; whole && i < shape.size(); ++i)
            whole = textAt(x + shape[i].first.x, y + shape[i].first.y) == shape[i].second;
          if (whole) found.push_back({x, y});
        }
      if (found.empty()) continue;
      // Thin strokes fit a pixel or two off too; further apart is twice.
      for (const POINT& p : found)
        ASSERT_LE(std::max(std::abs(p.x - found[0].x), std::abs(p.y - found[0].y)), 2)
            << "the label of " << valueOf[size_t(bar)] << " written more than once: at (" << found[0].x << ", "
            << found[0].y << ") and (" << p.x << ", " << p.y << ")";
      const POINT at = found[0];
      ++shown;
      CRect inkAt = inkBox;
      inkAt.OffsetRect(at.x, at.y);
      for (const auto& other : written) {
        CRect wide = other.first, common;
        wide.InflateRect(1, 1);
        EXPECT_FALSE(common.IntersectRect(&wide, &inkAt))
            << "the labels of " << valueOf[size_t(bar)] << " and " << other.second << " meet";
      }
      written.push_back({inkAt, valueOf[size_t(bar)]});
      if (bar % 2 == 0) ++tallShown;
      for (int y = at.y + textBox.top; y < at.y + textBox.bottom; ++y)
        for (int x = at.x + textBox.left; x < at.x + textBox.right; ++x)
          if (x >= 0 && y >= 0 && x < picture->Width() && y < picture->Height())
            covered[size_t(y) * picture->Width() + x] = true;
      // No glyph pixel on or within a pixel of another bar's faces or of a
      // line (a grid line run through a label breaks its glyphs).
      int touching = 0, touchedBar = -1, lined = 0;
      for (const POINT& p : ink)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int other = barAt(at.x + p.x + dx, at.y + p.y + dy);
            if (other >= 0 && other != bar) ++touching, touchedBar = other;
            lined += picture->At(at.x + p.x + dx, at.y + p.y + dy) == kLine;
          }
      EXPECT_EQ(0, lined) << "a line runs through the label of " << valueOf[size_t(bar)] << " at (" << at.x << ", "
                          << at.y << ")";
      EXPECT_EQ(0, touching) << "the label of " << valueOf[size_t(bar)] << " at (" << at.x << ", " << at.y
                         << ") touches the bar of " << (touchedBar >= 0 ? valueOf[size_t(touchedBar)] : 0.0f);
    }
    // Text that no whole label accounts for is a label written in part.
    int stray = 0;
    POINT first = {-1, -1};
    for (int y = region.top; y < region.bottom; ++y)
      for (int x = region.left; x < region.right; ++x)
        if (textAt(x, y) && !covered[size_t(y) * picture->Width() + x]) {
          if (stray++ == 0) first = {x, y};
        }
    EXPECT_EQ(0, stray) << "text pixels of no whole label, the first at (" << first.x << ", " << first.y << ")";
    // The tall bars' labels have room over their own bars.
    EXPECT_EQ(kBars / 2, tallShown);
    std::printf("%s: %d of %d labels written\n", Name(c).c_str(), shown, kBars);
  }
}

}  // namespace
