// Types 46 and 47: the engines' fixed rules, the tag copy and the "x" rule
// that tell the two frames apart, the joining flag, and a file that comes out
// as its text would whatever the chunk boundaries.
#include "lib/conversion/ccdoc46.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/converters/cccharts.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += (char)b;
  return s;
}

int Map(int c) { return g_abLibToScreen[c]; }
int JoinedMap(int c) { return g_abLibToScreenJoined[c]; }
// A carrier after the lam is drawn joined to it.
int Carrier(int c) { return JoinedMap(c) ? JoinedMap(c) : Map(c); }

struct Step {
  std::string out;
  int consumed;
};

Step Engine46(int cur, int next1 = 0, int next2 = 0, int next3 = 0, int joined = 0, int latin = 0,
              int alt = 0) {
  CCDocState46 state;
  state.joined = joined;
  char out[DOC46_OUT_SIZE];
  std::memset(out, 'Z', sizeof out);
  int consumed = ConvertDocEngine46(0, cur, next1, next2, next3, out, latin, alt, state);
  for (size_t i = std::strlen(out); i < sizeof out; ++i) EXPECT_EQ(0, out[i]) << "byte " << i;
  return {out, consumed};
}

Step Engine47(int cur, int next1 = 0, int next2 = 0, int joined = 0) {
  CCDocState46 state;
  state.joined = joined;
  char out[DOC46_OUT_SIZE];
  int consumed = ConvertDocEngine47(0, cur, next1, next2, out, state);
  return {out, consumed};
}

std::string String46(const std::string& src, int latin = 0, int alt = 0) {
  std::vector<char> dst(src.size() * 3 + 16);
  EXPECT_NE(nullptr, ConvertDocString46(src.c_str(), dst.data(), dst.size(), latin, alt));
  return dst.data();
}

std::string String47(const std::string& src) {
  std::vector<char> dst(src.size() * 3 + 16);
  EXPECT_NE(nullptr, ConvertDocString47(src.c_str(), dst.data(), dst.size()));
  return dst.data();
}

// Converts text as a file, starting from a cleared joining flag.
std::string File(int type, const std::string& text, int latin = 0, int alt = 0) {
  TempFolder folder;
  EXPECT_TRUE(folder.Store("in", text));
  FILE* in = std::fopen(folder.Join("in").c_str(), "rb");
  FILE* out = std::fopen(folder.Join("out").c_str(), "wb");
  EXPECT_TRUE(in && out);
  if (!in || !out) {
    if (in) std::fclose(in);
    if (out) std::fclose(out);
    return "";
  }
  DocState46().joined = 0;
  bool ok = type == 46 ? ConvertDocFile46(in, out, latin, alt) : ConvertDocFile47(in, out);
  EXPECT_TRUE(ok);
  std::fclose(in);
  std::fclose(out);
  return folder.Load("out");
}

const int kLam = 241;

TEST(ConvertDocEngine46, FixedRules) {
  struct Case {
    Step got;
    std::string out;
    int consumed;
  } cases[] = {
      {Engine46(177), "\r\n", 1},
      {Engine46(177, 0, 0, 0, 0, 1), "\r\n", 1},  // the Latin mode keeps the paragraph end
      {Engine46(200, 0, 0, 0, 0, 1), Bytes({200}), 1},
      {Engine46(kLam, 129, 0, 0, 0, 1), Bytes({kLam}), 1},
      {Engine46('2', 0, 0, 0, 0, 0, 1), Bytes({243}), 1},
      {Engine46('6', 0, 0, 0, 0, 0, 1), Bytes({246}), 1},
      {Engine46(235, 0, 0, 0, 1, 0, 1), Bytes({164}), 1},
      {Engine46(235, 0, 0, 0, 0, 0, 1), Bytes({163}), 1},
      {Engine46('2'), Bytes({Map('2')}), 1},
      {Engine46(kLam, 129), Bytes({201, Carrier(129)}), 2},
      {Engine46(kLam, 131, 0, 0, 1), Bytes({202, Carrier(131)}), 2},
      {Engine46(kLam, kLam, 18, 246), Bytes({234}), 4},
      {Engine46(kLam, 1, 134, 'a'), Bytes({201, Map(1), Carrier(134)}), 3},
      {Engine46(kLam, 1, 136, 'a', 1), Bytes({202, Carrier(136)}), 3},  // the mark is the carrier's
      {Engine46(171, 140), Bytes({101}), 1},
      {Engine46(171, 140, 0, 0, 1), Bytes({100}), 1},
      {Engine46(172, 1, 2, 140), Bytes({105}), 1},  // the next letter, after two marks
      {Engine46(171, ' ', 0, 0, 1), Bytes({99}), 1},
      {Engine46(171, ' '), Bytes({Map(171)}), 1},
      {Engine46(141, 0, 0, 0, 1), Bytes({JoinedMap(141)}), 1},
      {Engine46(141), Bytes({Map(141)}), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.out, c.got.out);
    EXPECT_EQ(c.consumed, c.got.consumed);
  }
}

