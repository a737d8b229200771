// The copy to the clipboard (the library code to Windows-1256, type 38) and
// the export to the editor's Windows-1256 format (type 54).
#include <gtest/gtest.h>

#include "tests/support/convdriver.h"

namespace {

std::string Copy(const std::string& lib) { return ConvDriver(38).Walk(lib); }
std::string Export53(const std::string& lib) { return ConvDriver(53).Walk(lib); }
std::string Export54(const std::string& lib) { return ConvDriver(54).Walk(lib); }

TEST(ClipboardCopy, Rows) {
  struct {
    std::string lib, w;
  } rows[] = {
      {Bytes({0x04, 0xff}), ""},                                      // removed
      {Bytes({0xf0}), Bytes({0xe1, 0xc7})},                           // lam-alef
      {Bytes({0x0c}), Bytes({0xf8, 0xf3})},                           // shadda and fatha
      {Bytes({0x13}), Bytes({0xf8, 0xf0})},                           // shadda and fathatan
      // The mark is the zero-width non-joiner, which every Unicode program
      // reads as a break in the joining; it used to be a right-to-left mark,
      // which they join across.
      {Bytes({0x8d, 0x82}), Bytes({0xc8, 0x9d, 0xc7})},               // mark before a letter
      {Bytes({0x8d, 0x20}), Bytes({0xc8, 0x20})},                     // none before a space
      {Bytes({0x8d}), Bytes({0xc8})},                                 // none at the end
      {Bytes({0x8d, 0x01, 0x82}), Bytes({0xc8, 0xf3, 0x9d, 0xc7})},   // letter, vowel, mark
      {Bytes({0x8d, 0x01}), Bytes({0xc8, 0xf3})},                     // the vowel on its own
      {Bytes({0x8e, 0x82}), Bytes({0xc8, 0xc7})},                     // a joined form: no mark
      {Bytes({0xb1}), "\r\n"},
      {"(a)", ")a("},                                                 // brackets turn round
      {Bytes({0x1e, 0x1f, 0x19, 0x1c, 0x1d}), Bytes({0xab, 0xbb, 0xa1, 0xba, 0xbf})},
      // every form of a letter to one byte; a mark after each unjoined form
      {Bytes({0x82, 0x83, 0xec, 0xeb, 0xfa, 0xfd, 0xfe, 0xfb}),
       Bytes({0xc7, 0xc7, 0x98, 0x98, 0x9d, 0xed, 0x9d, 0xed, 0x9d, 0xed, 0xec})},
  };
  for (const auto& r : rows) EXPECT_EQ(Copy(r.lib), r.w) << r.lib;
}

TEST(ClipboardCopy, DigitRunsReversed) {
  ConvStep run = ConvDriver(38).Step("2009");
  EXPECT_EQ(run.out, "9002");
  EXPECT_EQ(run.used, 4);
  // The run holds what the paste's run holds: the separators between the
  // digits too (it used to turn only the digits, and a decimal number came
  // back from a paste and a copy turned round).
  EXPECT_EQ(Copy("12.5"), "5.21");
  EXPECT_EQ(Copy(std::string(3000, '7')), std::string(3000, '7'));
}

TEST(ClipboardCopy, LongRunsStayInTheirBuffers) {
  // Longer than the run buffer: written in pieces, never past the output.
  std::string digits;
  for (int i = 0; i < 2500; ++i) digits += (char)('0' + i % 10);
  std::string written = Copy(digits);
  EXPECT_EQ(written.size(), digits.size());
}

TEST(EditorExport, Rows) {
  struct {
    std::string lib, w;
  } rows[] = {
      {Bytes({0x04, 0x05}), ""},
      {Bytes({0x01, 0x16}), Bytes({0xf8, 0xf3})},                     // shadda before the vowel
      {Bytes({0x0c}), Bytes({0xf8, 0xf3})},
      {Bytes({0x13}), Bytes({0xf8, 0xf0})},
      {Bytes({0xff}), Bytes({0xff})},
      {Bytes({0x1e, 0x8d, 0x1f}), Bytes({0xbb, 0xc8, 0xab})},         // guillemets in Persian
      {"a (b", "a )b"},                                               // Latin context
      {Bytes({0x8d, 0x20, 0x28, 0x8d}), Bytes({0xc8, 0x20, 0x28, 0xc8})},
      {"(", "("},                                                     // the start is no Latin
      {Bytes({0x8d, 0x82}), Bytes({0xc8, 0xfe, 0xc7})},
      {Bytes({0x8d, 0x20}), Bytes({0xc8, 0x20})},
      {Bytes({0xf0}), Bytes({0xe1, 0xc7})},
      {Bytes({0x27, 0x2a}), Bytes({0x92, 0xd7})},
  };
  for (const auto& r : rows) EXPECT_EQ(Export54(r.lib), r.w) << r.lib;
}

TEST(EditorExport, DigitRuns) {
  const std::string beh = Bytes({0x8d});
  ConvStep run = ConvDriver(54).Step("12, " + beh);
  EXPECT_EQ(run.out, "21");
  EXPECT_EQ(run.used, 2);
  EXPECT_EQ(Export54("12, " + beh), "21, " + Bytes({0xc8}));
  // A Latin letter in the run: 0 with the Latin state, then the bytes in order.
  ConvDriver export54(54);
  ConvStep latin = export54.Step("3d");
  EXPECT_EQ(latin.used, 0);
  EXPECT_EQ(export54.State(), 1);
  EXPECT_EQ(Export54("3d"), "3d");
  EXPECT_EQ(Export54("3d " + beh + " 45"), "3d " + Bytes({0xc8}) + " 54");
}

}  // namespace

namespace {

TEST(EditorExportZ, Rows) {
  struct {
    std::string lib, z;
  } rows[] = {
      {Bytes({0x80, 0x82, 0x84, 0x85, 0x87, 0x89, 0x8d, 0x8f}),
       Bytes({0xc1, 0xc2, 0xc3, 0xc4, 0xc6, 0xc5, 0xc8, 0xfe, 0xc9})},
      {Bytes({0xf1, 0xef}), Bytes({0xe4, 0xe4})},
      {Bytes({0xf0}), Bytes({0xe4, 0xc2})},                          // lam-alef
      {Bytes({0x8d, 0x20, 0x28, 0x8d}), Bytes({0xc8, 0x20, 0x29, 0xc8})},  // Z's brackets
      {"a (b", "a (b"},
      {Bytes({0x1e, 0x8d, 0x1f}), Bytes({0xab, 0xc8, 0xbb})},
      {Bytes({0x18}), Bytes({0x18})},
      {Bytes({0x0c}), Bytes({0xf8, 0xf3})},
      {"12 " + Bytes({0x8d}), "21 " + Bytes({0xc8})},
  };
  for (const auto& r : rows) EXPECT_EQ(Export53(r.lib), r.z) << r.lib;
  EXPECT_EQ(Export54(Bytes({0x18})), Bytes({0xf7}));
}

TEST(EditorExportZ, RemovedMarksEndTheLatinModeFirst) {
  // After a Latin word, 04 ends the Latin mode in type 53 before it goes, so
  // the digits after it are reversed; type 54 removes it first.
  const std::string text = "3d" + Bytes({0x04}) + "12";
  EXPECT_EQ(Export53(text), "3d21");
  EXPECT_EQ(Export54(text), "3d12");
}

}  // namespace
