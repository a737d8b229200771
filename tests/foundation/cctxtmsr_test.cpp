// Width of marked-up text on a width table.
#include <gtest/gtest.h>

#include "lib/foundation/cctxtmsr.h"

namespace {

struct Fixture {
  int widths[256];
  CCFontInfo info;
  CCTextMeasure measure;
  Fixture() {
    for (int i = 0; i < 256; ++i) widths[i] = i % 7 + 3;
    info.pWidths = widths;
  }
  int W(BYTE c) const { return widths[c]; }
};

}  // namespace

TEST(TextMeasureTest, CountsCharactersAndSkipsFormats) {
  Fixture f;
  EXPECT_EQ(0, f.measure.GetMarkupWidth("", f.info, 2));
  EXPECT_EQ(0, f.measure.GetMarkupWidth(nullptr, f.info, 2));
  EXPECT_EQ(f.W('a') + f.W('b'), f.measure.GetMarkupWidth("ab", f.info, 2));
  EXPECT_EQ(f.W('\\'), f.measure.GetMarkupWidth("\\\\", f.info, 2));
  EXPECT_EQ(0, f.measure.GetMarkupWidth("\\G\\002", f.info, 2));
  EXPECT_EQ(f.W('a') + f.W('b'), f.measure.GetMarkupWidth("a\\G\\002b", f.info, 2));
  // an escape gives its code; 256 has the low byte 0, which ends the text
  EXPECT_EQ(f.W(65) + f.W('x'), f.measure.GetMarkupWidth("\\065x", f.info, 2));
  EXPECT_EQ(f.W('a'), f.measure.GetMarkupWidth("a\\256b", f.info, 2));
}

TEST(TextMeasureTest, ZeroWidthCodesAndOverhangs) {
  Fixture f;
  const char text[] = {'\x28', '\xC3', '\x29', '\0'};
  // marks add nothing in Persian-script font 0, everything counts in English
  EXPECT_EQ(f.W(0x28) + f.W(0x29), f.measure.GetMarkupWidth(text, f.info, 0));
  EXPECT_EQ(f.W(0x28) + f.W(0xC3) + f.W(0x29), f.measure.GetMarkupWidth(text, f.info, 2));
  f.info.nOverhangA = 1;
  f.info.nOverhangB = 1;
  EXPECT_EQ(f.W(0x28) + f.W(0x29) - 4, f.measure.GetMarkupWidth(text, f.info, 0));
}
