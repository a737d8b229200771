// Type 52, the display conversion, in its engine, string and file frames,
// with the paragraph index and the paragraph counter.
#include "lib/conversion/ccdoc52.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lib/conversion/ccdocfam.h"
#include "tests/support/diagcapture.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += (char)b;
  return s;
}

struct Step {
  std::string out;
  int consumed;
};

// The context lists the previous byte, the current one and up to two that follow; resize fills the
// rest with 0. The modes are parameters taken by value, so a change the engine makes through the
// pointers ends with the call.
Step Engine(std::initializer_list<int> context, int joined = 0, int alt = 0, int latin = 0,
            int quotes = 0) {
  std::vector<int> c(context);
  c.resize(4, 0);
  CCDocState52 state;
  state.joined = joined;
  state.quotes = quotes;
  char out[8];
  int n = ConvertDocEngine52(c[0], c[1], c[2], c[3], out, &alt, &latin, state);
  return {out, n};
}

std::string String52(const std::string& src, int alt = 0, int latin = 0) {
  // Three output bytes per source byte and one for the NUL, which is all an empty source needs.
  std::vector<char> dst(src.size() * 3 + 1);
  EXPECT_NE(ConvertDocString52(src.c_str(), dst.data(), dst.size(), &alt, &latin), nullptr);
  return dst.data();
}

// A temporary stream holding bytes, positioned at its start.
FILE* StreamOf(const std::string& bytes) {
  // The size is passed to fwrite, so zero bytes would be stored too. The rewind lets reading
  // follow writing on the same stream. The caller closes the stream and has to check for null.
  FILE* f = std::tmpfile();
  if (!f) return nullptr;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return f;
}

// Rewinds first, since the stream has just been written and stands at its end. The int c keeps
// byte 255 distinct from EOF, and zero bytes of the index survive in the string.
std::string ReadAll(FILE* f) {
  std::rewind(f);
  std::string s;
  int c;
  while ((c = std::fgetc(f)) != EOF) s += (char)c;
  return s;
}

// The second number of a context is the byte being converted. Neighbours may decide the result
// without being consumed: 171 before 0x8e gives 100 when joined and 101 when not, and takes one
// byte both times. CR LF takes two bytes in either case, but gives a space after a letter and
// nothing after the paragraph end 0xb1.
TEST(DisplayConversion, EngineRows) {
  struct {
    std::initializer_list<int> context;
    int joined, alt, latin;
    std::string out;
    int consumed;
  } rows[] = {
      {{0, '0', 0}, 0, 0, 0, Bytes({15}), 1},
      {{0, '9', 0}, 0, 0, 0, Bytes({24}), 1},
      {{0, 'A', 0}, 0, 0, 0, "A", 1},
      {{0, '\\', 0}, 0, 0, 0, "\\", 1},
      {{0, 200, 0}, 0, 0, 0, Bytes({240}), 1},
      {{'a', '\r', '\n'}, 0, 0, 0, " ", 2},
      {{0xb1, '\r', '\n'}, 0, 0, 0, "", 2},
      {{0, 22, 4}, 0, 0, 0, Bytes({209}), 2},
      {{0, 241, 131}, 0, 0, 0, Bytes({136}), 2},
      {{0, 241, 129}, 1, 0, 0, Bytes({139}), 2},
      {{0, 241, 4, 134}, 0, 0, 0, Bytes({140, 211}), 3},
      {{0, 171, 0x8e}, 1, 0, 0, Bytes({100}), 1},
      {{0, 171, 0x8e}, 0, 0, 0, Bytes({101}), 1},
      {{0, 172, 0x01, 0x8e}, 0, 0, 0, Bytes({105}), 1},
      {{0, 171, ' '}, 1, 0, 0, Bytes({99}), 1},
      {{0, 4, '~'}, 0, 0, 0, Bytes({192}), 2},
      {{0, 4, '~'}, 1, 0, 0, Bytes({175, 192}), 2},
      {{0, '4', 0}, 0, 1, 0, Bytes({26}), 1},
      {{0, 235, 0}, 1, 1, 0, Bytes({127}), 1},
      {{0, 235, 0}, 0, 1, 0, Bytes({126}), 1},
      {{0, 225, 0}, 0, 0, 1, Bytes({15}), 1},
      {{0, 224, 0}, 0, 0, 1, Bytes({31}), 1},
      {{0, 200, 0}, 0, 0, 1, Bytes({200}), 1},
      {{0, 0x8e, 0}, 1, 0, 0, Bytes({0x2a}), 1},  // beh joined on both sides: medial
      {{0, 0x8d, 0}, 1, 0, 0, Bytes({0x29}), 1},  // and at a word end: final
  };
  for (const auto& r : rows) {
    Step s = Engine(r.context, r.joined, r.alt, r.latin);
    // Prints the value of the current byte on failure, which identifies the row better than its
    // output would.
    EXPECT_EQ(s.out, r.out) << *(r.context.begin() + 1);
    EXPECT_EQ(s.consumed, r.consumed) << *(r.context.begin() + 1);
  }
  // The quote count is state the table has no column for. An even count gives 187 and an odd one
  // 188, so quotes alternate as the string test shows with three in a row.
  EXPECT_EQ(Engine({0, '"'}, 0, 0, 0, 0).out, Bytes({187}));
  EXPECT_EQ(Engine({0, '"'}, 0, 0, 0, 1).out, Bytes({188}));
}

