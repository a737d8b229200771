// The paste from the clipboard (Windows-1256 to the library code, type 1) and
// Windows-1256 to the screen glyphs (type 2), one position at a time.
#include <gtest/gtest.h>

#include "tests/support/convdriver.h"

namespace {

std::string Paste(const std::string& text) { return ConvDriver(1).Walk(text); }
std::string Glyphs(const std::string& text) { return ConvDriver(0).Walk(text); }
std::string Screen(const std::string& text) { return ConvDriver(2).Walk(text); }

TEST(ClipboardPaste, Rows) {
  struct {
    std::string w, lib;
  } rows[] = {
      {"=", "="},
      {"(", ")"},                                          // brackets face the other way
      {Bytes({0xab, 0xbb}), Bytes({0x1e, 0x1f})},          // guillemets
      {Bytes({0xe1, 0xc7}), Bytes({0xf0})},                // lam and alef: the ligature
      {Bytes({0xe1, 0xc2}), Bytes({0xf1, 0x81})},          // lam and alef madda: two letters
      {Bytes({0xc8, 0xf8, 0xf3}), Bytes({0x8d, 0x0c})},    // shadda and fatha: one byte
      {Bytes({0xf8}), Bytes({0x16})},                      // a shadda alone
      {Bytes({0xc8, 0xe3}), Bytes({0x8e, 0xf2})},          // a final meem keeps its map entry
      {Bytes({0xe1}), Bytes({0xef})},                      // lam at the end of the text
      {Bytes({0xd3, 0xe1, 0xc7, 0xe3}), Bytes({0xa4, 0xf0, 0xf2})},  // salam
      {Bytes({0xc8, 0xed, 0xc8}), Bytes({0x8e, 0xfe, 0x8d})},       // yeh medial
      {Bytes({0xc8, 0xed}), Bytes({0x8e, 0xfd})},                    // yeh final
      {Bytes({0xed, 0xc8}), Bytes({0xfe, 0x8d})},                    // yeh initial
      {Bytes({0xda, 0xda, 0xda}), Bytes({0xaf, 0xe2, 0xae})},       // ain: three forms
      {Bytes({0xc8, 0xec}), Bytes({0x8e, 0xfc})},                    // alef maksura final
      {Bytes({0xc8, 0xf3, 0xc8}), Bytes({0x8e, 0x01, 0x8d})},       // joins through a diacritic
      {Bytes({0xc8, 0xf3, 0xf8, 0xc8}), Bytes({0x8e, 0x01, 0x16, 0x8d})},  // ... and two
      {Bytes({0xc8, 0x9d, 0xc8}), Bytes({0x8d, 0x8d})},              // ZWNJ breaks the join
      {Bytes({0xc8, 0xfe, 0xc7}), Bytes({0x8d, 0x82})},              // so does the RTL mark
      {Bytes({0xc8, 0xdc, 0xc8}), Bytes({0x8e, 0x8d})},              // tatweel: dropped, joins
      {Bytes({0xc8, 0xc7}), Bytes({0x8e, 0x83})},                    // alef joined
      {Bytes({0x93, 0x94, 0xa1, 0xba, 0xbf}), Bytes({0x22, 0x22, 0x19, 0x1c, 0x1d})},
      {Bytes({0xf0, 0xf3, 0xfb}), Bytes({0x06, 0x01})},
  };
  for (const auto& r : rows) EXPECT_EQ(Paste(r.w), r.lib) << r.w;
}

TEST(ClipboardPaste, DigitRuns) {
  const std::string beh = Bytes({0xc8});
  // The run stops at the space and is written reversed.
  EXPECT_EQ(Paste("12 " + beh), "21 " + Bytes({0x8d}));
  EXPECT_EQ(Paste("12 34"), "21 43");
  // Trailing bytes that are not digits are given back and converted after the run.
  EXPECT_EQ(Paste("12-" + beh), "21-" + Bytes({0x8d}));
  // A Latin letter in the run: the position is seen again in the Latin state.
  ConvDriver paste(1);
  ConvStep first = paste.Step("12abc");
  EXPECT_EQ(first.used, 0);
  EXPECT_EQ(paste.State(), 1);
  EXPECT_EQ(Paste("12abc"), "12abc");
  // The Latin state ends at the next byte above 7F or below 20.
  EXPECT_EQ(Paste("1a " + beh + " 34"), "1a " + Bytes({0x8d}) + " 43");
}

TEST(ClipboardPaste, RunWaitsForTheNextChunk) {
  ConvDriver paste(1);
  ConvStep head = paste.Step("12", 0, ConvDriver::MORE_INPUT);
  EXPECT_EQ(head.used, 2);
  EXPECT_EQ(head.out, "");
  ConvStep tail = paste.Step("34 ");
  EXPECT_EQ(tail.used, 2);
  EXPECT_EQ(tail.out, "4321");
  EXPECT_FALSE(ConvDriver::RunPending());
}

TEST(ClipboardPaste, BytesBeyondTheMapAreSound) {
  EXPECT_EQ(Paste(Bytes({0xfd})), "");                  // left-to-right mark: dropped
  EXPECT_EQ(Paste(Bytes({0xff})), Bytes({0xfa}));       // yeh barree: yeh
  EXPECT_EQ(Paste(Bytes({0xfc})), "u");                 // u with diaeresis
}

TEST(ScreenFromWindows1256, Rows) {
  struct {
    std::string w, screen;
  } rows[] = {
      {Bytes({0xc7}), Bytes({0x1e})},
      {Bytes({0xe1, 0xc7}), Bytes({0x88})},                       // lam-alef unjoined
      {Bytes({0xc8, 0xe1, 0xc7}), Bytes({0x2b, 0x89})},           // ... and joined
      {Bytes({0xe1, 0xc2}), Bytes({0x8a})},
      {Bytes({0xc8, 0xc8, 0xc8}), Bytes({0x2b, 0x2a, 0x29})},     // beh: initial medial final
      {Bytes({0x81, 0x81, 0x81}), Bytes({0x2f, 0x2e, 0x2d})},     // peh
      {Bytes({0xc8, 0xed}), Bytes({0x2b, 0xa9})},                 // yeh ends dotless
      {Bytes({0xed, 0xc8}), Bytes({0xa7, 0x29})},
      {Bytes({0xc8, 0xd1}), Bytes({0x2b, 0x4d})},                 // reh joined to beh
      {Bytes({0xd1, 0xc8}), Bytes({0x4c, 0x28})},                 // reh never joins forward
      {"123", Bytes({0x10, 0x19, 0x12})},
      {"!%()", Bytes({0xb7, 0x01, 0x02, 0x03})},
      {"Ab", "Ab"},
      {Bytes({0xc8, 0xfe}), Bytes({0x28})},
      {Bytes({0xf3}), Bytes({0xc3})},
      {Bytes({0x98}), Bytes({0x98})},
  };
  for (const auto& r : rows) EXPECT_EQ(Screen(r.w), r.screen) << r.w;
}

}  // namespace

