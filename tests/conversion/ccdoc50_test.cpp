// Type 50: the engine's fixed rules, the back-step in both frames, and the
// paragraph index whose count is the number of paragraph ends.
#include "lib/conversion/ccdoc50.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

// Appends the values one by one, so a 0 in the list stays in the string. The expected index
// headers below depend on this, because a plain literal would end at its first zero byte.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += (char)b;
  return s;
}

// Wraps glyph codes in the three opening bytes and the two closing ones. Group({167}) is therefore
// six bytes long, a size the paragraph lengths below rely on.
std::string Group(std::initializer_list<int> glyphs) { return "\\i\x01" + Bytes(glyphs) + "\\E"; }

std::string String50(const std::string& src) {
  // Ten bytes of room per source byte, plus 16 so that an empty source still gets a usable buffer.
  std::vector<char> dst(src.size() * 10 + 16);
  EXPECT_NE(nullptr, ConvertDocString50(src.c_str(), dst.data(), dst.size()));
  return dst.data();
}

struct Step {
  std::string out;
  int consumed;
  int back;
};

// Runs one engine step on a window of three bytes before and three after the current one. The
// state is new on each call, so only joined carries anything in from outside.
Step Engine(int prev3, int prev2, int prev1, int cur, int next1 = 0, int next2 = 0, int next3 = 0,
            int joined = 0) {
  CCDocState50 state;
  state.joined = joined;
  char out[DOC50_OUT_SIZE];
  // No row expects 99, so a step that leaves back unset fails its row instead of passing as 0.
  int back = 99;
  int consumed = ConvertDocEngine50(prev3, prev2, prev1, cur, next1, next2, next3, out, &back, state);
  return {out, consumed, back};
}

TEST(ConvertDocEngine50, FixedRules) {
  struct Case {
    Step got;
    std::string out;
    int consumed;
    // 0 when the output is simply appended, negative when it replaces output already written for
    // earlier bytes. With '1' before it, 236 gives -1, and the string test below shows the digit's
    // glyph gone.
    int back;
  } cases[] = {
      {Engine(' ', ' ', ' ', ')'), "\\i\x01", 1, 0},
      {Engine(' ', ' ', ' ', '('), "\xee\\E", 1, 0},
      {Engine(' ', ' ', 241, 241, 12, 246), Bytes({234, 217}), 3, -1},
      {Engine(' ', 241, 2, 241, 12, 246), Bytes({234, 214, 217}), 3, -2},
      {Engine(' ', ' ', ' ', 130, 4), Group({249}) + "\xc1", 2, 0},
      {Engine(' ', ' ', ' ', 6), Group({174}), 1, 0},
      {Engine(' ', ' ', ' ', 20), Group({176}) + "\x14", 1, 0},
      {Engine(' ', ' ', '1', 236), Group({167}), 1, -1},
      {Engine(' ', ' ', '1', 236, 0, 0, 0, 1), Group({166}), 1, -1},
      {Engine(' ', ' ', '1', 236, 14), Group({167}) + "\x0e\xc7", 2, -1},
      {Engine(' ', ' ', '2', 242), Group({141}), 1, -1},
      {Engine(' ', 241, 1, '"', 131), Bytes({136, 195, 212}) + Group({209}), 2, -2},
      {Engine(' ', ' ', ' ', 240, 2, 'a'), Group({169}) + "\xd6", 3, 0},
      {Engine(' ', ' ', ' ', 240, 2, 'b'), Bytes({136, 214}), 2, 0},
      {Engine(' ', '2', 236, 6, 240), Group({174, 240}), 3, -2},
      {Engine(' ', ' ', ' ', 131, 'a'), "\x27", 2, 0},
      {Engine(' ', ' ', ' ', '#'), Bytes({175, 193}), 1, 0},
      {Engine(' ', ' ', ' ', 'f'), Group({171}) + "\xc1", 1, 0},
      {Engine(' ', ' ', ' ', 'z', 'a', 0, 0, 1), Bytes({175, 192}), 1, 0},
      {Engine(' ', ' ', ' ', 'z', ' ', 0, 0, 1), Bytes({' ', 192}), 1, 0},
      {Engine(' ', ' ', ' ', 132, ';'), Group({237, 182}), 2, 0},
      {Engine(' ', ' ', 1, 132, 23), Bytes({34, 201}), 2, 0},
      {Engine(' ', ' ', ' ', '>'), "\xaf" + Group({186}) + "\xc7\xca", 1, 0},
      {Engine(' ', ' ', ' ', 'y'), Bytes({202, 200}), 1, 0},
      {Engine(' ', ' ', ' ', 241, 2, 136, 2), Bytes({136, 214}) + Group({181}), 4, 0},
      {Engine(' ', ' ', ' ', 140, 2), Group({171, 181}), 2, 0},
      {Engine(' ', ' ', 131, 6), Group({210}), 1, 0},
      {Engine(241, ' ', 131, 6), "\x06", 1, 0},  // after a letter the mark is no lone mark
      {Engine(' ', ' ', ' ', 'A'), "A", 1, 0},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    // The rows carry no names, so a failure is traced by its index in the table.
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].out, cases[i].got.out);
    EXPECT_EQ(cases[i].consumed, cases[i].got.consumed);
    EXPECT_EQ(cases[i].back, cases[i].got.back);
  }
}

