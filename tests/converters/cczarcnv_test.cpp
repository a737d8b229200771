// The Zarnegar-document members of types 87 to 93: the Latin run of a Latin
// font, the attribute flag, the sign font, the line ends and each member's
// rules; and a whole document through the converter object.
#include "lib/converters/cczarcnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lib/conversion/ccconvrt.h"
#include "lib/converters/ccconvfm.h"
#include "tests/support/convdriver.h"
#include "tests/support/tempfolder.h"

namespace {

// Checks the converters of types 87 to 93 at two levels: single calls on a few bytes, and whole
// files run through the global converter object. The single calls share one helper, which picks
// the member by type, passes it the three flags held here and returns the bytes written with the
// number consumed. Latin text collects in a global run buffer that outlives a call, so the order
// of calls matters and the fixture clears the buffer around its tests. The file tests build a
// small document, store it in a temporary folder and compare the converted result.
struct Zar {
  int state = 0, attribute = 0, smb = 0;
};

// One call of the Zarnegar member of type at the start of text.
ConvStep ZarStep(int type, const std::string& text, Zar z = {}) {
  const BYTE* p = (const BYTE*)text.c_str();
  // Text start and current position are the same pointer, so the call stands at the beginning of a
  // text and the following neighbours come from the rest of it.
  const CCConvNeighbours n(p, p);
  char out[CONV_OUT_SIZE];
  int used = 0;
  switch (type) {
    case 87: used = ConvertCode87Zar(*p, n.next1, n.next2, n.next3, z.state, z.attribute, z.smb, out); break;
    case 88: used = ConvertCode88Zar(*p, n.next1, n.next2, z.state, z.attribute, z.smb, out); break;
    case 89: used = ConvertCode89Zar(*p, n.next1, n.next2, z.state, z.attribute, z.smb, out); break;
    case 90: used = ConvertCode90Zar(' ', p, n.next1, n.next2, n.next3, z.state, z.attribute, z.smb, out); break;
    case 91: used = ConvertCode91Zar(' ', *p, n.next1, n.next2, z.state, z.attribute, z.smb, out); break;
    case 92: used = ConvertCode92Zar(*p, n.next1, n.next2, z.state, z.attribute, z.smb, out); break;
    default: used = ConvertCode93Zar(' ', *p, n.next1, n.next2, n.next3, z.state, z.attribute, z.smb, out); break;
  }
  // The string is built up to the first zero byte of out, which starts uninitialised, so a member
  // must terminate its output even when it writes nothing.
  return {out, used};
}

// Clears the run both before and after, since letters left over from one test would come out in
// the first non-Latin call of another.
class ZarMembers : public ::testing::Test {
 protected:
  void SetUp() override { ResetConvRun(); }
  void TearDown() override { ResetConvRun(); }
};

TEST_F(ZarMembers, ALatinRunIsWrittenReversedWhereItEnds) {
  for (int type = 87; type <= 93; ++type) {
    SCOPED_TRACE(type);
    Zar latin{1, 0, 0};
    for (const char* c : {"a", "b", "c"}) {
      const ConvStep s = ZarStep(type, c, latin);
      EXPECT_EQ(s.out, "");
      EXPECT_EQ(s.used, 1);
    }
    // A byte outside the Latin font flushes the run but is not consumed: used is 0, so the caller
    // must offer the same byte again.
    const ConvStep end = ZarStep(type, "J");
    EXPECT_EQ(end.out, "cba");
    EXPECT_EQ(end.used, 0);
    EXPECT_EQ(ZarStep(type, "J").used, 1);  // and now the byte itself
  }
}

TEST_F(ZarMembers, UnderTheAttributeLatinBytesAreWrittenAtOnce) {
  for (int type = 87; type <= 93; ++type) {
    SCOPED_TRACE(type);
    // With the attribute set nothing is held back, so the next type starts with an empty run and
    // needs no reset.
    Zar attribute{1, 1, 0};
    EXPECT_EQ(ZarStep(type, "a", attribute).out, "a");
    EXPECT_EQ(ZarStep(type, Bytes({0xa8}), attribute).out, "'");
    for (int removed : {0xa6, 0xc8, 0xcd}) EXPECT_EQ(ZarStep(type, Bytes({removed}), attribute).out, "");
  }
}

TEST_F(ZarMembers, ALongLatinLineBreaksAtTheFirstSpaceAfterIts75thByte) {
  Zar latin{1, 0, 0};
  std::string line;
  for (int i = 0; i < 75; ++i) {
    line += (char)('a' + i % 26);
    // The line has just grown to i + 1 bytes, so substr(i) is the one new letter with nothing
    // after it.
    ZarStep(90, line.substr(i), latin);
  }
  const ConvStep brk = ZarStep(90, " ", latin);
  EXPECT_EQ(brk.used, 0);
  // The 75th letter is 'w' (74 % 26 = 22), so the reversed line starts with it; the space that
  // caused the break is not part of it.
  EXPECT_EQ(brk.out, std::string(line.rbegin(), line.rend()) + "\r\n");
  const ConvStep space = ZarStep(90, " ", latin);  // the space begins the next run
  EXPECT_EQ(space.used, 1);
  EXPECT_EQ(space.out, "");
  EXPECT_EQ(std::string(g_szConvRun), " ");
}

TEST_F(ZarMembers, SignFontKeys) {
  Zar smb{0, 0, 1};
  // Types 91 and 93 are checked apart below because they write a sign as a single byte, which the
  // length check here would reject.
  for (int type : {87, 88, 89, 90, 92}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(ZarStep(type, "(", smb).out, type == 90 ? "\x1F" : "(");
    const std::string word = ZarStep(type, "1", smb).out;
    EXPECT_GT(word.size(), 5u) << "a sign is a word";
    EXPECT_NE(word, ZarStep(type, "2", smb).out);
  }
  EXPECT_EQ(ZarStep(90, "1", smb).out, Bytes({0xaf, 0xf1, 0xfe, 0xf6, 0x20, 0x82, 0xf1, 0xa4, 0xf1, 0x83, 0xf2}));
  EXPECT_EQ(ZarStep(91, "1", smb).out, Bytes({0x99}));
  EXPECT_EQ(ZarStep(93, "1", smb).out, Bytes({0x76}));
  EXPECT_EQ(ZarStep(93, ")", smb).out, Bytes({0xeb}));
  // Type 92 takes a sign before anything else, even in a Latin font.
  EXPECT_EQ(ZarStep(92, "1", {1, 0, 1}).out, ZarStep(92, "1", smb).out);
  EXPECT_EQ(ZarStep(90, "1", {1, 0, 1}).out, "");
}

TEST_F(ZarMembers, LineEndsControlsAndRemovedBytes) {
  for (int type = 87; type <= 93; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(ZarStep(type, Bytes({0x13})).out, "\r\n");
    EXPECT_EQ(ZarStep(type, Bytes({0x1a})).out, "\r\n");
    EXPECT_EQ(ZarStep(type, Bytes({0x05})).out, "");
    // The comparison works both ways: type 93 must write something for C9 and the other types must
    // write nothing.
    EXPECT_EQ(ZarStep(type, Bytes({0xc9})).out.empty(), type != 93) << "C8-CD are mapped only by 93";
    EXPECT_EQ(ZarStep(type, Bytes({0xcb}), {1, 0, 0}).out, "") << "and never in Latin text";
  }
  EXPECT_EQ(ZarStep(90, Bytes({0x10})).out, "   ");
}

TEST_F(ZarMembers, RulesOfTheMembers) {
  const struct {
    int type;
    std::string in, out;
    // Bytes consumed, which exceeds 1 when a member takes following marks into the glyph: type 90
    // reads BF D2 E4 E1 as one step of 4 and writes only three bytes.
    int used;
    const char* why;
  } cases[] = {
      {87, "&", Bytes({0xf0, 0xf0, 0x14, 0xf6}), 1, "Allah"},
      {88, "&", Bytes({0xf3, 0xf3, 0xf9}), 1, "Allah"},
      {89, "&", Bytes({0xef, 0xef, 0xfa}), 1, "Allah"},
      {90, "&", Bytes({0xf1, 0xf1, 0x12, 0xf6}), 1, "Allah"},
      {92, "&", Bytes({0xf1, 0xf1, 0xf8}), 1, "Allah"},
      {88, Bytes({'A', 0xd0}), Bytes({0x8d}), 1, "alef and madda; the madda goes at its own place"},
      {88, Bytes({0xd0}), "", 1, "88 removes every byte from D0 up"},
      {90, Bytes({'A', 0xd0}), Bytes({0x80}), 2, "alef with madda"},
      {90, Bytes({0xbf, 0xd1}), Bytes({0xf1, 0x86}), 2, "lam-alef with hamza"},
      {90, Bytes({0xbf, 0xd2, 0xe4, 0xe1}), Bytes({0xf1, 0x01, 0x88}), 4, "lam, fatha, alef with hamza below"},
      {90, Bytes({0xd8, 0xd2}), Bytes({0x0c}), 2, "shadda and fatha"},
      {90, Bytes({0xba, 0xe3}), Bytes({0xfb}), 2, "yeh with its mark"},
      {90, Bytes({0xbb, 0xd2, 0xe3}), Bytes({0xfd, 0x01}), 3, "across a fatha"},
      {90, Bytes({0xc1}), Bytes({0xf0, 0x06}), 1, "lam-alef with fathatan"},
      {90, Bytes({0x4a}), Bytes({0x8d}), 1, "the map: beh"},
      {87, Bytes({'A', 0xd0}), Bytes({0x80}), 2, "alef with madda"},
      {87, Bytes({0x4a}), Bytes({0x8d, 0xd2}), 1, "beh: body and tail"},
      {87, Bytes({0x74}), Bytes({0xa4, 0xd3}), 1, "seen: body and second tail"},
      {87, Bytes({0xbf, 0xd3, 0xe4, 0xd1}), Bytes({0xed, 0x0c}), 4, "lam-alef, fathatan, alef with hamza"},
      {89, Bytes({0x4a}), Bytes({0x96, 0x8e}), 1, "beh: body and tail"},
      {89, Bytes({'A', 0xe1}), Bytes({0xbd}), 2, "alef with hamza below"},
      {89, Bytes({0xb0, 0xd1}), Bytes({0xf6}), 2, "waw with hamza"},
      {92, Bytes({'A', 0xd3}), Bytes({0x8a}), 2, "alef with fathatan"},
      {92, Bytes({0x74}), Bytes({0xa8, 0xa0}), 1, "seen: body and second tail"},
      {91, Bytes({0x43}), Bytes({0x41, 0xcb}), 1, "alef with madda and its second glyph"},
      {91, Bytes({0xba, 0xe3}), Bytes({0xc2}), 2, "yeh with its mark"},
      {93, Bytes({'B', 0xd0}), Bytes({0x21}), 2, "final alef with madda"},
      {93, Bytes({0xbf, 0xe1}), Bytes({0x8e}), 2, "lam-alef with hamza below"},
      {93, Bytes({0xc1, 'x', 'y'}), Bytes({0x8a, 0xc4}), 3, "lam-alef with madda and a mark: three bytes"},
      {93, Bytes({0xc1}), Bytes({0x8a, 0xc4}), 1, "but never more than are left"},
      {93, Bytes({0xc8}), Bytes({0x8c}), 1, "93 maps C8-CD"},
  };
  for (const auto& c : cases) {
    // Keeps the rows independent, so a row that fails and leaves letters in the run cannot spoil
    // the next one.
    ResetConvRun();
    const ConvStep s = ZarStep(c.type, c.in);
    EXPECT_EQ(s.out, c.out) << c.type << " " << c.why;
    EXPECT_EQ(s.used, c.used) << c.type << " " << c.why;
  }
}

// A Zarnegar document of the layout that the converter object reads: the
// fonts Nas (mapped), Tim (Latin) and SMB (signs), then text.
std::string ZarDocument(const std::string& text) {
  std::string doc = "ZARNEGAR7500";
  doc.resize(1024, '\0');
  // The place in this list, counted from 1, is the number that follows 0x1c in the text: 2 selects
  // Tim and 3 selects SMB.
  for (const char* name : {"Nas", "Tim", "SMB", "1ab"}) {
    std::string entry(name, 3);
    // The byte after the three-letter name is 0 for the Latin font and 1 for the others; zeros
    // fill the entry to 32 bytes.
    entry += (char)(name[0] == 'T' ? 0 : 1);
    entry.resize(32, '\0');
    doc += entry;
  }
  // These 227 bytes follow 1024 of header and four entries of 32, so the text begins at offset
  // 1379. The explicit counts keep the zero bytes in the string.
  doc += std::string(20, '\x07') + std::string(153, '\0') + '\x09' + std::string(53, '\x08');
  return doc + text;
}

// No byte follows "end" to flush the run, so the converter itself has to write it when the input
// runs out.
TEST(ZarDocuments, TheLastLatinRunOfADocumentIsWritten) {
  TempFolder folder;
  const std::string latin = Bytes({0x1c, 2});
  for (int type = 87; type <= 93; ++type) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(folder.Store("in", ZarDocument(latin + "end")));
    ASSERT_EQ(1, g_Convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), type, 0,
                                       0, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(folder.Load("out"), "dne");
  }
}

TEST(ZarDocuments, FontsDecideBetweenMapAndRun) {
  TempFolder folder;
  // Starts in the mapped font without selecting one: 4A and 4C give 8D 8E, "ab" comes out as "ba"
  // at the font change, 4D gives 8E, and "1" becomes a sign.
  const std::string text = Bytes({0x4a, 0x4c, 0x1c, 2}) + "ab" + Bytes({0x1c, 1, 0x4d, 0x1c, 3}) + "1";
  ASSERT_TRUE(folder.Store("in", ZarDocument(text)));
  ASSERT_EQ(1, g_Convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), 90, 0, 0,
                                     0, 0, 0, 0, nullptr));
  // The direct call below shares the global run with the conversion and has no fixture here to
  // clear it.
  ResetConvRun();
  EXPECT_EQ(folder.Load("out"), Bytes({0x8d, 0x8e}) + "ba" + Bytes({0x8e}) + ZarStep(90, "1", {0, 0, 1}).out);
}

}  // namespace
