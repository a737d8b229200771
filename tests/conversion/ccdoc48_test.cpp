// Document types 48 and 49: the engines' rules, the tags, centring controls
// and copied blocks of their frames, the number records of type 48 and the
// font return of type 49.
#include "lib/conversion/ccdoc48.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/conversion/ccconvrt.h"
#include "tests/support/convdriver.h"
#include "tests/support/tempfolder.h"

namespace {

// The tag before a sign drawn from font 10. kFont9 follows the sign, so that the text after it is
// not left in font 10.
const std::string kFont10 = "\\FA10@";
const std::string kFont9 = "\\FA9@";

// Builds the result from the returned length, not up to a NUL, because the number records contain
// zero bytes. A negative return fails the test and gives an empty string.
std::string String48(const std::string& src, int type = 48) {
  char dst[512];
  const int n = type == 48 ? ConvertDocString48(src.c_str(), dst, sizeof dst)
                           : ConvertDocString49(src.c_str(), dst, sizeof dst);
  EXPECT_GE(n, 0);
  return n >= 0 ? std::string(dst, (size_t)n) : std::string();
}

class Doc48Test : public ::testing::Test {
 protected:
  // The engines' state is shared by all conversions, so each test starts from a fresh one. A fresh
  // state still owes type 49 a font return, which is cleared here to keep that tag out of the
  // expected outputs.
  void SetUp() override {
    DocState48() = CCDocState48();
    DocState48().fontReturn49 = 0;
  }
  std::string File(const std::string& text, int type) {
    EXPECT_TRUE(folder.Store("in", text));
    EXPECT_EQ(1, g_Convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), type, 0, 0,
                                       0, 0, 0, 0, nullptr));
    return folder.Load("out");
  }
  TempFolder folder;
};

TEST_F(Doc48Test, TheEnginesRules) {
  const struct {
    int type;
    std::string in, out;
    const char* why;
  } cases[] = {
      {48, "(", "", "an opening parenthesis is dropped"},
      {48, Bytes({130, 4}), Bytes({64, 228}), "130 and 4"},
      {48, "#*a", Bytes({254, 228, 35, 225}), "letter cases"},
      {48, "f", Bytes({211, 228}), "f after no joining letter"},
      {48, Bytes({0x8e}) + "f", Bytes({0x8e, 210, 228}), "f after a joining letter"},
      {48, ".", kFont10 + Bytes({254}) + kFont9 + Bytes({228}), "a sign in font 10"},
      {48, "[", kFont10 + Bytes({213}) + kFont9 + Bytes({64}), "a bracket"},
      {48, Bytes({241, 134}), Bytes({217}), "lam and alef: one glyph"},
      {48, Bytes({0x8e, 241, 129}), Bytes({0x8e, 216, 226}), "joined, and 226 after the first carrier"},
      {48, Bytes({130, 6}), Bytes({130, 21, 245}), "fathatan after alef"},
      {48, Bytes({0x8d, 0xb1, 0x8d}), Bytes({0x8d, 0x8d}), "the paragraph end writes nothing"},
      {49, "(", "", "an opening parenthesis is dropped"},
      {49, "#", Bytes({253, 206}), "letter cases"},
      {49, "[", kFont10 + Bytes({191}) + kFont9, "a bracket in font 10"},
      {49, Bytes({0x8d, 6}), Bytes({0x8d}) + kFont10 + Bytes({187}) + kFont9, "fathatan after a letter"},
  };
  for (const auto& c : cases) {
    // Reset for each case, or a joining letter or an open ")" could change the next one.
    DocState48() = CCDocState48();
    DocState48().fontReturn49 = 0;
    EXPECT_EQ(String48(c.in, c.type), c.out) << c.type << " " << c.why;
  }
}

// The calls depend on their order, since the flag set by ")" lasts from one string to the next.
TEST_F(Doc48Test, NumberRecords) {
  const std::string record12 = "\\PP\\LM" + Bytes({12, 3, 0, 0, 241, 242}) + "\\PP\\FA9@";
  EXPECT_EQ(record12.size(), 20u);
  EXPECT_EQ(String48(")12"), kFont10 + Bytes({217}) + record12);
  // A ")" with no digit after it leaves the flag set: the next digit anywhere
  // later starts a record.
  EXPECT_EQ(String48(")"), kFont10 + Bytes({217}));
  // The waiting flag turns this digit into a record, one byte shorter than the 20 of "12". That
  // uses up the flag, so the same string then comes out as plain "5".
  EXPECT_EQ(String48("5").size(), 19u);
  EXPECT_EQ(String48("5"), "5");
}

TEST_F(Doc48Test, CentringControlsAndTags) {
  // At the end of a string the closing control adds a line end. The next case, with more text
  // after it, and the file have none.
  EXPECT_EQ(String48("\\Ya\\E"), "\\ac" + Bytes({225}) + "\r\n");
  EXPECT_EQ(String48("\\Ya\\E" + Bytes({'x', 177})), "\\ac" + Bytes({225, 242}));
  EXPECT_EQ(String48("\\Ya\\E", 49), "\\ac" + Bytes({241}) + "\r\n");
  EXPECT_EQ(File("\\Ya\\E", 48), "\\FA0@\\ac" + Bytes({225}));
  EXPECT_EQ(String48("\\FA3@\\BE"), "\\FA3@\\BE") << "tagged-text tags pass through";
}

TEST_F(Doc48Test, FilesOfBothTypes) {
  // A type 48 file opens with a font tag even when it is empty; type 49 writes nothing.
  EXPECT_EQ(File("", 48), "\\FA0@");
  EXPECT_EQ(File("", 49), "");
  // A copied block that crosses the border of two chunks: written whole, once.
  const std::string block = "\\[" + std::string(200, 'z') + "\\]";
  // The block covers bytes 900 to 1103. Its delimiters are dropped and the z's are copied as they
  // are, while the "a" after it is converted again.
  const std::string text = std::string(900, ' ') + block + "a";
  EXPECT_EQ(File(text, 49), std::string(900, ' ') + std::string(200, 'z') + Bytes({241}));
}

TEST_F(Doc48Test, AnXKeepsTheLetterAfterItInStrings) {
  // Without the x before it, "a" would become 241 in type 49.
  EXPECT_EQ(String48("xa", 49), Bytes({234, 'a'}));
  EXPECT_EQ(String48(Bytes({0x8e, 'x', 0x8d}), 49), Bytes({0x8e, 235, 0x8d}));
}

TEST(Doc49, TheFirstConversionOfTheProcessBeginsWithAFontReturn) {
  // Not part of the fixture, whose SetUp would clear the font return. The second call keeps the
  // state of the first, so the tag appears once.
  DocState48() = CCDocState48();
  EXPECT_EQ(String48("a", 49), kFont9 + Bytes({241}));
  EXPECT_EQ(String48("a", 49), Bytes({241}));
}

}  // namespace
