// The Latin-run converters (types 73, 61, 55): Latin stretches between the
// marks, runs of digits and signs through the map, and each member's rules,
// through the converter object.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/convdriver.h"

namespace {

using Case = ConvCase;

TEST(LatinRunConverters, RunsInEveryMember) {
  for (int type : {73, 61, 55}) {
    EXPECT_EQ(ConvertThrough("abc", type), "/Lat/abc/Far/") << type;
    EXPECT_EQ(ConvertThrough("abc def ", type), "/Lat/abc def/Far/ ") << type;
  }
  EXPECT_EQ(ConvertThrough("x(", 73), "/Lat/x/Far/(");
  EXPECT_EQ(ConvertThrough("x(", 61), "/Lat/x/Far/(");
  EXPECT_EQ(ConvertThrough("x(", 55), "/Lat/x(/Far/");
  EXPECT_EQ(ConvertThrough("(x)", 55), "/Lat/(x/Far/)");
}

TEST(LatinRunConverters, Examples) {
  const Case cases[] = {
      {73, "12, 5" + Bytes({0x90}), Bytes({0x81, 0x82, 0x2c, 0x20, 0x85, 0xbf}), "no letter"},
      {73, Bytes({0x9a, 0xb1, 0x8e, 0x8a}), Bytes({0x9a, 0xbf, 0x0d, 0x0a, 0x90, 0xd5, 0x90, 0xc7}),
       ""},
      // B1 has no paragraph-end rule here: it is a letter of the connecting set.
      {61, Bytes({0xb1, 0xcb, 0xf7}), Bytes({0xf6, 0xbf, 0x28, 0x28}), "removed, doubled"},
      {61, Bytes({0xf2, 0xcc, 0xec, 0x82}), Bytes({0xb4, 0xec, 0xcc, 0xaf, 0xbf}), ""},
      {55, Bytes({0x8d, 0x20}) + "ab", Bytes({0x92, 0xbf}) + "/Lat/ ab/Far/", "space opens the run"},
      {55, "\nab", "\n/Lat/ab/Far/", "a line feed never does"},
      {55, Bytes({0xf1, 0x86}), Bytes({0xf2, 0xd5}), "Lam-Alef with Hamza"},
      {55, Bytes({0xf1}), Bytes({0xf1}), "Lam at the end"},
      {55, Bytes({0xf1, 0x03, 0x81}), Bytes({0xb4, 0xc9}), "Lam, diacritic, Alef with Madda"},
      {55, Bytes({0xf1, 0x20, 0x81}), Bytes({0xf1, 0x20, 0x8d}), "a space between"},
      {55, Bytes({0x1e, 0x14, 0x89, 0x8a, 0xb1}),
       Bytes({0x29, 0x29, 0xbe, 0xdc, 0xf8, 0xc6, 0xfd, 0xc6, 0xbf, 0x0d, 0x0a}), ""},
      {55, "12", Bytes({0x81, 0x82}), "digits alone"},
  };
  ExpectConversions(cases);
}

}  // namespace