TEST(DisplayConversion, StringFrame) {
  EXPECT_EQ(String52("\"\"\""), Bytes({187, 188, 187}));
  // The paragraph end has already given 240, so the CR LF behind it adds nothing; in the next
  // check the same pair stands between letters and becomes a space.
  EXPECT_EQ(String52("a\xb1\r\nb"), Bytes({'a', 240, 'b'}));
  EXPECT_EQ(String52("a\r\nb"), "a b");
  // The G control switches the modes and is copied.
  EXPECT_EQ(String52("\\G\\0014\\G\\0004"), Bytes({'\\', 'G', '\\', '0', '0', '1', 26}) + "\\G\\000" + Bytes({19}));
  // Escaped parameters are part of the control; a cut control is copied to the end.
  EXPECT_EQ(String52("\\B\\065xxxxx9"), "\\B\\065xxxxx" + Bytes({24}));
  EXPECT_EQ(String52("\\Bab"), "\\Bab");
  // A backslash at the end, or before a byte that starts no control, is text.
  EXPECT_EQ(String52("9\\"), Bytes({24}) + "\\");
  EXPECT_EQ(String52("\\%"), "\\" + Bytes({0x01}));
  // Joining: beh beh, a space, then beh alone.
  EXPECT_EQ(String52("\x8e\x8d \x8d"), Bytes({0x2b, 0x29, ' ', 0x28}));
  // A diacritic does not break the joining.
  EXPECT_EQ(String52("\x8e\x01\x8d"), Bytes({0x2b, 0xc3, 0x29}));
}

TEST(DisplayConversion, StringFrameBoundAndArguments) {
  DiagCapture diag;
  char dst[5];
  int alt = 0, latin = 0;
  // Six letters of one output byte each do not fit in five. The result is null, but the
  // destination keeps the four bytes that fit and a NUL, so it can still be read as a string.
  EXPECT_EQ(ConvertDocString52("\x8e\x8e\x8e\x8e\x8e\x8e", dst, sizeof dst, &alt, &latin), nullptr);
  EXPECT_EQ(std::strlen(dst), 4u);
  EXPECT_EQ(ConvertDocString52("a", dst, sizeof dst, nullptr, &latin), nullptr);
  // One failure for the short destination and one for the null mode pointer, so neither call fails
  // silently.
  EXPECT_EQ(diag.Failures(), 2);
}

