// Value labels a reader can read, as the screen shows them. Every label
// that is written stands whole, by its own bar, and none of its glyphs lies
// on or within a pixel of another bar or of a line. And a bar shows no
// label only where its label has no room: its front face is lower than a
// line of text or narrower than the text, and wherever over its end
// (beyond the end of a horizontal bar) the label would stand, its glyphs
// would come near another bar, another label, its own bar's faces, the
// box's edge line or the chart area's edge. Each bar has a colour of its
// own, so the bars are told apart by their pixels; each label is found by
// its own glyphs, drawn alone in the chart's font. Every bar kind, both
// directions, English and Persian; sets of values chosen for their shapes
// and sets drawn at random (fixed seeds), at the narrowest bar size the
// chart accepts and at a size a user picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
const CRect kNarrowChart(10, 10, 530, 390);
const CRect kWideChart(10, 10, 610, 410);
// Twelve bars of 24 pixels with depth do not fit the wide chart's view, so
// that every bar is in the view: vertical ones stand in a wider chart of
// the same height (and so the same depth), horizontal ones in a taller and
// shallower one.
const CRect kWiderChart(4, 10, 796, 410);
const CRect kTallChart(10, 10, 610, 590);
const int kShallowDepth = 20;

// Values and the chart they stand in, each label's text its own. A label
// whose text is part of another's is found inside that one too; the test
// tells those places apart.
struct ValueSet {
  std::string name;
  std::vector<float> values;
  // Bars a group; 0: one group of them all.
  int perGroup;
  // The bar size asked for: 1 gives the narrowest the chart accepts.
  int itemSize;
  CRect rect;
  // Whether every tall bar's label (the even-numbered ones) must show.
  bool tallLabelsFit;
  // Whether every label must show.
  bool allShow;
};

std::vector<ValueSet> ValueSets() {
  std::vector<ValueSet> sets = {
      {"tall and short", {30, 6, 29, 12, 27, 8, 25, 11, 23, 4}, 0, 1, kNarrowChart, true, false},
      {"one short between two tall", {30, 10, 29}, 0, 1, kNarrowChart, true, false},
      {"a few beside a hundred", {100, 1.5f, 99, 2.5f, 98}, 0, 1, kNarrowChart, false, false},
      {"a thousandth to a thousand", {1000, 0.001f, 300, 1.5f, 700, 0.4f}, 0, 1, kNarrowChart, false, false},
      {"near the largest float", {3.4e38f, 12, 3.3e38f}, 0, 1, kNarrowChart, false, false},
      // Three groups of four at a bar size of 24: every face has room.
      {"three groups of four", {14, 18, 9, 22, 6, 11, 17, 21, 30, 15, 25, 8}, 4, 24, kWideChart, false, true},
  };
  const struct {
    unsigned seed;
    int count, perGroup, itemSize;
    float scale;
  } drawn[] = {{1, 12, 4, 24, 40}, {2, 12, 4, 1, 40}, {3, 10, 5, 24, 400}, {4, 10, 0, 1, 40}};
  for (const auto& d : drawn)
    sets.push_back({"drawn at random, seed " + std::to_string(d.seed), RandomChartValues(d.seed, d.count, d.scale),
                    d.perGroup, d.itemSize, kWideChart, false, false});
  return sets;
}

const int kBars = 12;
// Light colours, each of its own, whose darker faces stay apart from the
// other bars' faces and from the black of the text.
const COLORREF kColours[kBars] = {RGB(250, 170, 60),  RGB(120, 220, 120), RGB(230, 130, 230), RGB(120, 200, 250),
                                  RGB(250, 230, 90),  RGB(250, 140, 140), RGB(160, 160, 250), RGB(150, 230, 210),
                                  RGB(210, 190, 150), RGB(200, 240, 110), RGB(240, 200, 200), RGB(200, 200, 240)};

struct LabelCase {
  const ValueSet* set;
  int kind;
  int direction;
  int language;
};

