// The joining converters of types 86 to 93: letter shapes from the
// neighbours through up to two diacritics, the Latin markers and Latin mode
// of the plain text of format 4105, each member's own rules, through the
// converter object.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/convdriver.h"
#include "tests/support/tempfolder.h"

namespace {

using Case = ConvCase;

// The shape is picked from whether the neighbours on the two sides join. In the type 88 rows E1
// shows the four results: E1 alone, E2 joined to the letter before, E3 joined on both sides, E4
// joined to the letter after. The start of the text counts as a neighbour that does not join, its
// end as one that does. So E1 E1 gives E4 for the first byte and E3 for the second, and a row that
// wants a final shape has to close with a space.
TEST(JoiningConverters, ShapesKeepTheOtherBytes) {
  // Up to two diacritics are looked through on either side, and they count even where the type
  // drops them from its output: 8B B1 B2 E1 20 gives 8B E2 20, while a third mark, B5, cuts the
  // join and leaves E1. One letter may give two bytes, as in type 92, where beh before a space is
  // 92 90, and two bytes may give one, as 90 D5 in type 90, which becomes 85.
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
      {88, Bytes({'x', '/', 'F', 'a'}), std::string("x"), "a marker at the end takes what is left"},
      // Type 90, F -> L: a four-shape letter in each place, the two shapes of beh.
      {90, Bytes({0x92, 0xb0, 0x92, ' '}), Bytes({0x8e, 0xfe, 0x8d, ' '}), "yeh between joining letters: medial"},
      {90, Bytes({0x92, 0xb0, ' '}), Bytes({0x8e, 0xfd, ' '}), "after one only: final"},
      {90, Bytes({' ', 0xb0, 0x92, ' '}), Bytes({' ', 0xfe, 0x8d, ' '}), "before one only: initial"},
      {90, Bytes({' ', 0x92}), Bytes({' ', 0x8e}), "the end of the text takes a join: the last beh joins it"},
      {90, Bytes({' ', 0xb0, ' '}), Bytes({' ', 0xfb, ' '}), "alone: its map entry, the alef maksura type 55 puts there"},
      {90, Bytes({0x92, 0xbe, 0xd6, 0x90}), Bytes({0x8e, 0x0c, 0x83}), "shadda and fatha: one diacritic"},
      {90, "((x))", Bytes({0x1f, 'x', 0x1e}), "doubled parentheses are guillemets"},
      {90, Bytes({0xb4}), Bytes({0xf1, 0x81}), "lam-alef with madda"},
      {90, Bytes({' ', 0x90, 0xd5}), Bytes({' ', 0x85}), "alef and hamza: alef with hamza"},
      {90, Bytes({0x92, 0x90, 0xc3}), Bytes({0x8e, 0x88}), "joined, with hamza below"},
      {90, Bytes({0xf8, 0xbf, 0xc6}), Bytes({0x89}), "waw, a non-joiner, hamza: waw with hamza"},
      {90, Bytes({0x92, 0xf2, 0xb5}), Bytes({0x8e, 0xf1, 0x86, 0x01}), "lam-alef with a hamza and its vowel"},
      {90, Bytes({0x92, 0x8d}), Bytes({0x8e, 0x81}), "alef with madda joined"},
      {90, Bytes({'a', 0x8b, ' ', 0x8b}), "a -", "the stretch after a letter is dropped"},
      // Type 93, F -> S.
      {93, Bytes({0x92, 0x92, 0x92, ' '}), Bytes({0x2b, 0x2a, 0x29, ' '}), "beh: initial, medial, final"},
      {93, Bytes({0x80, 0x89, 0x8a, 0x8c}), Bytes({0x0f, 0x18, 0xb3, 0xb6}), "digits, comma, question"},
      {93, Bytes({' ', 0x90, 0xd5}), Bytes({' ', 0x22}), "alef with hamza above"},
      {93, Bytes({0x92, 0x90, 0xc3}), Bytes({0x2b, 0x25}), "joined alef with hamza below"},
      {93, Bytes({0x92, 0xf8, 0xc6}), Bytes({0x2b, 0x9b}), "waw with hamza after a joining letter"},
      {93, Bytes({0xbf, 0xc3, 0xc6, 0xd5, 0xca, 0xd8, 0xde, 0xdf}), "", "the drop set"},
      // Type 92: a letter that does not join forward takes its tail.
      {92, Bytes({0x92, ' '}), Bytes({0x92, 0x90, ' '}), "beh alone: body and tail 90"},
      {92, Bytes({0xa7, ' '}), Bytes({0xa8, 0xa0, ' '}), "seen alone: the second tail A0"},
      {92, Bytes({0x92, 0x92, ' '}), Bytes({0x93, 0x92, 0x90, ' '}), "joined forward: no tail"},
      {92, Bytes({0x92, 0x90, 0xd5}), Bytes({0x93, 0x8e}), "joined alef with hamza"},
      {92, Bytes({' ', 0x90, 0xcc}), Bytes({' ', 0x8a}), "alef with tanwin"},
      {92, Bytes({0xf8, 0xc6}), Bytes({0x8f}), "waw with hamza"},
      // Type 87: the code of format 4104, tails D2 and D3.
      {87, Bytes({0x92, ' '}), Bytes({0x8d, 0xd2, ' '}), "beh alone: body and tail D2"},
      {87, Bytes({0xab, ' '}), Bytes({0xa8, 0xd3, ' '}), "sad alone: tail D3"},
      {87, Bytes({0xf2, 0xc6, 0xc8}), Bytes({0xed, 0x05}), "lam-alef, hamza and fatha"},
      {87, Bytes({0xfd, 0xc6}), Bytes({0x8b}), "yeh and hamza: yeh with hamza"},
      {87, Bytes({0x92, 0xdd}), Bytes({0x8e, 0x92}), "teh marbuta joined"},
      // Type 89: the code of format 4098, tails 8E and 8F.
      {89, Bytes({0x92, ' '}), Bytes({0x96, 0x8e, ' '}), "beh alone: body and tail 8E"},
      {89, Bytes({0x92, 0x92, ' '}), Bytes({0x96, 0x96, 0x8e, ' '}), "beh has one byte; only its tail shows the shape"},
      {89, Bytes({0xb0, 0x8d}), Bytes({0xfe, 0xc2}),
       "alef with madda joined; the yeh before it keeps its isolated shape, as 8D takes no join"},
      {89, Bytes({' ', 0x90, 0xd5}), Bytes({' ', 0xbe}), "alef with hamza"},
      {89, Bytes({0x92, 0x90, 0xd5}), Bytes({0x96, 0xbf}), "joined alef with hamza"},
      {89, Bytes({0xf2, 0xc3}), Bytes({0xc1}), "lam-alef with hamza below"},
      // Type 91: the TrueType glyph code; only BF is dropped.
      {91, Bytes({0x92, 0x92, 0x92, ' '}), Bytes({0x46, 0x45, 0x44, ' '}), "beh: initial, medial, final"},
      {91, Bytes({0xbf, 0xc8}), Bytes({0xd4}), "BF dropped, the fatha mapped"},
      {91, Bytes({' ', 0x8d}), Bytes({' ', 0x41, 0xcb}), "alef with madda: alef and madda"},
      {91, Bytes({0x92, 0xb4}), Bytes({0x46, 0xca, 0xcc}), "lam-alef with madda joined"},
      {91, Bytes({'a', '*', 0x40}), Bytes({0xf0, '#', '@'}), "Latin letters have no glyph; * is #"},
  };
  ExpectConversions(cases);
}

