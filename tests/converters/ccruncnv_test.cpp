// The run converters from the library code: type 10 (digit runs reversed,
// brackets facing their context, tails and Shadda pairs) and type 11 (Latin
// runs between the marks, connecting bytes), through the converter object.
#include <gtest/gtest.h>

#include <string>

#include "lib/converters/ccrunmap.h"
#include "tests/support/convdriver.h"

namespace {

// Sends short texts through converter types 10, 11 and 72 and compares the whole result with the
// expected bytes. The example tables share one case type, and many take the letter bytes they
// expect from the converters' own maps, so those rows test order, marks and run limits rather than
// map values. The chunk tests keep one driver for two steps, since a run begun in the first is
// finished in the second. The long-run test collects the text between the marks again to show that
// cutting a run loses nothing.
struct Case {
  std::string in, out;
  const char* why;
};

TEST(RunConverter10, Examples) {
  const BYTE beh = g_abRunMap10[0x8D];
  // Digits come out reversed unless a Latin letter shares their run. In "1a", 8D, "12" the first
  // token stays "1a", the Persian letter ends it, and the following "12" becomes "21". Byte D2
  // needs the text after it: it vanishes at a word end, but becomes FE before a letter, with any
  // diacritic between them written first.
  const Case cases[] = {
      {"45", "54", "a number keeps its order in a right-to-left line"},
      {"x(", "x)", "an opening bracket after Latin text faces the Latin way"},
      {Bytes({0x8d, 0x28}), Bytes({beh, 0x28}), "after a Persian letter it stays"},
      {")5", "(5", "a closing bracket looks forward"},
      {Bytes({0x8d, 0xd2}), Bytes({beh}), "a tail at a word end disappears"},
      {Bytes({0xd2, 0x8d}), Bytes({0xfe, beh}), "before a letter it becomes the mark"},
      {Bytes({0xd2, 0x01, 0x8d}), Bytes({0xfa, 0xfe, beh}), "its diacritic goes first"},
      {Bytes({0x14}), Bytes({0xf8, 0xf3}), "a combined Shadda: Shadda and vowel"},
      {Bytes({0xeb, 0xee}), Bytes({g_abRunMap10[0xeb], 0xc1, g_abRunMap10[0xee], 0xc6, 0xf6}), ""},
      {"1a", "1a", "a digit run with a Latin letter is a Latin token"},
      {"1a" + Bytes({0x8d}) + "12", "1a" + Bytes({beh}) + "21", "a letter ends the token"},
      {Bytes({0x80, 0x81, 0x82, 0x83}), Bytes({0xc1, 0xc1, 0xc2, 0xc2}), "letter forms"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertThrough(c.in, 10), c.out) << c.why;
}

TEST(RunConverter11, Examples) {
  const BYTE beh = g_abRunMap11[0x8D];
  // A run may reach past its last letter and then give bytes back, so the closing mark goes before
  // them: "abc " gives "/Lat/abc/Far/ " with the space outside. Digits become 80 and up without
  // marks when alone, but stay ASCII inside a marked run.
  const Case cases[] = {
      {Bytes({0x8d, 0x20}) + "abc " + Bytes({0x8d}),
       Bytes({beh, 0x20}) + "/Lat/abc/Far/ " + Bytes({beh}), "the space is not part of the run"},
      {"012", Bytes({0x80, 0x81, 0x82}), "digits alone keep their order"},
      {"12ab", "/Lat/12ab/Far/", "digits with letters are Latin"},
      {"a(", "/Lat/a/Far/(", "a trailing opening parenthesis is given back"},
      {"[1]", "/Lat/[1]/Far/", "brackets count as Latin"},
      {Bytes({0xb1}), "\r\n", "the paragraph end"},
      {Bytes({0xd2, 0x85, 0x87}), Bytes({0xbf, 0x85, 0xd5, 0x87, 0xc3}), "tail, Hamza Alefs"},
      {Bytes({0xed, 0x8a, 0x91}),
       Bytes({g_abRunMap11[0xed], 0xc6, 0xc8, g_abRunMap11[0x8a], 0xc6, g_abRunMap11[0x91], 0xbf}),
       "Lam-Alef, Yeh with Hamza, a letter with its connecting byte"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertThrough(c.in, 11), c.out) << c.why;
}

TEST(RunConverter11, RunWaitsForTheNextChunk) {
  ConvDriver marked(11);
  ConvStep head = marked.Step("ab", 0, ConvDriver::MORE_INPUT);
  EXPECT_EQ(head.used, 2);
  EXPECT_EQ(head.out, "");
  // Both chunks must end in one pair of marks. Closing the run at the chunk edge would give
  // "/Lat/ab/Far//Lat/c d/Far/" instead. The space stays inside because a letter follows it.
  ConvStep tail = marked.Step("c d");
  EXPECT_EQ(tail.used, 3);
  EXPECT_EQ(tail.out, "/Lat/abc d/Far/");
  EXPECT_FALSE(ConvDriver::RunPending());
}

TEST(RunConverter11, LongRunIsWrittenInPiecesThatFit) {
  // Each piece must end within the work buffer (the driver checks).
  const std::string text(3000, 'a');
  const std::string result = ConvDriver(11).Walk(text);
  std::string letters;
  for (size_t at = 0; (at = result.find("/Lat/", at)) != std::string::npos;) {
    const size_t end = result.find("/Far/", at);
    // A piece without its closing mark stops the test here, before npos is used as a length below.
    ASSERT_NE(end, std::string::npos);
    // Both fives are the length of "/Lat/". For "/Lat/abc/Far/" at is 0 and end is 8, so three
    // letters are taken from position 5.
    letters += result.substr(at + 5, end - at - 5);
    at = end;
  }
  // The number of pieces is left open; only their joined letters count, so a letter lost or
  // doubled at a cut fails here.
  EXPECT_EQ(letters, text);
}

TEST(RunConverter72, Examples) {
  const BYTE yeh = g_abRunMap72[0x91];
  // The order of letters and digits matters: "12ab" stays as it is, while in "ab12" before 91 the
  // digits are still reversed to "21". A CR ends the Latin mode too, so "12" after it is reversed.
  const Case cases[] = {
      {"123" + Bytes({0x91}), "321" + Bytes({yeh}), "a number before a Persian letter"},
      {"123 " + Bytes({0x91}), "321 " + Bytes({yeh}), "the space is not part of the run"},
      {"12ab", "12ab", "a digit run with a letter is a Latin token"},
      {"ab12" + Bytes({0x91}), "ab21" + Bytes({yeh}), "letters before digits: still a number"},
      {"abc (", "abc )", "opening bracket after Latin text"},
      {Bytes({0x91, 0x28}), Bytes({yeh, 0x28}), "after a Persian letter"},
      {")5", "(5", "closing bracket before a digit"},
      {") x", "( x", "before a space and a Latin letter"},
      {Bytes({0x90, 0x8a}), Bytes({0xfe, 0xc2, 0xf0}), "a tail before a letter"},
      {Bytes({0x90, 0x20}), " ", "a tail before a space"},
      {"1a\r12", "1a\r21", "CR ends the Latin mode"},
      {Bytes({0xf0, 0x3c}), Bytes({0xe4, 0xc2, 0x3c}), "Lam-Alef; a bracket in Persian text"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertThrough(c.in, 72), c.out) << c.why;
}

TEST(RunConverter72, DigitRunWaitsForTheNextChunk) {
  ConvDriver digits(72);
  ConvStep head = digits.Step("12", 0, ConvDriver::MORE_INPUT);
  EXPECT_EQ(head.used, 2);
  EXPECT_EQ(head.out, "");
  // The reversal must span both chunks: "12" and "3" give "321", where reversing each chunk alone
  // would give "213". Only 1 byte is used because the letter 91 is not part of the run.
  ConvStep tail = digits.Step("3" + Bytes({0x91}));
  EXPECT_EQ(tail.used, 1);
  EXPECT_EQ(tail.out, "321");
  EXPECT_EQ(digits.State(), 0);
}

}  // namespace
