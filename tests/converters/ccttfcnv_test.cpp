// Screen glyphs to the TrueType glyph code of the printed charts (type 78)
// and to the glyph code of type 79.
#include <gtest/gtest.h>

#include "lib/converters/ccmaps.h"
#include "tests/support/convdriver.h"

namespace {

// Type 78 at c between prev1 and next1 (0: the end of the text), in the
// Latin mode given, with font switches for the operators when asked: the
// last argument of the string conversion.
ConvStep Step78(BYTE prev1, BYTE c, BYTE next1, int latin = 0, int operators = 0) {
  std::string text = Bytes({prev1, c});
  if (next1) text += (char)next1;
  return ConvDriver(78).LatinMode(latin).Extra(operators).Step(text, 1);
}

std::string Glyph79(BYTE c, int latin = 0) {
  ConvStep step = ConvDriver(79).LatinMode(latin).Step(Bytes({c}));
  EXPECT_EQ(step.used, 1) << (int)c;
  return step.out;
}

TEST(TrueTypeGlyphs, OperatorsAsFontSwitches) {
  ConvStep times = Step78(' ', 0xd4, 0, 0, 1);
  EXPECT_EQ(times.out, "\\fa5@x\\fa0@");
  EXPECT_EQ(Step78(' ', 0xd7, 0, 0, 1).out, "\\fa14@" + Bytes({0x97, 0x8b}) + "\\fa0@");
  ConvStep amp = Step78(' ', 0xd1, 0, 0, 1);
  EXPECT_EQ(amp.out, "\\fa14@&\\fa0@");
  EXPECT_EQ(amp.out.size(), 12u);
  // Without operators the same glyphs are diacritics.
  EXPECT_EQ(Step78(' ', 0xd4, 0).out, Bytes({g_abScreenToTrueType[0xd4]}));
}

TEST(TrueTypeGlyphs, CombinedDiacritics) {
  ConvStep fused = Step78(0x21, 0xd4, 0xc3);
  EXPECT_EQ(fused.out, Bytes({0xd5}));
  EXPECT_EQ(fused.used, 2);
  // A second-row mark at the end of the text: through the map, unless after 8A or 8B.
  EXPECT_EQ(Step78(0x28, 0xd6, 0).out, Bytes({g_abScreenToTrueType[0xd6]}));
  EXPECT_EQ(Step78(0x8a, 0xd6, 0).out, "");
  EXPECT_EQ(Step78(0x62, 0xc5, 0).out, Bytes({0xd9}));
  EXPECT_EQ(Step78(0x28, 0xc5, 0).out, Bytes({g_abScreenToTrueType[0xc5]}));
  EXPECT_EQ(Step78(0x90, 0xc8, 0).out, Bytes({0xdd}));
  EXPECT_EQ(Step78(0x92, 0xc8, 0).out, Bytes({g_abScreenToTrueType[0xc8]}));
}

TEST(TrueTypeGlyphs, MapRows) {
  EXPECT_EQ(Step78(' ', 0x8a, 0).out, Bytes({0xc9, 0xcc}));
  EXPECT_EQ(Step78(' ', 0xc0, 0).out, Bytes({g_abScreenToTrueType[0xc0], 0xce}));
  EXPECT_EQ(Step78(' ', 0x5c, 0).out, "\\");
  for (int b = 0; b < 256; ++b) {
    if (b != 0x5c) {
      EXPECT_NE(g_abScreenToTrueType[b], 0x5c) << b;
    }
  }
  const std::string digits = "0123456789";
  for (int d = 0; d < 10; ++d) EXPECT_EQ(Step78(' ', (BYTE)(0x0f + d), 0).out, digits.substr(d, 1));
  EXPECT_EQ(Step78(' ', 0x01, 0).out, "%");
  EXPECT_EQ(Step78(' ', 0x28, 0).out, Bytes({0x43}));
  EXPECT_EQ(Step78(' ', 0x40, 0).out, Bytes({0x5b}));
  EXPECT_EQ(Step78(' ', 0x08, 0).out, "");
  EXPECT_EQ(Step78(' ', 0xb0, 0).out, "");  // the stretch stroke
  EXPECT_EQ(Step78(' ', 0xea, 0).out, Bytes({0xf2}));
}

TEST(TrueTypeGlyphs, LatinPassage) {
  EXPECT_EQ(Step78(' ', 0x1d, 0, 1).out, "ou");
  EXPECT_EQ(Step78(' ', 0x1c, 0, 1).out, "OU");
  EXPECT_EQ(Step78(' ', 0x14, 0, 1).out, "H");
  EXPECT_EQ(Step78(' ', 0x2b, 0, 1).out, Bytes({0x2b}));
  EXPECT_EQ(Glyph79(0x14, 1), "H");
}

TEST(GlyphCode79, Rows) {
  EXPECT_EQ(Glyph79(0x26), Bytes({0x41, 0xe1}));
  struct {
    int screen, glyph;
  } rows[] = {{0x28, 0x47}, {0x3c, 0x5b}, {0x3d, 0x5d}, {0x1d, 0xf6}, {0x0b, 0xe0},
              {0x19, '2'}, {0x88, 0xd7}, {0x8f, 0xdc}, {0xf7, 0xff}, {0x5c, 0x5c}};
  for (const auto& r : rows) EXPECT_EQ(Glyph79((BYTE)r.screen), Bytes({r.glyph})) << r.screen;
  for (int b = 0xf8; b < 256; ++b) EXPECT_EQ(Glyph79((BYTE)b), "") << b;
}

}  // namespace