// The two rows of type 93 tell a look backward from a look forward. In 92 90 20 the alef has beh
// before it and a space after it and must be 1F; in 20 90 92 20 it has the space before and beh
// after and must be 1E. A rule that looked forward would swap the two. The beh gives 2B before the
// alef, which accepts a join, and 28 after it, since the alef passes none on.
TEST(JoiningConverters, LettersThatJoinOnlyBackTakeTheShapeOfTheLetterBefore) {
  const Case cases[] = {
      // The second shape of these letters is the one joined to the letter
      // before; whether the letter after accepts a join says nothing of it.
      {93, Bytes({0x92, 0x90, ' '}), Bytes({0x2b, 0x1f, ' '}), "beh, alef, space: a final alef"},
      {93, Bytes({' ', 0x90, 0x92, ' '}), Bytes({' ', 0x1e, 0x28, ' '}), "alef, beh: an isolated alef"},
      {91, Bytes({0x92, 0xa2, ' '}), Bytes({0x46, 0x65, ' '}), "beh, dal: a final dal"},
      {86, Bytes({0xc8, 0xc2, ' '}), Bytes({0x2b, 0x1f, ' '}), "Z: beh, alef, space"},
      {86, Bytes({' ', 0xc2, 0xc8, ' '}), Bytes({' ', 0x1e, 0x28, ' '}), "Z: alef, beh alone"},
  };
  ExpectConversions(cases);
}