TEST(ConvertDocEngine47, FixedRules) {
  struct Case {
    Step got;
    std::string out;
    int consumed;
  } cases[] = {
      {Engine47(177), "\r\n", 1},
      {Engine47(kLam, 129), Bytes({138}), 2},
      {Engine47(kLam, 134, 0, 1), Bytes({141}), 2},
      {Engine47(kLam, 1, 136), Bytes({142, Map(1)}), 3},
      {Engine47(kLam, 131), Bytes({Map(kLam)}), 1},  // no ligature with this carrier
      {Engine47('2'), Bytes({Map('2')}), 1},         // no modes
      {Engine47(172, 1, 140, 1), Bytes({104}), 1},
      {Engine47(171, 1, 2), Bytes({Map(171)}), 1},  // only one mark is looked through
      {Engine47(141, 0, 0, 1), Bytes({JoinedMap(141)}), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.out, c.got.out);
    EXPECT_EQ(c.consumed, c.got.consumed);
  }
}

TEST(ConvertDocEngine46, AJoinedBackslashIsDoubled) {
  // A glyph never starts a tag: any backslash that a letter comes out as is
  // doubled. (The screen code keeps 92 for the backslash itself, so no
  // joined form of today's tables is one; the rule guards the tables.)
  for (int c = 128; c < 256; ++c) {
    for (const Step& step : {Engine46(c, 0, 0, 0, 1), Engine47(c, 0, 0, 1)}) {
      size_t run = 0;
      for (char b : step.out + "$") {
        if (b == '\\') {
          ++run;
          continue;
        }
        EXPECT_EQ(0u, run % 2) << c;
        run = 0;
      }
    }
  }
}

TEST(ConvertDocString46, TagsAreCopiedAndTheRestConverted) {
  const std::string a = Bytes({Map('a')});
  EXPECT_EQ("\\CF12@" + a, String46("\\CF12@a"));
  EXPECT_EQ("\\cf12@" + a, String46("\\cf12@a"));  // the key in its own case
  EXPECT_EQ("\\PC1@2@3@4@" + a, String46("\\PC1@2@3@4@a"));
  EXPECT_EQ("\\BE" + a, String46("\\BEa"));
  EXPECT_EQ("\\XX\xf1" + a, String46("\\XX\xf1" "a"));  // one raw byte, then text again
  EXPECT_EQ("\\QQ" + a, String46("\\QQa"));
  EXPECT_EQ("\\QQ" + a, String47("\\QQa"));
  EXPECT_EQ(Bytes({Map('\\')}), String46("\\"));
}

TEST(ConvertDocFile46, TheFramesDifferOnlyWhereTheirTypeSaysSo) {
  const std::string a = Bytes({Map('a')});
  EXPECT_EQ("\\QQ" + a, File(46, "\\QQa"));
  EXPECT_EQ("\\XX\xf1" + a, File(47, "\\XX\xf1" "a"));
  // Type 47's files take an unknown key as text, and a letter after "x" as it is.
  EXPECT_EQ(Bytes({Map('\\'), Map('Q'), Map('Q'), Map('a')}), File(47, "\\QQa"));
  EXPECT_EQ(Bytes({Map('x'), 200, Map('b')}), File(47, "x\xc8" "b"));
  EXPECT_EQ(Bytes({Map('X'), 'q', Map(kLam)}), File(47, "Xq\xf1"));
  EXPECT_EQ(Bytes({Map('x'), Map(200)}), String47("x\xc8"));
  EXPECT_EQ(Bytes({Map('x'), Map('1')}), File(47, "x1"));
}

