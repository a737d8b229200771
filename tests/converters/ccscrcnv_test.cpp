// The screen-glyph converters (types 74 to 77): the copy from views and edit
// controls back to the library code.
#include "lib/converters/ccscrcnv.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/convdriver.h"

namespace {

// The glyph c followed by next1 (0: the end of the text), as the converter
// object hands it to the type.
ConvStep Glyph(int type, BYTE c, BYTE next1, int latin = 0) {
  std::string text = Bytes({c});
  if (next1) text += (char)next1;
  return ConvDriver(type).LatinMode(latin).Step(text);
}

ConvStep Run76(BYTE c, BYTE next1, int latin = 0) { return Glyph(76, c, next1, latin); }

// The converter object always asks type 77 to keep every glyph; keep 0 is
// the member's own for callers that drop what maps below 0x18.
ConvStep Run77(BYTE c, BYTE next1, int keep = 1) {
  if (keep) return Glyph(77, c, next1);
  char out[16] = "junk";
  int n = ConvertCode77(c, next1, out, keep);
  return {out, n};
}

TEST(ScreenGlyphConverters, Type76Rows) {
  struct { int c, next1; std::string out; int consumed; } rows[] = {
      {0x0f, 0, "0", 1},
      {0x18, 0, "9", 1},
      {0x19, 0, "2", 1},
      {0x1c, 0, "6", 1},
      {0x28, 0x20, Bytes({0x8d}), 1},
      {0x29, 0x20, Bytes({0x8d}), 1},
      {0x2a, 0x20, Bytes({0x8e}), 1},
      {0x2b, 0x20, Bytes({0x8e}), 1},
      {0x8c, 0xd4, Bytes({0xf1, 0x01, 0x86}), 2},  // the mark moves between lam and alef
      {0x88, 0xd4, Bytes({0xf1, 0x01, 0x83}), 2},
      {0x88, 0, Bytes({0xf0}), 1},
      {0x8e, 0, Bytes({0xf1, 0x88}), 1},
      {0x88, 0xd4 - 0xd4, Bytes({0xf0}), 1},        // the last glyph folds nothing
      {0xe0, 0x28, "", 1},                          // dropped glyph
      {0xea, 0, Bytes({0xf1, 0xf1, 0x0c, 0xf6}), 1},
      {0xfc, 0, "", 1},                             // beyond the map
  };
  for (const auto& r : rows) {
    ConvStep s = Run76((BYTE)r.c, (BYTE)r.next1);
    EXPECT_EQ(s.out, r.out) << std::hex << r.c;
    EXPECT_EQ(s.used, r.consumed) << std::hex << r.c;
  }
}

TEST(ScreenGlyphConverters, Type76LatinPassage) {
  EXPECT_EQ(Run76(0x12, 0, 1).out, "D");
  EXPECT_EQ(Run76(0x1c, 0, 1).out, "OU");
  EXPECT_EQ(Run76(0x1d, 0, 1).out, "ou");
  EXPECT_EQ(Run76(0xe9, 0, 1).out, "e");
  EXPECT_EQ(Run76(0xf9, 0, 1).out, "u");
  EXPECT_EQ(Run76(0x28, 0, 1).out, Bytes({0x28}));  // Persian glyphs copied unchanged
  EXPECT_EQ(Run76('x', 0, 1).out, "x");
}

TEST(ScreenGlyphConverters, Type77SplitsEveryLamAlef) {
  EXPECT_EQ(Run77(0x88, 0).out, Bytes({0xf1, 0x83}));
  EXPECT_EQ(Run77(0x8e, 0).out, Bytes({0xf1, 0x88}));
  ConvStep folded = Run77(0x88, 0xd4);
  EXPECT_EQ(folded.out, Bytes({0xf1, 0x01, 0x83}));
  EXPECT_EQ(folded.used, 2);
  EXPECT_EQ(Run77(0xea, 0, 1).out, Bytes({0xf1, 0xf1, 0x0c, 0xf6}));
  EXPECT_EQ(Run77(0xea, 0, 0).out, Bytes({0xf1, 0xf1, 0xf6}));
  // keep 0 drops what maps below 0x18, but not CR and LF.
  EXPECT_EQ(Run77(0xc3, 0, 0).out, "");
  EXPECT_EQ(Run77('\r', 0, 0).out, "\r");
  EXPECT_EQ(Run77(0x28, 0, 0).out, Bytes({0x8d}));
}

TEST(ScreenGlyphConverters, Types74And75) {
  struct { int c; std::string out74; } rows74[] = {
      {0x0f, "0"}, {0x0b, ">"}, {0x0c, "."}, {0x0e, "#"}, {0x1d, "C"}, {0x1e, "A"},
      {0x1f, "B"}, {0x21, "D"}, {0x26, "I"}, {0x27, "B"}, {0xe0, ""},  {0xf9, ""}};
  for (const auto& r : rows74) {
    ConvStep s = Glyph(74, (BYTE)r.c, 0);
    EXPECT_EQ(s.used, 1);
    EXPECT_EQ(s.out, r.out74) << std::hex << r.c;
  }
  // Letters go to A's glyph of the same letter and form: beh's four glyphs,
  // and jeem's medial glyph at A's 5C.
  EXPECT_EQ(Glyph(74, 0x28, 0).out + Glyph(74, 0x29, 0).out + Glyph(74, 0x2a, 0).out +
                Glyph(74, 0x2b, 0).out,
            Bytes({0x4a, 0x4b, 0x4c, 0x4d}));
  EXPECT_EQ(Glyph(74, 0x3a, 0).out, Bytes({0x5c}));
  EXPECT_EQ(Glyph(74, 0x90, 0).out, Bytes({0xa8}));  // meem
  struct { int c; std::string out75; } rows75[] = {
      {0x0f, Bytes({0x80})}, {0x18, Bytes({0x89})}, {0x19, Bytes({0x82})}, {0x1c, Bytes({0x86})},
      {0x06, Bytes({0x84})}, {0x0c, Bytes({0x8b})}, {0x28, Bytes({0x96, 0x8e})},
      {0x2b, Bytes({0x96, 0x8e})}, {0xc3, ""}, {0xb0, ""}};
  for (const auto& r : rows75) {
    ConvStep s = Glyph(75, (BYTE)r.c, 0);
    EXPECT_EQ(s.used, 1);
    EXPECT_EQ(s.out, r.out75) << std::hex << r.c;
  }
}

}  // namespace
