// Export of the library code to MLS cells (type 44): Latin runs, line ends,
// diacritic cells, separators after letters that do not join, the Lam-Alef
// cells; and the reversal the MLS reader uses.
#include "lib/converters/ccmlscnv.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/convdriver.h"

namespace {

// Feeds library-code byte strings to converter type 44 and compares the cell bytes that come out.
// Single steps are checked for both their output and the input they use, whole texts for the
// joined result of all steps. The chunk test keeps one driver across two calls, because a Latin
// run held back by the first call must come out in the second. ReverseText is called directly on
// character arrays, without the driver.
TEST(MlsCells, StepsAndTheirResults) {
  struct Case {
    std::string text;
    std::string out;
    // Counts the input bytes the step took. It falls short of the text when the step gives bytes
    // back or leaves them to the next step: "ab, " plus 8D is five bytes, but only 2 are used.
    int used;
    const char* why;
  } cases[] = {
      {"ab", Bytes({0x61, 0x40, 0x62, 0x40}), 2, "a Latin run, two bytes a letter"},
      {"ab, " + Bytes({0x8d}), Bytes({0x61, 0x40, 0x62, 0x40}), 2, "comma and space given back"},
      {Bytes({0x8e, 0x01}), Bytes({0x66}), 1, "the diacritic supplies the attribute"},
      {Bytes({0x01, 0x8e}), Bytes({0x81, 0x01, 0x08}), 1, "a diacritic cell"},
      {Bytes({0x8d, 0x01, 0x8e}), Bytes({0x66, 0x81, 0x01, 0x08, 0xf9, 0x41}), 2, "separator"},
      {Bytes({0x02, 0x16}), Bytes({0x81, 0x01, 0x40}), 2, "Kasra and Shadda"},
      {Bytes({0x16, 0x01}), Bytes({0x81, 0x01, 0x30}), 2, "Shadda and a vowel"},
      {Bytes({0x01, 0x16}), Bytes({0x81, 0x01, 0x08}), 2, "the Shadda after a vowel dropped"},
      {Bytes({0xf1, 0x86, 0x02}), Bytes({0x42, 0x81, 0x01, 0x18}), 3, "Lam-Alef with a diacritic"},
      {Bytes({0xf1, 0x86}), Bytes({0x42, 0x41}), 2, "Lam-Alef at the end"},
      {Bytes({0xf1}), Bytes({0x67, 0x41}), 1, "Lam alone"},
      {Bytes({0x84, 0x17}), Bytes({0x9f, 0x41}), 2, "Hamza with Sukun"},
      {"\r\n", Bytes({0x80, 0x41}), 2, "a line end"},
      {"?", Bytes({0x3f, 0x40}), 1, "a Latin cell byte"},
      {Bytes({0xff}), "", 1, "removed"},
  };
  for (const Case& c : cases) {
    // Only one step runs, so a cell may be left half written. For 8E 01 the step uses 1 and writes
    // 66 alone; the step for 01 then begins with 81, which completes that cell.
    ConvStep s = ConvDriver(44).Step(c.text);
    EXPECT_EQ(s.out, c.out) << c.why;
    // Output alone would not reveal bytes taken and lost: the first two cases write the same four
    // bytes from different texts.
    EXPECT_EQ(s.used, c.used) << c.why;
  }
}

TEST(MlsCells, WholeTexts) {
  // The second byte of a line end depends on what came before: 80 40 after the Latin cells, 80 41
  // after the Persian one.
  const ConvCase cases[] = {
      {44, "ab\r\n", Bytes({0x61, 0x40, 0x62, 0x40, 0x80, 0x40}), "Latin cells, a line end"},
      {44, Bytes({0x8e, 0x0d, 0x0a}), Bytes({0x66, 0x41, 0x80, 0x41}), "Persian cells, a line end"},
      {44, "12", Bytes({0x21, 0x41, 0x40, 0x41}), "digits"},
      {44, "ab, " + Bytes({0x8d}), Bytes({0x61, 0x40, 0x62, 0x40, 0x2f, 0x41, 0x20, 0x41, 0x66, 0x41}),
       "the run gives back its comma and space"},
      {44, Bytes({0xf0}), Bytes({0x67, 0x41, 0x68, 0x41}), "Lam-Alef: two cells"},
  };
  ExpectConversions(cases);
}

TEST(MlsCells, WaitingRunIsWrittenBeforeTheNextChunk) {
  ConvDriver cells(44);
  // MORE_INPUT says the text goes on, so the run is used up but held. Without that flag the same
  // "ab" is written at once.
  ConvStep head = cells.Step("ab", 0, ConvDriver::MORE_INPUT);
  EXPECT_EQ(head.used, 2);
  EXPECT_EQ(head.out, "");
  // The next chunk carries the byte before its first position.
  ConvStep tail = cells.Step("b ", 1);
  // The step starts at position 1, so the 1 used is the space; the b before it is context and must
  // not be written twice.
  EXPECT_EQ(tail.used, 1);
  EXPECT_EQ(tail.out, Bytes({0x61, 0x40, 0x62, 0x40, 0x20, 0x41}));
  EXPECT_FALSE(ConvDriver::RunPending());
}

TEST(MlsCells, LongLatinRunFitsTheWorkBuffer) {
  // Each step's output must end within the work buffer (the driver checks).
  const std::string text(2000, 'x');
  EXPECT_EQ(ConvDriver(44).Walk(text).size(), 2 * text.size());
}

TEST(MlsCells, ReverseText) {
  char abc[] = "abc", empty[] = "", one[] = "a", four[] = "abcd";
  ReverseText(abc);
  ReverseText(empty);
  ReverseText(one);
  ReverseText(four);
  // The null call has no expectation of its own; it only has to return.
  ReverseText(nullptr);
  EXPECT_STREQ(abc, "cba");
  EXPECT_STREQ(empty, "");
  EXPECT_STREQ(one, "a");
  EXPECT_STREQ(four, "dcba");
}

}  // namespace
