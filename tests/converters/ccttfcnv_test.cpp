// Screen glyphs to the TrueType glyph code of the printed charts (type 78)
// and to the glyph code of type 79.
#include "lib/converters/ccttfcnv.h"

#include <gtest/gtest.h>

#include "lib/converters/ccmaps.h"
#include "tests/converters/convtest.h"

namespace {

ConvStep Step78(BYTE prev1, BYTE c, BYTE next1, int latin = 0, int operators = 0) {
  char out[CONV_OUT_SIZE];
  int used = ConvertCode78(prev1, c, next1, out, latin, operators);
  return {out, used};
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
  char out[CONV_OUT_SIZE];
  EXPECT_EQ(ConvertCode79(0x14, out, 1), 1);
  EXPECT_STREQ(out, "H");
}

TEST(GlyphCode79, Rows) {
  char out[CONV_OUT_SIZE];
  EXPECT_EQ(ConvertCode79(0x26, out, 0), 1);
  EXPECT_EQ(std::string(out), Bytes({0x41, 0xe1}));
  struct {
    int screen, glyph;
  } rows[] = {{0x28, 0x47}, {0x3c, 0x5b}, {0x3d, 0x5d}, {0x1d, 0xf6}, {0x0b, 0xe0},
              {0x19, '2'}, {0x88, 0xd7}, {0x8f, 0xdc}, {0xf7, 0xff}, {0x5c, 0x5c}};
  for (const auto& r : rows) {
    ConvertCode79((BYTE)r.screen, out, 0);
    EXPECT_EQ(std::string(out), Bytes({r.glyph})) << r.screen;
  }
  for (int b = 0xf8; b < 256; ++b) {
    ConvertCode79((BYTE)b, out, 0);
    EXPECT_STREQ(out, "") << b;
  }
}

}  // namespace
