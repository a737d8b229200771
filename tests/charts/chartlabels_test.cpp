// Value labels a reader can read, as the screen shows them: with bars that
// alternate tall and short at the narrowest size the chart accepts, every
// label that is written stands whole, by its own bar, and none of its
// glyphs lies on or within a pixel of another bar. Each bar has a colour of
// its own, so the bars are told apart by their pixels; each label is found
// by its own glyphs, drawn alone in the chart's font. Every bar kind, both
// directions, English and Persian.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchsdat.h"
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
// Values tall and short in turn, each label's text its own. A label whose
// text is part of another's is found inside that one too; the test tells
// those places apart.
struct ValueSet {
  const char* name;
  std::vector<float> values;
  // Whether every tall bar's label has room over its bar.
  bool tallLabelsFit;
};
const ValueSet kValueSets[] = {
    {"tall and short", {30, 6, 29, 12, 27, 8, 25, 11, 23, 4}, true},
    {"one short between two tall", {30, 10, 29}, true},
    {"a few beside a hundred", {100, 1.5f, 99, 2.5f, 98}, false},
    {"a thousandth to a thousand", {1000, 0.001f, 300, 1.5f, 700, 0.4f}, false},
    {"near the largest float", {3.4e38f, 12, 3.3e38f}, false},
};
const int kBars = 10;

// Light colours, each of its own, whose darker faces stay apart from the
// other bars' faces and from the black of the text.
const COLORREF kColours[kBars] = {RGB(250, 170, 60),  RGB(120, 220, 120), RGB(230, 130, 230), RGB(120, 200, 250),
                                  RGB(250, 230, 90),  RGB(250, 140, 140), RGB(160, 160, 250), RGB(150, 230, 210),
                                  RGB(210, 190, 150), RGB(200, 240, 110)};
COLORREF BarColour(int i) { return kColours[i]; }

struct LabelCase {
  const ValueSet* set;
  int kind;
  int direction;
  int language;
};

std::string Name(const LabelCase& c) {
  return std::string(c.set->name) + ", kind " + std::to_string(c.kind) + ", direction " +
         std::to_string(c.direction) + ", language " + std::to_string(c.language);
}

class ChartLabelTest : public ChartProductFontsTest {
 protected:
  ChartLabelTest() { m_lineColour = kLine; }
};