namespace {

TEST(TailedGlyphsFromWindows1256, Rows) {
  struct {
    std::string w, t0;
  } rows[] = {
      {Bytes({0xc8}), Bytes({0x96, 0x8e})},                       // a final beh: body and tail
      {Bytes({0xc8, 0xc8}), Bytes({0x96, 0x96, 0x8e})},           // joined, then final
      {Bytes({0xc8, 0xf3}), Bytes({0x96, 0x8e})},                 // a diacritic ends the word
      {Bytes({0xd3, 0x20}), Bytes({0xa8, 0x8f, 0x20})},
      {Bytes({0xe1, 0xc7}), Bytes({0xee})},                       // lam-alef
      {Bytes({0xe1, 0xc2}), Bytes({0xb9})},
      {Bytes({0xc8, 0xc7}), Bytes({0x96, 0x93})},                 // alef joined
      {Bytes({0xda}), Bytes({0xe3})},                             // ain alone
      {Bytes({0xda, 0xc8}), Bytes({0xe1, 0x96, 0x8e})},           // ain initial
      {Bytes({0xc8, 0xda, 0xc8}), Bytes({0x96, 0xe2, 0x96, 0x8e})},
      {Bytes({0xc8, 0xda}), Bytes({0x96, 0xe4})},
      {Bytes({0xc8, 0xc9}), Bytes({0x96, 0xb5})},                 // teh marbuta joined
      {Bytes({0xed}), Bytes({0xb7})},                             // yeh alone
      {Bytes({0xc8, 0xed}), Bytes({0x96, 0xb6})},
      {Bytes({0xe1}), Bytes({0xf0})},                             // lam not joining forward
      {Bytes({0xe1, 0xc8}), Bytes({0xef, 0x96, 0x8e})},
      {Bytes({0xe5, 0xc7, 0xc8}), Bytes({0xf9, 0x92, 0x96, 0x8e})},  // heh-alef
      {Bytes({0x91, 0x93, 0xa1, 0xbf, 0xe0}), Bytes({0x27, 0x22, 0x8d, 0x8c, 0xff})},
  };
  for (const auto& r : rows) EXPECT_EQ(Glyphs(r.w), r.t0) << r.w;
}

TEST(TailedGlyphsFromWindows1256, DigitsAndBrackets) {
  // The run takes the space too, gives it back and writes the digits reversed.
  EXPECT_EQ(Glyphs("12 " + Bytes({0xc7})), "21 " + Bytes({0x92}));
  EXPECT_EQ(Glyphs("12abc"), "12abc");
  // An opening bracket before digits faces the number, before letters the text.
  EXPECT_EQ(Glyphs("(12)"), std::string(")21("));
  EXPECT_EQ(Glyphs("(" + Bytes({0xc7}) + ")"), "(" + Bytes({0x92}) + ")");
  EXPECT_EQ(Glyphs("(a1)"), "(a1)");
  EXPECT_EQ(Glyphs(Bytes({0xab, 0xbb})), Bytes({0x1f, 0x1e}));
}

}  // namespace
