// Form selection for the four-form glyph codes (types 41, 29, 33, 35, 27):
// each letter's glyph from the letters around it, tah and zah in four
// places, tailed letters, lam-alef pairs and raised and lowered diacritics.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/convdriver.h"

namespace {

// The source bytes differ by type: 8E is a letter of its own for type 41, but for types 29, 33 and
// 35 it is the tail after beh's body 96. Read a row's bytes only together with its type.
TEST(FormSelection, TheConvertersExamples) {
  // Tah (AB) shows the four places in type 41: 84 between spaces, 87 before a letter, 86 between
  // letters, 85 after a letter and before a space. The end of the text does not count as a space:
  // 8E AB gives 4D 86, but 8E AB 20 gives 4D 85. The diacritic rows put one mark on two letters
  // because its glyph depends on the letter before it: fatha is CC after alef 82 and D2 after beh
  // 8D.
  const ConvCase cases[] = {
      {41, Bytes({0x8e, 0xab, 0x8e, ' '}), Bytes({0x4d, 0x86, 0x4c, ' '}), "tah between joining letters"},
      {41, Bytes({0x8e, 0xab, ' '}), Bytes({0x4d, 0x85, ' '}), "after a joining letter before a space"},
      {41, Bytes({' ', 0xab, 0x8e, ' '}), Bytes({' ', 0x87, 0x4c, ' '}), "after a space before a letter"},
      {41, Bytes({' ', 0xab, ' '}), Bytes({' ', 0x84, ' '}), "between two spaces: its map byte"},
      {41, Bytes({0x8e, 0xab}), Bytes({0x4d, 0x86}), "the end of the text takes the join"},
      {41, "#$&az", "#$&az", "21-7F copied, not mapped"},
      {41, Bytes({0x82, 0x01, 0x8d, 0x01}), Bytes({0x41, 0xcc, 0x4a, 0xd2}), "fatha over an alef is raised"},
      {41, Bytes({0xa0, 0x02, 0x8d, 0x02}), Bytes({0x6e, 0xcd, 0x4a, 0xdf}), "kasra under reh is lowered"},
      {41, Bytes({0xf1, 0x81}), Bytes({0xc1}), "lam and alef with madda: one glyph"},
      {41, Bytes({0x8e, 0xf1, 0x86}), Bytes({0x4d, 0xc9}), "joined lam-alef with hamza"},
      {41, Bytes({0x8e, 0x8d}), Bytes({0x4d, 0x4b}), "beh joined: final"},
      {41, Bytes({0xb1}), "\r\n", "the paragraph end"},
      {41, Bytes({0x12}), Bytes({0xd7, 0xd8}), "the superscript alef: two glyphs"},
      {29, Bytes({' ', 0x96, 0x8e}), Bytes({' ', 0x4a}), "tailed beh after a space; the tail writes nothing"},
      {29, Bytes({0x96, 0x96, 0x8e}), Bytes({0x4d, 0x4b}), "after a forward joiner"},
      {29, Bytes({0x80, 0x89, '*', '.'}), "09#/", "digits, and the signs that A has elsewhere"},
      {29, Bytes({0x96, 0x93}), Bytes({0x4d, 0x42}), "a final alef"},
      {35, Bytes({' ', 0x96, 0x8e}), Bytes({' ', 0x28}), "tailed beh alone"},
      {35, Bytes({0x96, 0x96, 0x8e}), Bytes({0x2b, 0x29}), "joined"},
      {35, Bytes({0x96, 0xaf, 0x96, 0x8e}), Bytes({0x2b, 0x64, 0x29}), "tah between letters"},
      {35, Bytes({0x82, 0x21}), Bytes({0x19, 0xb7}), "digits and signs of S"},
      {33, Bytes({' ', 0x91}), Bytes({' ', 0x41, 0xcb}), "a letter with hamza: body and hamza"},
      {33, Bytes({0x96, 0xbe}), Bytes({0x46, 0x42, 0xd2}), "joined: the joined body"},
      {33, Bytes({0x96, 0x96, 0x8e}), Bytes({0x46, 0x44}), "tailed beh joined"},
      {33, "[]", Bytes({0xf9, 0xfa}), "brackets"},
      {27, Bytes({' ', 0xee, 0x81}), Bytes({' ', 0x8a}), "lam-alef after a space"},
      {27, Bytes({0x8e, 0xee, 0x81}), Bytes({0x2b, 0x8b}), "after a forward joiner"},
      {27, Bytes({' ', 0xee}), Bytes({' ', 0x87}), "lam at the end: its map"},
      {27, Bytes({0x8d, 0xd2, 0xd3}), Bytes({0x28}), "the tails write nothing"},
  };
  ExpectConversions(cases);
}

// A step must report both bytes of a lam-alef as used, or the alef would be converted again by
// itself. A lam at the end must report 1, since counting an alef that is not there would step over
// the text's end.
TEST(FormSelection, PairsTakeTwoBytes) {
  ConvDriver lamAlef(27);
  EXPECT_EQ(lamAlef.Step(Bytes({0xee, 0x81})).used, 2);
  EXPECT_EQ(lamAlef.Step(Bytes({0xee})).used, 1);
  EXPECT_EQ(ConvDriver(41).Step(Bytes({0xf1, 0x88})).used, 2);
  EXPECT_EQ(ConvDriver(41).Step(Bytes({0xf1})).used, 1);
}

// Type 41 writes A and type 12 reads it back into L.
TEST(FormSelection, WhatType41WritesType12ReadsBack) {
  // An empty back means that the text must return unchanged, so no row can ask for empty output.
  const struct {
    std::string text, back;
    const char* why;
  } cases[] = {
      {Bytes({0xa4, 0xf1, 0x83, 0xf2, ' ', 0x9e, 0xf5, 0xfe, 0x83}), "", "salam donya"},
      {Bytes({0xec, 0x92, 0x83, 0x8d, ' ', 0xaf, 0xe2, 0xae, ' ', 0xab}), "", "ketab, ain's forms, tah"},
      {"123 (x)", Bytes({'1', '2', '3', ' ', '(', 0xa5, ')'}),
       "digits come back; Latin letters do not: type 41 copies them into A's letter bytes"},
      {Bytes({0xf1, 0x81, ' ', 0xf3, 0xf1, 0x86}), Bytes({0xf1, 0x81, ' ', 0xf3, 0xf1, 0x86}), "lam-alefs"},
      {Bytes({0x8e, 0x01, 0x8d}), Bytes({0x8e, 0x01, 0x8d}), "a fatha"},
      {Bytes({0x8e, 0x8b}), "", "a final yeh with hamza"},
      {Bytes({0xb1}), "\r\n", "the paragraph end comes back as CR LF"},
  };
  // F1 81 becomes the one glyph C1, which type 12 must split into two bytes again. The x is copied
  // as 78 and read back as A5; B1 is already CR LF when type 12 sees it, and stays so.
  for (const auto& c : cases)
    EXPECT_EQ(ConvertThrough(ConvertThrough(c.text, 41), 12), c.back.empty() ? c.text : c.back) << c.why;
}

}  // namespace
