// Export of the library code to MLS cells (type 44): Latin runs, line ends,
// diacritic cells, separators after letters that do not join, the Lam-Alef
// cells; and the reversal the MLS reader uses.
#include "lib/converters/ccmlscnv.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/conversion/ccconvrt.h"
#include "lib/converters/ccconvfm.h"
#include "tests/converters/convtest.h"

namespace {

ConvStep Step44(const std::string& text, size_t at) {
  char out[CONV_OUT_SIZE];
  ConvPosition q(text, at);
  const int used = ConvertCode44(q.prev1, q.p, q.next1, q.next2, out);
  return {out, used};
}

std::string Convert(const std::string& source) {
  static char buffer[8192];
  const int n = g_Convert.Convert(source.c_str(), buffer, 44);
  EXPECT_GE(n, 0);
  return n < 0 ? std::string() : std::string(buffer);
}

TEST(MlsCells, StepsAndTheirResults) {
  struct Case {
    std::string text;
    std::string out;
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
    ResetConvRun();
    ConvStep s = Step44(c.text, 0);
    EXPECT_EQ(s.out, c.out) << c.why;
    EXPECT_EQ(s.used, c.used) << c.why;
  }
}

TEST(MlsCells, WholeTexts) {
  EXPECT_EQ(Convert("ab\r\n"), Bytes({0x61, 0x40, 0x62, 0x40, 0x80, 0x40}));
  EXPECT_EQ(Convert(Bytes({0x8e, 0x0d, 0x0a})), Bytes({0x66, 0x41, 0x80, 0x41}));
  EXPECT_EQ(Convert("12"), Bytes({0x21, 0x41, 0x40, 0x41}));
  EXPECT_EQ(Convert("ab, " + Bytes({0x8d})),
            Bytes({0x61, 0x40, 0x62, 0x40, 0x2f, 0x41, 0x20, 0x41, 0x66, 0x41}));
  EXPECT_EQ(Convert(Bytes({0xf0})), Bytes({0x67, 0x41, 0x68, 0x41}));
}

TEST(MlsCells, WaitingRunIsWrittenBeforeTheNextChunk) {
  char out[CONV_OUT_SIZE];
  ResetConvRun();
  g_bConvFinal = 0;
  const std::string first = "ab";
  EXPECT_EQ(ConvertCode44(' ', (const BYTE*)first.c_str(), 'b', 0, out), 2);
  EXPECT_STREQ(out, "");
  g_bConvFinal = 1;
  const std::string second = " ";
  EXPECT_EQ(ConvertCode44('b', (const BYTE*)second.c_str(), 0, 0, out), 1);
  EXPECT_EQ(std::string(out), Bytes({0x61, 0x40, 0x62, 0x40, 0x20, 0x41}));
  EXPECT_STREQ(g_szConvRun, "");
}

TEST(MlsCells, LongLatinRunFitsTheWorkBuffer) {
  const std::string text(2000, 'x');
  std::string result;
  ResetConvRun();
  for (size_t at = 0; at < text.size();) {
    ConvStep s = Step44(text, at);
    ASSERT_GT(s.used, 0);
    ASSERT_LT(s.out.size(), (size_t)CONV_OUT_SIZE);
    result += s.out;
    at += (size_t)s.used;
  }
  EXPECT_EQ(result.size(), 2 * text.size());
}

TEST(MlsCells, ReverseText) {
  char abc[] = "abc", empty[] = "", one[] = "a", four[] = "abcd";
  ReverseText(abc);
  ReverseText(empty);
  ReverseText(one);
  ReverseText(four);
  ReverseText(nullptr);
  EXPECT_STREQ(abc, "cba");
  EXPECT_STREQ(empty, "");
  EXPECT_STREQ(one, "a");
  EXPECT_STREQ(four, "dcba");
}

}  // namespace