// Lam and alef, E4 C2, are taken together and give one byte, 88 alone or 89 when joined to the
// letter before. That choice looks at the one byte before the pair, not through diacritics as the
// letter shapes do: in C8 F3 E4 C2 the mark F3 stands in between, so the pair stays 88, while C8
// looks forward past the same F3 and still takes its initial shape 2B.
TEST(JoiningConverters, TypeEightySixReadsZ) {
  const Case cases[] = {
      {86, Bytes({0xc8, 0xc8, 0xc8, ' '}), Bytes({0x2b, 0x2a, 0x29, ' '}), "beh: initial, medial, final"},
      {86, Bytes({0xe4, 0xc2}), Bytes({0x88}), "lam and alef: the lam-alef"},
      {86, Bytes({0xc8, 0xe4, 0xc2}), Bytes({0x2b, 0x89}), "after a joining letter: joined"},
      {86, Bytes({0xc8, 0xf3, 0xe4, 0xc2}), Bytes({0x2b, 0xc3, 0x88}), "the lam-alef looks at prev1 alone"},
      {86, "a\rb\r\nc", "a\r\nb\r\nc", "a lone CR becomes CR LF"},
      {86, Bytes({'a', 0xfe, 'b'}), "ab", "FE removed"},
      {86, Bytes({0xc7}), Bytes({0xad}), "yeh with hamza at the end: initial"},
      {86, "(1)", Bytes({0x02, 0x10, 0x03}), "brackets and digits"},
  };
  ExpectConversions(cases);
}

// Latin mode is state kept between steps, and the markers that switch it write nothing themselves.
// In the longer text the five bytes /Laxy turn it on, A8 becomes an apostrophe, A6 and BF are
// dropped, q is copied, and /Fa!! goes as the closing marker, which leaves 'q.
TEST(JoiningConverters, LatinMarkersAndLatinMode) {
  for (int type = 87; type <= 93; ++type) {
    SCOPED_TRACE(type);
    // In Latin mode letters bypass the type's own map: type 91 gives F0 for an a outside it, but
    // here AB must come out as AB.
    EXPECT_EQ(ConvertThrough("/Lat/AB/Far/", type), "AB");
    // Any five bytes that begin with the marker's three; its drop set stays.
    EXPECT_EQ(ConvertThrough(Bytes({'/', 'L', 'a', 'x', 'y', 0xa8, 0xa6, 'q', 0xbf, '/', 'F', 'a', '!', '!'}), type),
              "'q");
    ConvDriver joining(type);
    EXPECT_EQ(5, joining.Step("/Lat/").used);
    EXPECT_EQ(5, joining.Step("/Far/ ").used);
  }
}

// A marker is known by its first three bytes and normally uses five, so near the end the count
// must shrink to what is left: 4 for /Lat, 3 for /Fa. A larger count would carry a caller that
// adds it to its position past the end of the text.
TEST(JoiningConverters, AMarkerNeverTakesMoreThanTheTextHolds) {
  ConvDriver joining(90);
  EXPECT_EQ(4, joining.Step("/Lat").used);
  EXPECT_EQ(3, joining.Step("/Fa").used);
  EXPECT_EQ(ConvertThrough("x/La", 90), "x");
}