TEST_F(ChartLabelTest, EveryValueLabelStandsWholeByItsOwnBarAndClearOfEveryOtherBar) {
  std::vector<LabelCase> cases;
  for (const ValueSet& set : kValueSets)
    for (int kind : {ckHBar, ckHBar3D, ckVBar, ckVBar3D})
      for (int direction : {0, 1})
        for (int language : {kEnglishLanguage, 0}) cases.push_back({&set, kind, direction, language});
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(Name(c));
    const int bars = int(c.set->values.size());
    ASSERT_LE(bars, kBars);
    CTestChartData data(1);
    for (int i = 0; i < bars; ++i) data.Add(c.set->values[size_t(i)], 0, {i});
    CCChart* chart = MakeChart(&data, c.kind, CRect(10, 10, 530, 390), c.language, [&](CCChart& ch) {
      ch.SetDirection(c.direction);
      ch.SetShowGrid(TRUE);
      ch.SetLabels(TRUE, TRUE);
      // Narrower than any the chart accepts: it takes its narrowest.
      ch.SetItemSize(1);
      for (int i = 0; i < bars; ++i) ch.SetColour(i, BarColour(i));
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
    std::vector<float> valueOf(size_t(bars), 0.0f);
    int index = 0;
    for (CCGroupNode* node = chart->GetGroupList()->next; node; node = node->next)
      for (CCGroupMember* m = node->members->next; m; m = m->next, ++index) {
        for (float percent : {0.0f, 20.0f, 40.0f})
          owner[percent > 0 ? Darker(m->colour, percent) : m->colour] = index;
        valueOf[size_t(index)] = data.m_items[size_t(m->item)].value;
      }
    ASSERT_EQ(bars, index);
    ASSERT_EQ(size_t(3 * bars), owner.size()) << "every face's colour is its bar's own";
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
    SaveWindowBitmap(chart->GetSafeHwnd(), ShotsFolder() + "\\chart-labels-" +
                                               std::to_string(c.set - kValueSets) + "-" +
                                               std::to_string(c.kind) + "-" + std::to_string(c.direction) + "-" +
                                               std::to_string(c.language) + ".bmp");
    // The box's outline stays whole: a label may stand next to its far
    // edge line (the top line over vertical bars, the right end of
    // horizontal ones), never on it, and never blanks it. The line runs
    // unbroken from its first pixel to its last (a 3-D box's ends at its
    // slanted corners).
    {
      const POINT from = horizontal ? POINT{int(area.right) - 1, int(area.top)}
                                    : POINT{int(area.left), int(area.top + plot.top)};
      std::vector<bool> onLine;
      for (int i = 0; i < (horizontal ? area.Height() : area.Width()); ++i)
        onLine.push_back(horizontal ? picture->At(from.x, from.y + i) == kLine
                                    : picture->At(from.x + i, from.y) == kLine);
      const auto first = std::find(onLine.begin(), onLine.end(), true);
      const auto last = std::find(onLine.rbegin(), onLine.rend(), true).base();
      ASSERT_TRUE(first < last) << "the box's edge line shows";
      const auto gap = std::find(first, last, false);
      EXPECT_TRUE(gap == last) << "the box's edge line is broken at " << (gap - onLine.begin()) << " px along it";
    }
    auto barAt = [&](int x, int y) {
      const auto found = owner.find(picture->At(x, y));
      return found == owner.end() ? -1 : found->second;
    };
    // Each bar's faces as they show, to measure a label's distance to its
    // own bar.
    std::vector<CRect> faces(size_t(bars), CRect(0, 0, 0, 0));
    for (int y = 0; y < picture->Height(); ++y)
      for (int x = 0; x < picture->Width(); ++x) {
        const int bar = barAt(x, y);
        if (bar < 0) continue;
        CRect& f = faces[size_t(bar)];
        f = f.IsRectEmpty() ? CRect(x, y, x + 1, y + 1) : CRect(std::min(int(f.left), x), std::min(int(f.top), y),
                                                                std::max(int(f.right), x + 1),
                                                                std::max(int(f.bottom), y + 1));
      }
    const int fontHeight = chart->FontHeight();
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
    // Each label's text drawn alone and every place it is found whole.
    struct Search {
      std::string text;
      std::vector<POINT> ink;
      CRect inkBox, textBox;
      std::vector<POINT> found;
    };
    std::vector<Search> searches(static_cast<size_t>(bars));
    for (int bar = 0; bar < bars; ++bar) {
      char prepared[128];
      chart->PrepareText(CCChartSuperData::FormatValue(valueOf[size_t(bar)]).c_str(), prepared, sizeof prepared,
                         horizontal ? 0 : 1);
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
      // The text without its blanks, which draw nothing.
      std::string glyphs(prepared);
      glyphs.erase(std::remove(glyphs.begin(), glyphs.end(), ' '), glyphs.end());
      searches[size_t(bar)] = {glyphs, ink, inkBox, textBox, found};
    }
    // A label whose text is part of another's (a thousandth's "0.0" and a
    // thousand's "1000.0") is also found inside that one where it shows:
    // those places are the other label's.
    for (Search& s : searches) {
      std::vector<POINT> own;
      for (const POINT& p : s.found) {
        CRect inside = s.inkBox;
        inside.OffsetRect(p.x, p.y);
        bool within = false;
        for (const Search& o : searches) {
          if (o.text.size() <= s.text.size() || o.text.find(s.text) == std::string::npos) continue;
          for (const POINT& q : o.found) {
            CRect longer = o.inkBox, common;
            longer.OffsetRect(q.x, q.y);
            longer.InflateRect(1, 1);
            within = within || (common.IntersectRect(&longer, &inside) && common == inside);
          }
        }
        if (!within) own.push_back(p);
      }
      s.found = own;
    }
    for (int bar = 0; bar < bars; ++bar) {
      const std::vector<POINT>& ink = searches[size_t(bar)].ink;
      const CRect inkBox = searches[size_t(bar)].inkBox, textBox = searches[size_t(bar)].textBox;
      const std::vector<POINT>& found = searches[size_t(bar)].found;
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
      // By its own bar: over or beyond its end, or on it, never lifted
      // away beside another bar or another bar's label.
      const CRect& own = faces[size_t(bar)];
      const int apartX = std::max({0, int(own.left - inkAt.right), int(inkAt.left - own.right)});
      const int apartY = std::max({0, int(own.top - inkAt.bottom), int(inkAt.top - own.bottom)});
      EXPECT_LE(std::max(apartX, apartY), fontHeight)
          << "the label of " << valueOf[size_t(bar)] << " at (" << at.x << ", " << at.y << ") stands "
          << std::max(apartX, apartY) << " px from its own bar";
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
    if (c.set->tallLabelsFit) {
      EXPECT_EQ((bars + 1) / 2, tallShown);
    }
    std::printf("%s: %d of %d labels written\n", Name(c).c_str(), shown, bars);
  }
}

}  // namespace
