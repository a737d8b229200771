// The joining converters of the editor's format 4105 (type 88): letter
// shapes from the neighbours through up to two diacritics, the Latin
// markers and Latin mode, through the converter object.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/convdriver.h"

namespace {

using Case = ConvCase;

// Every text that enters Latin mode leaves it again: the mode outlives a
// conversion.
TEST(JoiningConverters, ShapesKeepTheOtherBytes) {
  const Case cases[] = {
      {88, Bytes({0x8b, 0xe1, 0x8b}), Bytes({0x8b, 0xe3, 0x8b}), "four shapes: medial"},
      {88, Bytes({0x8b, 0xe1, ' '}), Bytes({0x8b, 0xe2, ' '}), "final"},
      {88, Bytes({' ', 0xe1, 0x8b}), Bytes({' ', 0xe4, 0x8b}), "initial"},
      {88, Bytes({' ', 0xe1, ' '}), Bytes({' ', 0xe1, ' '}), "isolated: the byte itself"},
      {88, Bytes({' ', 0xe1}), Bytes({' ', 0xe4}), "the text's end accepts the join"},
      {88, Bytes({0xe1, 0xe1}), Bytes({0xe4, 0xe3}), "the start does not join, the end does"},
      {88, Bytes({0x8b, 0xb1, 0xb2, 0xe1, ' '}), Bytes({0x8b, 0xe2, ' '}), "two diacritics before join"},
      {88, Bytes({0x8b, 0xb1, 0xb2, 0xb5, 0xe1, ' '}), Bytes({0x8b, 0xe1, ' '}), "three do not"},
      {88, Bytes({' ', 0xe1, 0xb1, 0xb2, 0x8b}), Bytes({' ', 0xe4, 0x8b}), "two diacritics after join"},
      {88, Bytes({' ', 0xe1, 0xb1, 0xb2, 0xb5, 0x8b}), Bytes({' ', 0xe1, 0x8b}), "three do not"},
      {88, Bytes({0xb0, 0xb0, 0xb0, '.'}), Bytes({0xfe, 0xfe, 0xfc, '.'}), "a row of one letter"},
      {88, Bytes({0x92, 0x8b}), Bytes({0x93, 0x8b}), "two shapes: joined forward"},
      {88, Bytes({0x92, ' '}), Bytes({0x92, ' '}), "not joined: the byte itself"},
      {88, Bytes({0xf6, 0x92}), Bytes({0xf7, 0x93}), "the last letter accepts"},
      {88, Bytes({0x8b, 0x90}), Bytes({0x8b, 0x91}), "joined 90"},
      {88, Bytes({' ', 0x90}), Bytes({' ', 0x90}), "alone 90"},
      {88, Bytes({0xe4, 0xbf, 0xc3, 0xdf, 'A', 0xb1}), std::string("A"), "dropped bytes"},
      {88, Bytes({0x80, 0x89, 0x8a, 0x8c, 'a', 0xa8, 0xa6, 0xff}),
       Bytes({0x80, 0x89, 0x8a, 0x8c, 'a', 0xa8, 0xa6, 0xff}), "no rule: unchanged"},
      {88, std::string("/Lat/AB/Far/"), std::string("AB"), "markers write nothing"},
      {88, Bytes({'/', 'L', 'a', 'x', 'y', 0xa8, 0xa6, 0xe1, 0xbf, '/', 'F', 'a', '!', '!', 0xa8, 0xa6}),
       Bytes({'\'', 0xe1, 0xa8, 0xa6}), "any five bytes; Latin mode and its drops"},
      {88, Bytes({'x', '/', 'F', 'a'}), std::string("x"), "a marker at the end takes what is left"},
  };
  ExpectConversions(cases);
}

TEST(JoiningConverters, MarkersUseFiveBytesOrWhatIsLeft) {
  ConvDriver joining(88);
  ConvStep latin = joining.Step("/Lat");
  EXPECT_EQ(5, latin.used);
  EXPECT_EQ("", latin.out);
  ConvStep quote = joining.Step(Bytes({0xa8}));
  EXPECT_EQ(1, quote.used);
  EXPECT_EQ("'", quote.out);
  EXPECT_EQ(3, joining.Step("/Fa").used);
  ConvStep letter = joining.Step(Bytes({0xa8}));
  EXPECT_EQ(1, letter.used);
  EXPECT_EQ("\xa8", letter.out);
}

TEST(JoiningConverters, LatinModeOutlivesTheText) {
  EXPECT_EQ(ConvertThrough(Bytes({'/', 'L', 'a', 't', '/', 'x'}), 88), "x");
  EXPECT_EQ(ConvertThrough(Bytes({0xa8, 0xe1}), 88), "'\xe1");
  EXPECT_EQ(ConvertThrough(Bytes({'/', 'F', 'a', 'r', '/', 0xa8}), 88), "\xa8");
}

}  // namespace