TEST(DisplayConversion, CountParagraphs) {
  // An empty text counts as one paragraph, and text after the last end counts as another, but an
  // end that closes the text adds no empty one. In the fourth row the four 0xb1 bytes are the
  // parameter of \k and are not ends.
  struct { std::string text; int count; } rows[] = {
      {"", 1}, {"a\xb1" "b", 2}, {"a\xb1", 1}, {"\\k\xb1\xb1\xb1\xb1" "a", 1}, {"\xb1\xb1", 2}};
  for (const auto& r : rows) {
    FILE* f = StreamOf(r.text);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(CountParagraphs(f), r.count) << r.text;
    EXPECT_EQ(std::ftell(f), 0);  // back where it began
    std::fclose(f);
  }
}

// Two paragraphs put the text at 4 + 6 * 2 = 16, so the entries are {16, 1} and {17, 1}. The
// paragraph end leaves no byte in the text, and "b" has an entry though nothing terminates it.
TEST(DisplayConversion, ParagraphIndexFile) {
  FILE* in = StreamOf("a\xb1" "b");
  FILE* out = std::tmpfile();
  ASSERT_TRUE(in && out);
  int alt = 0, latin = 0, index = 1;
  ASSERT_TRUE(ConvertDocFile52(in, out, &alt, &latin, &index, nullptr));
  const std::string file = ReadAll(out);
  const std::string expected = Bytes({2, 0, 1, 0, 16, 0, 0, 0, 1, 0, 17, 0, 0, 0, 1, 0}) + "ab";
  EXPECT_EQ(file, expected);
  std::fclose(in);
  std::fclose(out);

  // An empty file: the header and one empty paragraph.
  in = StreamOf("");
  out = std::tmpfile();
  ASSERT_TRUE(ConvertDocFile52(in, out, &alt, &latin, &index, nullptr));
  // The single entry points to 4 + 6 = 10, the end of the file, with length 0.
  EXPECT_EQ(ReadAll(out), Bytes({1, 0, 0, 0, 10, 0, 0, 0, 0, 0}));
  std::fclose(in);
  std::fclose(out);
}

TEST(DisplayConversion, ParagraphIndexAcrossChunks) {
  // Three paragraphs of 700 bytes each, so that they straddle the chunks.
  std::string paragraphs[3];
  std::string source;
  for (int k = 0; k < 3; ++k) {
    // A space at every tenth byte breaks the joining, and the middle paragraph uses 0x90 instead
    // of 0x8e, so a wrong offset is more likely to show in the comparison.
    for (int i = 0; i < 700; ++i) paragraphs[k] += (char)(i % 10 == 9 ? ' ' : 0x8e + 2 * (k % 2));
    source += paragraphs[k] + (k < 2 ? "\xb1" : "");
  }
  FILE* in = StreamOf(source);
  FILE* out = std::tmpfile();
  ASSERT_TRUE(in && out);
  int alt = 0, latin = 0, index = 1;
  ASSERT_TRUE(ConvertDocFile52(in, out, &alt, &latin, &index, nullptr));
  const std::string file = ReadAll(out);
  // The casts to unsigned char matter: a byte above 127 would otherwise be sign-extended and spoil
  // the sum.
  auto u16 = [&](size_t at) { return (unsigned char)file[at] | ((unsigned char)file[at + 1] << 8); };
  auto u32 = [&](size_t at) { return (unsigned long)u16(at) | ((unsigned long)u16(at + 2) << 16); };
  ASSERT_EQ(u16(0), 3);
  size_t offset = 4 + 6 * 3;
  size_t greatest = 0;
  for (int k = 0; k < 3; ++k) {
    // Each paragraph converted alone is the reference. Adding up the lengths proves that the
    // entries follow one another without gaps, starting at 4 + 6 * 3 = 22.
    const std::string text = String52(paragraphs[k]);
    EXPECT_EQ(u32(4 + 6 * k), offset) << k;
    EXPECT_EQ((size_t)u16(8 + 6 * k), text.size()) << k;
    EXPECT_EQ(file.substr(offset, text.size()), text) << k;
    offset += text.size();
    greatest = std::max(greatest, text.size());
  }
  EXPECT_EQ((size_t)u16(2), greatest);
  EXPECT_EQ(file.size(), offset);
  std::fclose(in);
  std::fclose(out);
}

