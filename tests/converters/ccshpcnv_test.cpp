// The shaping converters with digit runs (types 81, 82, 83, 85): joining
// forms, lam-alef and shadda pairs, brackets by context and reversed digit
// runs, through the converter object.
#include <gtest/gtest.h>

#include <string>

#include "lib/converters/ccshpmap.h"
#include "tests/support/convdriver.h"

namespace {

using Case = ConvCase;

// Runs texts through the shaping types 81, 82, 83 and 85 and compares the complete output, since a
// form, bracket or digit order can depend on bytes before or after it. Each case names its type
// first, which lets one table set the types side by side where their rules differ. The tests cover
// digit runs, brackets, and letters with their pairs; the last one checks the end of the maps
// themselves.
TEST(ShapingConverters, DigitRunsAndLatinMode) {
  // Type 82 leaves "12" alone after "3D" because Latin mode is on; C8 ends that mode, so the
  // second "12" becomes "21". Type 83 reverses "12 345" as one run with its space, giving "543
  // 21".
  const Case cases[] = {
      {82, Bytes({0xc8, ' ', '2', '0', '0', '9', ' ', 0xc8}), Bytes({0x8d, ' ', '9', '0', '0', '2', ' ', 0x8d}), "a number between words"},
      {82, Bytes({'3', 'D', ' ', '1', '2', 0xc8, ' ', '1', '2'}), Bytes({'3', 'D', ' ', '1', '2', 0x8d, ' ', '2', '1'}), "Latin mode ends at a letter"},
      {82, Bytes({'1', '2', '.', 0xc8}), Bytes({'2', '1', '.', 0x8d}), "punctuation after a run"},
      {83, std::string("12 345"), std::string("543 21"), "a run keeps its spaces"},
      {85, std::string("7a"), std::string("7a"), "a letter makes a Latin word"},
      {81, Bytes({'1', '2', 0xf3}), Bytes({'2', '1'}), "a removed diacritic after a run"},
  };
  ExpectConversions(cases);
}

TEST(ShapingConverters, Brackets) {
  // The types disagree on purpose, so a result must not be copied from one to another. An opening
  // parenthesis before "a" stays in type 82 but is mirrored in type 85; before C8 it is mirrored
  // in type 82 but stays in types 83 and 85.
  const Case cases[] = {
      {83, std::string("(12)"), std::string(")21("), "digits mirror both"},
      {83, Bytes({'(', 0xc8}), Bytes({'(', 0x8d}), "Persian text keeps it"},
      {83, Bytes({'(', '1', 'a'}), Bytes({'(', '1', 'a'}), "a letter after the digits"},
      {83, Bytes({0xab, 0xc8}), Bytes({0x1f, 0x8d}), "guillemets the other way than type 1"},
      {82, Bytes({'(', 0xc8}), Bytes({')', 0x8d}), "mirrored in Persian text"},
      {82, std::string("(a"), std::string("(a"), "kept beside a Latin letter"},
      {82, std::string("(1"), std::string(")1"), "digits do not count"},
      {85, std::string("(a"), std::string(")a"), "mirrored beside Latin"},
      {85, Bytes({'(', 0xc8}), Bytes({'(', 0x92, 0x90}), ""},
      {81, Bytes({0xc8, ')'}), Bytes({0x96, 0x8e, ')'}), "closing, looking back at a letter"},
      {81, std::string("1)"), std::string("1("), "closing after a digit"},
  };
  ExpectConversions(cases);
}

TEST(ShapingConverters, LettersAndPairs) {
  // A letter's glyph depends on its neighbours. In type 85, C8 alone ends the text as 92 90, body
  // and tail, but before C1 it becomes 93 and the alef takes its joined form 8C. A diacritic
  // between lam and alef is swallowed by the ligature in type 85 (E4 F3 C1 gives F0), yet in type
  // 81 it keeps the two letters apart (E4 F3 C2 gives EF 93).
  const Case cases[] = {
      {83, Bytes({0xe1, 0xc7}), Bytes({0xf0}), "lam-alef"},
      {83, Bytes({0xf8, 0xf3}), Bytes({0x0c}), "shadda with fatha"},
      {83, Bytes({0xc8, 0xc7}), Bytes({0x8e, 0x83}), "connecting beh, joined alef"},
      {83, Bytes({0xda, 0xc8}), Bytes({0xaf, 0x8d}), "four forms: only the next, its own slot"},
      {83, Bytes({'\t', '\r', 'x'}), Bytes({' ', ' ', ' ', '\r', '\n', 'x'}), "TAB and a lone CR"},
      {82, Bytes({'\r', '\n'}), Bytes({'\r', '\n'}), "CR LF stays"},
      {82, Bytes({0xf8, 0xf3, 0xe4, 0xc2}), Bytes({0x0c, 0xf0}), "shadda pair; lam-alef"},
      {82, Bytes({0xe4, 0xea}), Bytes({0xf1, 0xfc}), "yeh makes no ligature"},
      {82, Bytes({0xc8, 0xde}), Bytes({0x8e, 0xae}), "four forms: only the previous"},
      {82, Bytes({0xc8, 0xf3, 0xc8}), Bytes({0x8e, 0x01, 0x8d}), "joining through a diacritic"},
      {85, Bytes({0xe4, 0xf3, 0xc1}), Bytes({0xf0}), "lam, fatha, alef: three bytes"},
      {85, Bytes({0xc8, 0xc1}), Bytes({0x93, 0x8c}), "connecting beh, joined alef"},
      {85, Bytes({0xc8}), Bytes({0x92, 0x90}), "the end of the text: the tail"},
      {85, Bytes({0xc8, 0xf3}), Bytes({0x92, 0x90}), "a dropped diacritic joins nothing"},
      {85, Bytes({0xc2, 0xf0}), Bytes({0x8a}), "alef with tanvin"},
      {85, Bytes({0xc8, 0xc7, 0xc8}), Bytes({0x93, 0x91, 0x92, 0x90}), "four forms: both sides"},
      {85, Bytes({0xc8, 0xcb}), Bytes({0x93, 0xf8}), "joined teh marbuta"},
      {85, Bytes({0xe4, 0xea}), Bytes({0xee, 0xfc}), "the letter before yeh does not join it"},
      {81, Bytes({0xe4, 0xf3, 0xc2}), Bytes({0xef, 0x93}), "a diacritic prevents the ligature"},
      {81, Bytes({0xe4, 0xc2, 0xe4, 0xc1}), Bytes({0xee, 0xb9}), "lam-alef ligatures"},
      {81, Bytes({0xc8, ' '}), Bytes({0x96, 0x8e, ' '}), "a tail before a space"},
      {81, Bytes({0xc8, 0xcb}), Bytes({0x96, 0xb5}), "no tail inside a word"},
      {81, std::string("*,;"), Bytes({0x8a, 0x8d, 0x8d}), ""},
  };
  ExpectConversions(cases);
}

TEST(ShapingConverters, MapsEndAtFB) {
  // The counter is an int because a BYTE would wrap from FF to 0 and the loop would not end.
  for (const BYTE* map : {g_abShapeMap81, g_abShapeMap82, g_abShapeMap83, g_abShapeMap85})
    for (int b = 0xfb; b < 0x100; ++b) EXPECT_EQ(map[b], 0) << b;
  // A zero entry must write nothing rather than a NUL byte, so FC, FD and FF vanish and only the
  // "a" after them is left.
  EXPECT_EQ(ConvertThrough(Bytes({0xfc, 0xfd, 0xff, 'a'}), 82), "a");
}

}  // namespace