TEST(ConvertDocString50, ParenthesisGroupAndBackStep) {
  // The literal is split after \x01 because A and B are hex digits and would otherwise be read as
  // part of the escape.
  EXPECT_EQ("\\i\x01" "AB\xee\\E", String50(")AB("));
  // The digit's glyph is replaced by the ligature group: only it remains.
  EXPECT_EQ("A" + Group({167}) + "B", String50("A1\xec" "B"));
  // An empty source is a success with empty output, not a null result; String50 checks the pointer
  // as well.
  EXPECT_EQ("", String50(""));
  // Markup controls pass whole, a character-code parameter included.
  EXPECT_EQ("\\G\\002A", String50("\\G\\002A"));
  DiagCapture diag;
  char small[4];
  EXPECT_EQ(nullptr, ConvertDocString50("ABCDEFG", small, sizeof small));
  // Counted before the null source is tried, so the one error belongs to the destination that was
  // too small.
  EXPECT_EQ(1, diag.Errors());
  EXPECT_EQ(nullptr, ConvertDocString50(nullptr, small, sizeof small));
}

class Doc50FileTest : public ::testing::Test {
 protected:
  // Stores the text, converts it as type 50 and returns the output file's bytes. With index 1 the
  // paragraph index precedes the text; with 0 the file holds the converted text alone.
  std::string Convert(const std::string& text, int index) {
    EXPECT_TRUE(folder.Store("in", text));
    EXPECT_EQ(1, convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), 50, 0,
                                     index, 0, 0, 0, 0, nullptr));
    return folder.Load("out");
  }
  TempFolder folder;
  CCConvert convert;
};

// Numbers are stored low byte first: a 16-bit count, the 16-bit greatest length, then six bytes
// per entry, a 32-bit offset and a 16-bit length. With one entry the text starts at 4 + 6 = 10.
TEST_F(Doc50FileTest, IndexCountsOnlyTerminatedParagraphs) {
  // n = 1, one entry {10, 1}, greatest 1; "b" follows without an entry.
  EXPECT_EQ(Bytes({1, 0, 1, 0, 10, 0, 0, 0, 1, 0}) + "ab", Convert("a\xb1" "b", 1));
  // A back-step lowers the paragraph's length by the bytes it replaced.
  std::string x = Group({204});
  // The length 12 is two groups of six bytes, for x and for the ligature; the glyph first written
  // for the 1 is not counted.
  EXPECT_EQ(Bytes({1, 0, 12, 0, 10, 0, 0, 0, 12, 0}) + x + Group({167}), Convert("x1\xec\xb1", 1));
  // Without a paragraph end there is no entry, yet the four header bytes are still written before
  // the text.
  EXPECT_EQ(Bytes({0, 0, 0, 0}) + "ab", Convert("ab", 1));
  EXPECT_EQ(Bytes({0, 0, 0, 0}), Convert("", 1));
}

TEST_F(Doc50FileTest, FileMatchesStringAcrossChunks) {
  std::string text;
  while (text.size() < 3500) text += "x1\xec y2\xf2 \\G\\002 #f\x82\x04 ";
  EXPECT_EQ(String50(text), Convert(text, 0));
  // The output is loaded only if the conversion returns 1; a failure yields an empty string, which
  // cannot equal the converted text.
  EXPECT_EQ(String50(text), g_Convert.ConvertFile(folder.Join("in").c_str(),
                                                  folder.Join("out").c_str(), 50, 0, 0, 0, 0, 0,
                                                  0, nullptr) == 1
                                ? folder.Load("out")
                                : std::string());
  std::vector<char> dst(text.size() * 10);
  // The result of ConvertString is the length of the output without its terminating NUL.
  EXPECT_EQ((int)String50(text).size(),
            convert.ConvertString(text.c_str(), dst.data(), (int)dst.size(), 50, 0, 0, 0));
}

TEST(CountParagraphs50, CountsEveryParagraphEnd) {
  FILE* f = std::tmpfile();
  ASSERT_NE(nullptr, f);
  std::fputs("a\xb1" "b", f);
  std::rewind(f);
  // The text after the last end is not counted, so this gives 1, where CountParagraphs of type 52
  // gives 2 for the same bytes.
  EXPECT_EQ(1, CountParagraphs50(f));
  EXPECT_EQ(0L, std::ftell(f));
  std::fclose(f);
  f = std::tmpfile();
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(0, CountParagraphs50(f));
  std::fclose(f);
}

}  // namespace