TEST(JoiningConverters, LatinModeStartsAfreshInEachConversion) {
  // A text that ends inside a Latin stretch leaves the next one alone.
  for (int type = 87; type <= 93; ++type) {
    SCOPED_TRACE(type);
    const std::string latin = ConvertThrough("/Lat/x", type);
    EXPECT_EQ(latin, "x");
    EXPECT_EQ(ConvertThrough(Bytes({0xa8}), type), ConvertThrough(Bytes({' ', 0xa8}), type).substr(1));
    // The comparison above would also hold if both conversions were still in Latin mode, so the
    // apostrophe, the Latin reading of A8, is ruled out as well.
    EXPECT_NE(ConvertThrough(Bytes({0xa8}), type), "'");
  }
}

TEST(JoiningConverters, LatinModeGoesOnAcrossTheChunksOfAFile) {
  // A Latin stretch that crosses the border of two chunks: the apostrophe
  // byte A8 after the border is still Latin.
  TempFolder folder;
  // The marker takes offsets 995 to 999, the x run 1000 to 1099, and A8 stands at 1100. The chunk
  // border has to fall between the marker and A8 for the test to prove anything, so these counts
  // depend on the chunk size ConvertFile uses.
  std::string text = std::string(995, ' ') + "/Lat/" + std::string(100, 'x') + Bytes({0xa8}) + "/Far/";
  ASSERT_TRUE(folder.Store("in", text));
  ASSERT_EQ(1, g_Convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), 90, 0, 0, 0,
                                     0, 0, 0, nullptr));
  // Only the two markers go, so 1106 bytes become 1096.
  EXPECT_EQ(folder.Load("out"), std::string(995, ' ') + std::string(100, 'x') + "'");
}

// The plain text that type 55 writes comes back through type 90: the
// editor's format 4105 saves with one and loads with the other.
TEST(JoiningConverters, WhatType55WritesType90ReadsBack) {
  TempFolder folder;
  // An empty back means that the text must return unchanged; it is filled only where the way
  // through type 55 loses something, as with B1, which returns as 0D 0A.
  const struct {
    std::string text, back;
    const char* why;
  } cases[] = {
      {Bytes({0xa4, 0xf1, 0x83, 0xf2, ' ', 0x9e, 0xf5, 0xfe, 0x83, 0x19}), "", "salam, donya,"},
      {Bytes({0xaf, 0xe2, 0xae, ' ', 0xe5, 0xe6, 0xe4, ' ', 0xf8, 0xf8, 0xf6}), "", "ain, ghain and heh forms"},
      {"abc 123 " + Bytes({0x8e, 0x01, 0x8d}) + "\r\n(x)", "", "Latin, digits, a diacritic, a line end"},
      {Bytes({0x8e, 0x86, ' ', 0x85, ' ', 0x89, ' ', 0x8e, 0x88}), "", "alefs with hamza, waw with hamza"},
      {Bytes({0xf0, ' ', 0x8e, 0xf0}), "", "lam-alef"},
      {Bytes({0xb1}), "\r\n", "the paragraph end is written as a line end"},
      {Bytes({0x8e, 0x8b, ' ', 0x8b}), "", "a final yeh with hamza, joined and alone"},
      {Bytes({0xfa, ' ', 0xfb, ' ', 0x8e, 0xfd, ' ', 0x8e, 0xfc}), "",
       "yeh and alef maksura, alone and final"},
      {Bytes({0xfd}), Bytes({0xfb}),
       "a final yeh that joins nothing shares B0 with the lone alef maksura, which it is read as"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(g_Convert.ConvertTextToFile(c.text.c_str(), folder.Join("plain").c_str(), 55, 0, 0));
    // Both files are written again for each row, so a failed conversion has to end the test here:
    // going on could compare the back file of an earlier row.
    ASSERT_EQ(1, g_Convert.ConvertFile(folder.Join("plain").c_str(), folder.Join("back").c_str(), 90, 0,
                                       0, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(folder.Load("back"), c.back.empty() ? c.text : c.back) << c.why;
  }
}

}  // namespace