TEST(ConvertDocFile46, TheXRuleSeesTheByteBeforeAcrossChunks) {
  // Wherever a chunk ends, the "x" before a letter is still known.
  for (size_t at = 900; at < 1010; ++at) {
    const std::string text = std::string(at, 'b') + "x\xc8" + std::string(200, 'b');
    const std::string expected = std::string(at, (char)Map('b')) + Bytes({Map('x'), 200}) +
                                 std::string(200, (char)Map('b'));
    ASSERT_EQ(expected, File(47, text)) << at;
  }
}

TEST(ConvertDocString46, TheJoiningFlagFollowsTheLetters) {
  const int joins = 0x8c;
  EXPECT_EQ(Bytes({Map(joins), JoinedMap(141)}), String46("\x8c\x8d"));
  EXPECT_EQ(Bytes({Map(joins), Map('.'), JoinedMap(141)}), String46("\x8c.\x8d"));
  EXPECT_EQ(Bytes({Map(joins), Map(' '), Map(141)}), String46("\x8c \x8d"));
  EXPECT_EQ(Bytes({Map(joins), '\r', '\n', Map(141)}), String46("\x8c\xb1\x8d"));
  EXPECT_EQ(Bytes({Map(joins), 202, Carrier(129)}), String46("\x8c\xf1\x81"));
  EXPECT_EQ(Bytes({Map(joins), 139}), String47("\x8c\xf1\x81"));
  // A string starts with a cleared flag whatever the conversion before left.
  DocState46().joined = 1;
  EXPECT_EQ(Bytes({Map(141)}), String46("\x8d"));
}

TEST(ConvertDocFile46, AFileConvertsAsItsText) {
  std::string text;
  const char* pieces[] = {"\xf1\x81",       "\\CF12@", "\xab\x8c ", "\\PP1@2@3@4@5@",
                          "\xf1\x01\x86",   "\x8c\x8d\xb1",  "\\XX\xf1", "abc ",
                          "\xf1\xf1\x12\xf6", "\xac\x01\x02\x8c"};
  for (int i = 0; text.size() < 4500; ++i) text += pieces[(i * 7) % 10];
  for (int alt : {0, 1}) EXPECT_EQ(String46(text, 0, alt), File(46, text, 0, alt));
  EXPECT_EQ(String46(text, 1, 0), File(46, text, 1, 0));
  EXPECT_EQ(String47(text), File(47, text));
  EXPECT_EQ("", File(46, ""));
}

TEST(ConvertDocString46, FailuresAreReported) {
  DiagCapture diag;
  char small[4];
  EXPECT_EQ(nullptr, ConvertDocString46("\xf1\x81\xf1\x81\xf1\x81", small, sizeof small, 0, 0));
  EXPECT_EQ(Bytes({201, Carrier(129)}), std::string(small));
  EXPECT_EQ(nullptr, ConvertDocString47(nullptr, small, sizeof small));
  EXPECT_FALSE(ConvertDocFile46(nullptr, nullptr, 0, 0));
  EXPECT_EQ(3, diag.Errors());
}

TEST(ConvertDocString46, TheConverterObjectPassesItsModes) {
  CCConvert convert;
  char dst[32];
  EXPECT_EQ(1, convert.ConvertString("2", dst, sizeof dst, 46, 1, 0, 0));
  EXPECT_EQ(Bytes({243}), std::string(dst));
  EXPECT_EQ(2, convert.ConvertString("\xb1", dst, sizeof dst, 47, 0, 0, 0));
  EXPECT_EQ("\r\n", std::string(dst));

  TempFolder folder;
  ASSERT_TRUE(folder.Store("in", "\\BE2\xf1\x81"));
  EXPECT_EQ(1, convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), 46, 0, 0,
                                   1, 0, 0, 0, nullptr));
  EXPECT_EQ("\\BE" + Bytes({243, 201, Carrier(129)}), folder.Load("out"));
}

}  // namespace