class CountingProgress : public CCProgressSink {
 public:
  // Returns the position before the step, while total holds the sum of all steps so far.
  int OffsetPos(int steps) override {
    total += steps;
    return total - steps;
  }
  int total = 0;
};

TEST(DisplayConversion, FileFrameMatchesStringFrameAcrossChunks) {
  // Controls, quotes and letters straddle the 1000-byte chunk boundaries.
  std::string text;
  const char* pieces[] = {"\x8e\x01\x8d ", "\\B\\065xxxxx", "\"q\" ", "12 ", "\xf1\x83",
                          "\xab\x8e", "\r\n", "\\G\\0014 ", "\\G\\000 "};
  // One round of the nine pieces is 43 bytes, which does not divide 1000, so the borders meet
  // different places in the round. Byte 1000 is 11 bytes into a round, inside the parameter of \B.
  for (int i = 0; text.size() < 5000; ++i) text += pieces[i % 9];
  FILE* in = StreamOf(text);
  FILE* out = std::tmpfile();
  ASSERT_TRUE(in && out);
  int alt = 0, latin = 0, index = 0;
  CountingProgress progress;
  ASSERT_TRUE(ConvertDocFile52(in, out, &alt, &latin, &index, &progress));
  EXPECT_EQ(ReadAll(out), String52(text));
  EXPECT_EQ(progress.total, 6);  // 5000 bytes in chunks of 1000, the last one empty
  std::fclose(in);
  std::fclose(out);
}

TEST(DisplayConversion, ReadFailureReturnsInsteadOfEndingTheProcess) {
  FILE* writeOnly = std::tmpfile();
  ASSERT_NE(writeOnly, nullptr);
  std::fclose(writeOnly);
  // A stream opened for writing cannot be read.
  FILE* in = std::fopen("ccdoc52_unreadable.tmp", "wb");
  FILE* out = std::tmpfile();
  ASSERT_TRUE(in && out);
  std::fputs("abc", in);
  DiagCapture diag;
  int alt = 0, latin = 0, index = 0;
  // The conversion must come back with false and a diagnostic, leaving both streams open for the
  // test to close.
  EXPECT_FALSE(ConvertDocFile52(in, out, &alt, &latin, &index, nullptr));
  EXPECT_TRUE(diag.Contains("reading error"));
  // Closed before the remove below, because some platforms refuse to delete an open file.
  std::fclose(in);
  std::fclose(out);
  std::remove("ccdoc52_unreadable.tmp");
  EXPECT_FALSE(ConvertDocFile52(nullptr, nullptr, &alt, &latin, &index, nullptr));
}

TEST(DocumentFamily, SharedRoutines) {
  EXPECT_EQ(FindCharIndex("abc", 'b'), 1);
  EXPECT_EQ(FindCharIndex("abc", 'x'), -1);
  // Searching for 0 finds the terminator, so the result is the string's length and not -1.
  EXPECT_EQ(FindCharIndex("abc", 0), 3);
  EXPECT_EQ(TagKeyIndex("CF"), 0);
  EXPECT_EQ(TagKeyIndex("FN"), 49);
  EXPECT_EQ(TagKeyIndex("ZZ"), -1);
  EXPECT_STREQ(TagKeyTemplate(TagKeyIndex("PP")), "#####");
  EXPECT_STREQ(TagKeyTemplate(TagKeyIndex("XX")), "$");
  // An index outside the table gives an empty template rather than a null pointer, so the result
  // can be used as a string.
  EXPECT_STREQ(TagKeyTemplate(99), "");
  // The 3 spans "12@", the closing sign included; with no parameter at all the result is -1.
  EXPECT_EQ(TagParamLength(1, "12@x"), 3);
  EXPECT_EQ(TagParamLength(1, ""), -1);
}

}  // namespace