std::string Name(const LabelCase& c) {
  return c.set->name + ", kind " + std::to_string(c.kind) + ", direction " + std::to_string(c.direction) +
         ", language " + std::to_string(c.language);
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

CRect Bounds(const CRect& a, int x, int y) {
  return a.IsRectEmpty() ? CRect(x, y, x + 1, y + 1)
                         : CRect(std::min(int(a.left), x), std::min(int(a.top), y), std::max(int(a.right), x + 1),
                                 std::max(int(a.bottom), y + 1));
}

class ChartLabelTest : public ChartProductFontsTest {
 protected:
  ChartLabelTest() { m_lineColour = kLine; }
};

TEST_F(ChartLabelTest, EveryValueLabelWithRoomStandsWholeByItsOwnBarAndClearOfEveryOtherBar) {
  const std::vector<ValueSet> sets = ValueSets();
  std::vector<LabelCase> cases;
  for (const ValueSet& set : sets)
    for (int kind : {ckHBar, ckHBar3D, ckVBar, ckVBar3D})
      for (int direction : {0, 1})
        for (int language : {kEnglishLanguage, 0}) cases.push_back({&set, kind, direction, language});
  int written = 0, bars = 0;
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(Name(c));
    const int count = int(c.set->values.size());
    ASSERT_LE(count, kBars);
    bars += count;
    // Attribute 0 the group, attribute 1 the bar's own colour.
    CTestChartData data(2);
    for (int i = 0; i < count; ++i) data.Add(c.set->values[size_t(i)], 0, {c.set->perGroup ? i / c.set->perGroup : 0, i});
    const bool wide = c.set->rect == kWideChart;
    const CRect rect = !wide ? c.set->rect : c.kind == ckVBar3D ? kWiderChart : c.kind == ckHBar3D ? kTallChart : kWideChart;
    CCChart* chart = MakeChart(&data, c.kind, rect, c.language, [&](CCChart& ch) {
      if (rect == kTallChart) ch.SetDepthPercent(kShallowDepth);
      ch.SetDirection(c.direction);
      ch.SetShowGrid(TRUE);
      ch.SetLabels(TRUE, TRUE);
      ch.SetItemSize(c.set->itemSize);
      for (int i = 0; i < count; ++i) ch.SetColour(i, kColours[i]);
      CCBitSet group(2), colour(2);
      group.Set(0, TRUE);
      colour.Set(1, TRUE);
      ch.SetLabelTemplates(&group, &colour, "G%0", "hint %1");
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
    std::vector<float> valueOf(size_t(count), 0.0f);
    std::vector<COLORREF> frontOf(size_t(count), 0);
    int index = 0;
    for (CCGroupNode* node = chart->GetGroupList()->next; node; node = node->next)
      for (CCGroupMember* m = node->members->next; m; m = m->next, ++index) {
        ASSERT_LT(index, count);
        for (float percent : {0.0f, 20.0f, 40.0f})
          owner[percent > 0 ? Darker(m->colour, percent) : m->colour] = index;
        valueOf[size_t(index)] = data.m_items[size_t(m->item)].value;
        frontOf[size_t(index)] = m->colour;
      }
    ASSERT_EQ(count, index);
    ASSERT_EQ(size_t(3 * count), owner.size()) << "every face's colour is its bar's own";
    // The chart as the screen shows it once every bar is there and the
    // picture holds still.
    std::unique_ptr<CChartPicture> picture, last;
    ASSERT_TRUE(PumpUntil([&] {
      last = std::move(picture);
      picture.reset(new CChartPicture(m_rect));
      for (COLORREF colour : frontOf)
        if (!picture->Shows(colour)) return false;
      if (!last) return false;
      for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x)
          if (picture->At(x, y) != last->At(x, y)) return false;
      return true;
    }));
    SaveWindowBitmap(chart->GetSafeHwnd(), ShotsFolder() + "\\chart-labels-" +
                                               std::to_string(c.set - sets.data()) + "-" + std::to_string(c.kind) +
                                               "-" + std::to_string(c.direction) + "-" +
                                               std::to_string(c.language) + ".bmp");
    // The box's outline stays whole: a label may stand next to its far
    // edge line (the top line over vertical bars, the right end of
    // horizontal ones), never on it, and never blanks it. The line runs
    // unbroken from its first pixel to its last (a 3-D box's ends at its
    // slanted corners).
    const POINT edgeFrom = horizontal ? POINT{int(area.right) - 1, int(area.top)}
                                      : POINT{int(area.left), int(area.top + plot.top)};
    int edgeFirst = 0, edgeLast = 0;
    {
      std::vector<bool> onLine;
      for (int i = 0; i < (horizontal ? area.Height() : area.Width()); ++i)
        onLine.push_back(horizontal ? picture->At(edgeFrom.x, edgeFrom.y + i) == kLine
                                    : picture->At(edgeFrom.x + i, edgeFrom.y) == kLine);
      const auto first = std::find(onLine.begin(), onLine.end(), true);
      const auto end = std::find(onLine.rbegin(), onLine.rend(), true).base();
      ASSERT_TRUE(first < end) << "the box's edge line shows";
      const auto gap = std::find(first, end, false);
      EXPECT_TRUE(gap == end) << "the box's edge line is broken at " << (gap - onLine.begin()) << " px along it";
      edgeFirst = int(first - onLine.begin()), edgeLast = int(end - onLine.begin());
    }
    auto barAt = [&](int x, int y) {
      const auto found = owner.find(picture->At(x, y));
      return found == owner.end() ? -1 : found->second;
    };
    // Each bar's faces as they show, and its front face: to measure a
    // label's distance to its own bar, and the room a bar has for one.
    std::vector<CRect> faces(size_t(count), CRect(0, 0, 0, 0)), fronts = faces;
    for (int y = 0; y < picture->Height(); ++y)
      for (int x = 0; x < picture->Width(); ++x) {
        const int bar = barAt(x, y);
        if (bar < 0) continue;
        faces[size_t(bar)] = Bounds(faces[size_t(bar)], x, y);
        if (picture->At(x, y) == frontOf[size_t(bar)]) fronts[size_t(bar)] = Bounds(fronts[size_t(bar)], x, y);
      }
    const int fontHeight = chart->FontHeight();
    // Text is what is neither background, a line nor a bar; read once, the
    // search asks for each pixel many times.
    std::vector<char> text(size_t(picture->Width()) * picture->Height());
    for (int y = 0; y < picture->Height(); ++y)
      for (int x = 0; x < picture->Width(); ++x) {
        const COLORREF p = picture->At(x, y);
        text[size_t(y) * picture->Width() + x] = p != kChartBack && p != kLine && owner.count(p) == 0;
      }
    auto textAt = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < picture->Width() && y < picture->Height() &&
             text[size_t(y) * picture->Width() + x] != 0;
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
    std::vector<std::pair<CRect, float>> labels;
    std::vector<bool> shown(size_t(count), false);
    int tallShown = 0;
    // Each label's text drawn alone and every place it is found whole.
    struct Search {
      std::string text;
      int width;
      std::vector<POINT> ink;
      CRect inkBox, textBox;
      std::vector<POINT> found;
    };
    std::vector<Search> searches(static_cast<size_t>(count));
    for (int bar = 0; bar < count; ++bar) {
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
      CRect inkBox(0, 0, 0, 0);
      for (const POINT& p : ink) inkBox = Bounds(inkBox, p.x, p.y);
      // All the text's pixels, its lighter edges too, which it accounts for.
      CRect textBox = inkBox;
      for (int y = 0; y < alone.Height(); ++y)
        for (int x = 0; x < alone.Width(); ++x)
          if (alone.At(x, y) != RGB(255, 255, 255)) textBox = Bounds(textBox, x - margin, y - margin);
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
      searches[size_t(bar)] = {glyphs, chart->TextWidth(prepared), ink, inkBox, textBox, found};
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
    for (int bar = 0; bar < count; ++bar) {
      const Search& search = searches[size_t(bar)];
      const std::vector<POINT>& found = search.found;
      if (found.empty()) continue;
      // Thin strokes fit a pixel or two off too; further apart is twice.
      for (const POINT& p : found)
        ASSERT_LE(std::max(std::abs(p.x - found[0].x), std::abs(p.y - found[0].y)), 2)
            << "the label of " << valueOf[size_t(bar)] << " written more than once: at (" << found[0].x << ", "
            << found[0].y << ") and (" << p.x << ", " << p.y << ")";
      const POINT at = found[0];
      shown[size_t(bar)] = true;
      CRect inkAt = search.inkBox;
      inkAt.OffsetRect(at.x, at.y);
      for (const auto& other : labels) {
        CRect wide = other.first, common;
        wide.InflateRect(1, 1);
        EXPECT_FALSE(common.IntersectRect(&wide, &inkAt))
            << "the labels of " << valueOf[size_t(bar)] << " and " << other.second << " meet";
      }
      labels.push_back({inkAt, valueOf[size_t(bar)]});
      // By its own bar: over or beyond its end, or on it, never lifted
      // away beside another bar or another bar's label.
      const CRect& own = faces[size_t(bar)];
      const int apartX = std::max({0, int(own.left - inkAt.right), int(inkAt.left - own.right)});
      const int apartY = std::max({0, int(own.top - inkAt.bottom), int(inkAt.top - own.bottom)});
      EXPECT_LE(std::max(apartX, apartY), fontHeight)
          << "the label of " << valueOf[size_t(bar)] << " at (" << at.x << ", " << at.y << ") stands "
          << std::max(apartX, apartY) << " px from its own bar";
      if (bar % 2 == 0) ++tallShown;
      for (int y = at.y + search.textBox.top; y < at.y + search.textBox.bottom; ++y)
        for (int x = at.x + search.textBox.left; x < at.x + search.textBox.right; ++x)
          if (x >= 0 && y >= 0 && x < picture->Width() && y < picture->Height())
            covered[size_t(y) * picture->Width() + x] = true;
      // No glyph pixel on or within a pixel of another bar's faces or of a
      // line (a grid line run through a label breaks its glyphs).
      int touching = 0, touchedBar = -1, lined = 0;
      for (const POINT& p : search.ink)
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

    // Why each bar without a label has none. Its front face as it shows
    // has room when it is a line of text high and as wide as the text.
    // Over its end, the label's glyphs may stand with their middle over
    // the front face, from a few pixels to half a line off the end; a place
    // there has room when, three pixels round the glyphs, there is no
    // pixel of a bar (its own too), of another label, or of the box's edge
    // line, and it lies inside the region.
    auto edgeNear = [&](const CRect& box) {
      if (horizontal)
        return box.left <= edgeFrom.x && edgeFrom.x < box.right && box.bottom > edgeFrom.y + edgeFirst &&
               box.top < edgeFrom.y + edgeLast;
      return box.top <= edgeFrom.y && edgeFrom.y < box.bottom && box.right > edgeFrom.x + edgeFirst &&
             box.left < edgeFrom.x + edgeLast;
    };
    // What keeps the glyphs out of box (the glyphs widened), or "" when
    // nothing does.
    auto blocked = [&](const CRect& box, int bar) -> std::string {
      if (box.left < region.left || box.top < region.top || box.right > region.right || box.bottom > region.bottom)
        return "the chart area's edge";
      if (edgeNear(box)) return "the box's edge line";
      for (const auto& other : labels) {
        CRect common;
        if (common.IntersectRect(&box, &other.first)) return "the label of " + Number(other.second);
      }
      for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
          const int other = barAt(x, y);
          if (other >= 0) return other == bar ? std::string("its own bar") : "the bar of " + Number(valueOf[size_t(other)]);
        }
      return "";
    };
    std::string without;
    int withoutCount = 0;
    for (int bar = 0; bar < count; ++bar) {
      if (shown[size_t(bar)]) continue;
      ++withoutCount;
      const Search& search = searches[size_t(bar)];
      const CRect& front = fronts[size_t(bar)];
      const CRect& own = faces[size_t(bar)];
      const std::string value = Number(valueOf[size_t(bar)]);
      EXPECT_FALSE(front.Height() >= fontHeight && front.Width() >= search.width)
          << "the bar of " << value << " shows no label, and its face of " << front.Width() << " by "
          << front.Height() << " px has room for its text of " << search.width << " by " << fontHeight;
      std::string firstBlock;
      const CRect ink = search.inkBox;
      const int across = horizontal ? ink.Height() : ink.Width();
      const int from = horizontal ? front.top : front.left, to = horizontal ? front.bottom : front.right;
      for (int off = 3; off <= fontHeight / 2; ++off)
        for (int middle = from; middle < to; ++middle) {
          // The glyphs' box off pixels off the end, its middle at middle.
          CRect box = ink;
          if (horizontal)
            box.OffsetRect(own.right + off - ink.left, middle - across / 2 - ink.top);
          else
            box.OffsetRect(middle - across / 2 - ink.left, own.top - off - ink.bottom);
          box.InflateRect(3, 3);
          const std::string why = blocked(box, bar);
          if (firstBlock.empty()) firstBlock = why;
          EXPECT_FALSE(why.empty()) << "the bar of " << value << " shows no label, and has room for it over its end at ("
                                    << box.left + 3 << ", " << box.top + 3 << ")";
          if (why.empty()) {
            off = fontHeight;
            break;
          }
        }
      without += "; " + value + ": face " + std::to_string(front.Width()) + "x" + std::to_string(front.Height()) +
                 " for " + std::to_string(search.width) + "x" + std::to_string(fontHeight) + ", over its end " +
                 firstBlock;
    }
    if (c.set->tallLabelsFit) {
      EXPECT_EQ((count + 1) / 2, tallShown) << "the tall bars' labels have room over their own bars";
    }
    if (c.set->allShow) {
      EXPECT_EQ(0, withoutCount) << "every label has room";
    }
    written += count - withoutCount;
    std::printf("%s: %d of %d labels written%s\n", Name(c).c_str(), count - withoutCount, count, without.c_str());
  }
  std::printf("%d of %d labels written in all\n", written, bars);
}

}  // namespace
