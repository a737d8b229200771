// The converter object: the walk over a string, the destination bound, the
// catalogue of types, and markup to plain and tagged text.
#include "lib/conversion/ccconvrt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/convdriver.h"
#include "tests/support/diagcapture.h"

namespace {

std::string Convert(const std::string& source, int type, int altMode = 0, int latinMode = 0) {
  return ConvDriver(type).AltMode(altMode).LatinMode(latinMode).Convert(source);
}

TEST(ConverterObject, EmptySourceGivesEmptyOutput) {
  char buffer[8] = "junk";
  for (int type : {0, 52, 56, 76, 78, 93}) {
    EXPECT_EQ(g_Convert.Convert("", buffer, type), 0);
    EXPECT_EQ(buffer[0], '\0');
  }
}

TEST(ConverterObject, CatalogueHasEveryType) {
  int documents = 0;
  for (int t = 0; t < CCConvert::TYPE_COUNT; ++t) {
    const CCConvTypeInfo& info = GetConvTypeInfo(t);
    EXPECT_EQ(info.Letter(), t >= 46 ? (char)t : 0) << t;
    documents += info.path == CONV_PATH_DOCUMENT;
  }
  EXPECT_EQ(documents, 7);  // 28, 46-50, 52
  EXPECT_EQ(GetConvTypeInfo(46).Letter(), '.');
  EXPECT_EQ(GetConvTypeInfo(93).Letter(), ']');
  EXPECT_EQ(GetConvTypeInfo(56).path, CONV_PATH_NONE);
  EXPECT_EQ(GetConvTypeInfo(64).path, CONV_PATH_MARKUP_COPY);
  EXPECT_EQ(GetConvTypeInfo(76).path, CONV_PATH_MARKUP_PLAIN);
  EXPECT_EQ(GetConvTypeInfo(78).path, CONV_PATH_MARKUP_TAGGED);
  EXPECT_EQ(GetConvTypeInfo(94).path, CONV_PATH_NONE);
  EXPECT_EQ(GetConvTypeInfo(-1).path, CONV_PATH_NONE);
  for (int t : {0, 1, 2, 3, 4, 38, 39, 53, 54, 74, 75, 76, 77, 78, 79})
    EXPECT_TRUE(GetConvTypeInfo(t).HasMember()) << t;
}

TEST(ConverterObject, TypesWithoutMemberEndAndKeepTheText) {
  const std::string text = "abc \x8d\x8e\xb1 \\Ex";
  EXPECT_EQ(Convert(text, 56), text);
  DiagCapture diag;
  EXPECT_EQ(Convert(text, 94), text);
  EXPECT_EQ(Convert(text, -5), text);
  EXPECT_TRUE(diag.Contains("unknown type"));
  char out[CCConvert::WORK_SIZE];
  BYTE c = 'a';
  EXPECT_EQ(g_Convert.ConvertChar(' ', ' ', ' ', &c, 0, 0, 0, out, 56, nullptr, 0), 0);
  EXPECT_EQ(g_Convert.ConvertChar(' ', ' ', ' ', &c, 0, 0, 0, out, 200, nullptr, 0), 0);
}

TEST(ConverterObject, DestinationIsNeverOverrun) {
  // 52 and 76 write through different frames; each must stop at the bound.
  const std::string source = std::string(40, '\x8e') + "\\s" + std::string(40, '\x2a');
  for (int type : {52, 76, 74, 56}) {
    for (int size : {1, 2, 7, 30}) {
      char buffer[64];
      std::memset(buffer, 'Z', sizeof buffer);
      DiagCapture diag;
      int n = g_Convert.Convert(source.c_str(), buffer, size, type, 0, 0, 0);
      EXPECT_EQ(n, -1) << type << " " << size;
      EXPECT_TRUE(diag.Contains("too small")) << type;
      EXPECT_LT(std::strlen(buffer), (size_t)size) << type << " " << size;
      for (size_t i = (size_t)size; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 'Z') << type;
    }
  }
  DiagCapture diag;
  char buffer[4];
  EXPECT_EQ(g_Convert.Convert("abc", nullptr, 10, 52, 0, 0, 0), -1);
  EXPECT_EQ(g_Convert.Convert("abc", buffer, 0, 52, 0, 0, 0), -1);
  EXPECT_EQ(g_Convert.Convert(nullptr, buffer, 4, 52, 0, 0, 0), -1);
  EXPECT_EQ(diag.Failures(), 3);
}

TEST(ConverterObject, DisplayModesAreDistinctAndStayTheCallers) {
  int alt = 1, latin = 0;
  std::string altText = Convert("4", 52, alt, latin);
  EXPECT_EQ(altText, Bytes({26}));
  EXPECT_EQ(Convert("4", 52, 0, 1), "4");
  EXPECT_EQ(Convert("4", 52, 0, 0), Bytes({19}));
  // A G control inside the text changes the conversion's copy only.
  EXPECT_EQ(Convert("\\G\\0014", 52, alt, latin), std::string("\\G\\001") + Bytes({26}));
  EXPECT_EQ(alt, 1);
  EXPECT_EQ(latin, 0);
}

TEST(ConverterObject, QuotesStartFreshForEachConversion) {
  const std::string once = Convert("\"a\" \"", 52);
  EXPECT_EQ(once, Bytes({187, 'a', 188, ' ', 187}));
  EXPECT_EQ(Convert("\"a\" \"", 52), once);  // the same on every repaint
}

TEST(ConverterObject, PlainTextMarkup) {
  // \s, three letter glyphs, \E: nine blanks and the three letters.
  EXPECT_EQ(Convert("\\s\x28\x2b\x29\\E", 76), std::string(9, ' ') + Bytes({0x8d, 0x8e, 0x8d}));
  // Character codes and controls that the markup table does not list vanish.
  EXPECT_EQ(Convert("a\\065\\Lb\\C\\Bxxxxxc", 76), Convert("abc", 76));
  // With the font table empty \P only swallows the next \E.
  const std::string withSkip = Convert("\\Ya\\Pxb\\Ec\\E", 76);
  const std::string without = Convert("\\Yab\\Ec\\E", 76);
  EXPECT_EQ(withSkip, std::string(24, ' ') + Convert("abc", 76) + "\r\n");
  EXPECT_EQ(without, std::string(24, ' ') + Convert("ab", 76) + "\r\n" + Convert("c", 76));
  // CR LF writes nothing; a backslash before an ordinary byte is text.
  EXPECT_EQ(Convert("a\r\nb", 76), Convert("ab", 76));
  EXPECT_EQ(Convert("\\%", 76), Bytes({0x5c}) + Convert("%", 76));
}

TEST(ConverterObject, TaggedTextMarkup) {
  // Glyphs outside the markup go through the TrueType-glyph member.
  const std::string word = Convert("word", 78);
  EXPECT_EQ(word, Bytes({0x92, 0x8a, 0x8d, 0x7f}));
  EXPECT_EQ(Convert("\\Yword\\E", 78), "\\ac" + word + "\\p}");
  EXPECT_EQ(Convert("\\zab", 78).substr(0, 3), "\\pb");
  EXPECT_EQ(Convert("\\Pa\\Qb\\ic", 78), "");
  EXPECT_EQ(Convert("a\\005b\\L\\Rc", 78), Convert("abc", 78));
  // Latin passages switch the font and back.
  EXPECT_EQ(Convert("\\G\\002ab\\G\\000c", 78), "\\uf\\lr\\fa15@\\fs10@ab\\of" + Convert("c", 78));
  // \k (six bytes) colours what follows until its \E.
  EXPECT_EQ(Convert("\\s\\kabcdx\\Ey", 78), "\\pb" + Convert("x", 78) + "\\oc" + Convert("y", 78));
}

TEST(ConverterObject, TaggedTextFromTheFontAndColourTable) {
  CCConvert converter;
  CCFontColorData colour;
  colour.chColorCode = 'a';
  colour.nColor = 3;
  colour.bBold = 1;
  converter.m_aFontColor.push_back(colour);
  char out[128];
  // By the parameter byte and by its character code; the group closes at \E.
  EXPECT_GE(converter.Convert("\\Pax\\Ey", out, 78), 0);
  EXPECT_EQ(std::string(out), "\\uc\\cf3@\\be" + Convert("x", 78) + "\\oc\\bd" + Convert("y", 78));
  EXPECT_GE(converter.Convert("\\P\\097x\\E", out, 78), 0);
  EXPECT_EQ(std::string(out), "\\uc\\cf3@\\be" + Convert("x", 78) + "\\oc\\bd");
  // A code of -1 never matches, and a cut-off control reads nothing past the text.
  EXPECT_EQ(converter.Convert("\\Pb", out, 78), 0);
  EXPECT_EQ(converter.Convert("\\P", out, 78), 0);
}

TEST(ConverterObject, RandomInputNeverOverrunsTheDestination) {
  unsigned seed = 12345;
  auto next = [&seed] { seed = seed * 1103515245u + 12345u; return (seed >> 16) & 0xFF; };
  for (int round = 0; round < 300; ++round) {
    std::string text;
    int length = 1 + (int)(next() % 60);
    for (int i = 0; i < length; ++i) {
      int b = (int)next();
      if (i % 7 == 3) b = '\\';    // markup, often cut off
      if (round % 5 == 0) b = 0xFF;  // runs of 0xFF
      text += (char)(b ? b : 'x');
    }
    for (int type : {52, 74, 75, 76, 77, 78, 64}) {
      char buffer[96];
      std::memset(buffer, 'Z', sizeof buffer);
      int size = 1 + (int)(next() % 64);
      DiagCapture quiet;
      int n = g_Convert.Convert(text.c_str(), buffer, size, type, (int)(next() & 1), (int)(next() & 1), 0);
      ASSERT_LT(std::strlen(buffer), (size_t)size) << type;
      if (n >= 0) {
        ASSERT_EQ((size_t)n, std::strlen(buffer)) << type;
      }
      for (size_t i = (size_t)size; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 'Z') << type;
    }
  }
}

TEST(ConverterObject, ScreenGlyphsBackToTheLibraryCode) {
  EXPECT_EQ(Convert(Bytes({0x8c, 0xd4, 0x28}), 76), Bytes({0xf1, 0x01, 0x86, 0x8d}));
  EXPECT_EQ(Convert(Bytes({0x88}), 77), Bytes({0xf1, 0x83}));
  EXPECT_EQ(Convert(Bytes({0x0f, 0x19}), 74), "02");
}

TEST(ConverterObject, PersianSentenceRoundTrip) {
  // "salam donya, in ketab, amal «ba» 123." in the library code.
  const std::string lib = Bytes({0xa4, 0xf0, 0xf2, 0x20, 0x9e, 0xf5, 0xfe, 0x83, 0x19, 0x20,
                                 0x82, 0xfe, 0xf4, 0x20, 0xec, 0x92, 0x83, 0x8d, 0x20, 0xaf,
                                 0xf3, 0xef, 0x20, 0x1e, 0x8e, 0x01, 0x8d, 0x1f, 0x20, '1',
                                 '2', '3', '.'});
  const std::string screen = Convert(lib, 52);
  EXPECT_EQ(screen.substr(0, 3), Bytes({0x55, 0x89, 0x90}));  // initial seen, joined lam-alef, meem
  EXPECT_EQ(Convert(screen, 76), lib);
  // The edit control's copy writes the plain lam-alef as lam and alef.
  std::string split = lib;
  split.replace(1, 1, Bytes({0xf1, 0x83}));
  EXPECT_EQ(Convert(screen, 77), split);
}

TEST(ConverterObject, ReverseString) {
  char text[] = "abcd";
  CCConvert::ReverseString(text);
  EXPECT_STREQ(text, "dcba");
  char one[] = "x";
  CCConvert::ReverseString(one);
  EXPECT_STREQ(one, "x");
  CCConvert::ReverseString(nullptr);
}

TEST(ConverterObject, DestructorRemovesTheTemporaryFile) {
  CString name;
  {
    CCConvert converter;
    name = converter.GetTempFileName();
#ifdef _WIN32
    EXPECT_STREQ(name, "C:\\Conv0123.Tmp");
#else
    EXPECT_NE(std::strstr(name, "Conv0123"), nullptr);  // in the temp folder: no drive C here
#endif
    FILE* f = std::fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("x", f);
    std::fclose(f);
  }
  FILE* f = std::fopen(name, "rb");
  EXPECT_EQ(f, nullptr);
  if (f) std::fclose(f);
}

TEST(ConverterObject, StringConversionEmptiesThePendingRun) {
  // A Latin run left waiting for a next chunk that never came.
  ConvDriver(11).Step("left over", 0, ConvDriver::MORE_INPUT);
  ASSERT_TRUE(ConvDriver::RunPending());
  ASSERT_FALSE(ConvDriver::InputComplete());
  Convert("a", 74);
  EXPECT_FALSE(ConvDriver::RunPending());
  EXPECT_TRUE(ConvDriver::InputComplete());
}

}  // namespace
