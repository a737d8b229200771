// Zarnegar documents: the record recogniser, the control records, the font
// table and the annotation handling of a whole-document conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/conversion/cccodest.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/converters/cczarcnv.h"
#include "tests/support/convmemory.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += (char)b;
  return s;
}

struct Parsed {
  int taken;
  std::string out;
  int latin;
};

// Parses a record from bytes padded with zeros, as the file conversion does.
Parsed Parse(CCConvert& convert, const std::string& record, int exportTags = 1, int latin = 7) {
  std::vector<BYTE> buffer(record.begin(), record.end());
  buffer.resize(record.size() + CCConvert::ZAR_LOOKAHEAD, 0);
  char out[CCConvert::ZAR_OUTPUT_SIZE];
  int taken = convert.ParseZarControl(buffer.data(), out, &latin, exportTags);
  return {taken, out, latin};
}

TEST(CCCodeState, FeedFollowsTheTransitionTable) {
  struct Case {
    std::vector<int> bytes;
    int lastCode;
  } cases[] = {
      {{1, 0}, 3},   {{1, 5}, 0},     {{247, 255}, 32}, {{215, 255}, 26}, {{248, 255}, 41},
      {{215, 4}, 0}, {{229, 255}, 56}, {{229, 4}, 99},   {{213, 255}, 248}, {{28, 9, 7}, 205},
      {{28, 125, 15}, 202}, {{28, 126, 3}, 10}, {{28, 9, 16}, 1}, {{28, 9, 40}, 203},
      {{28, 127, 40}, 203}, {{28, 125, 8}, 205}, {{226, 255}, 601}, {{3}, 0},
  };
  for (const Case& c : cases) {
    CCCodeState state;
    int code = -1;
    for (int b : c.bytes) code = state.Feed((BYTE)b);
    EXPECT_EQ(c.lastCode, code) << "first byte " << c.bytes[0];
  }
  EXPECT_EQ(CCCodeState::NO_ROW, CCCodeState::Lookup(0, 3));
  EXPECT_EQ(2, CCCodeState::Lookup(0, 28));
  EXPECT_EQ(CCCodeState::NO_ROW, CCCodeState::Lookup(99, 28));
}

TEST(ParseZarControl, RecordsTakeTheirBytesAndWriteTheirTags) {
  CCConvert convert;
  struct Case {
    std::string record;
    int taken;
    std::string out;
  } cases[] = {
      {"a", 0, ""},
      {Bytes({1, 5}), 0, ""},
      {Bytes({1, 0, 0, 0}), 4, " "},
      {Bytes({252, 255, 3, 217, 0}), 7, "</Pome>\r\n"},
      {Bytes({252, 255, 5, 0, 1}), 9, "<Pome>\r\n"},
      {Bytes({233, 255, 3, 0, 1}), 7, ""},  // a poem record of another lead writes nothing
      {Bytes({241, 254, 3, 0, 0}), 0, ""},  // the lead wants 255 behind it
      {Bytes({241, 255, 3, 0, 0}), 7, ""},
      {Bytes({218, 255, 6, 0}), 9, ""},
      {Bytes({245, 255, 0, 0}), 15, ""},
      {Bytes({225, 255, 6, 0, 1, 0, 0x2a, 0x01}), 10, "\r\n<Page = 298>\r\n"},
      {Bytes({225, 255, 6, 0, 255, 0, 9, 0}), 10, ""},
      {Bytes({219, 255, 3, 0, 0, 0x2c, 0x01}), 7, "\r\n<Page = 300>\r\n"},
      {Bytes({226, 255, 7, 0, 3, 'a', 'b', 'c'}), 11, "<Image = cba >"},
      {Bytes({213, 255, 0, 0}), 37, ""},
      {Bytes({216, 255, 0xE6, 0x03}), 4, ""},      // length 998: more than 1001 bytes
      {Bytes({216, 255, 0xE5, 0x03}), 1001, ""},
      {Bytes({28, 126, 0}), 11, ""},
      {Bytes({28, 125, 15}), 302, ""},
      {Bytes({28, 9, 7}), 3, "<align = Center>"},
      {Bytes({28, 9, 16}), 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lead " << (int)(BYTE)c.record[0]);
    Parsed p = Parse(convert, c.record);
    EXPECT_EQ(c.taken, p.taken);
    EXPECT_EQ(c.out, p.out);
  }
  EXPECT_EQ("   ", Parse(convert, Bytes({28, 9, 7}), 0).out);
}

TEST(ParseZarControl, AutomaticNumbersCountAndAreWrittenReversed) {
  CCConvert convert;
  convert.SetZarCounters(1);
  // Code 8 sets counter (p[4]-1)/8 from the u16 at p+5.
  EXPECT_EQ(9, Parse(convert, Bytes({218, 255, 5, 0, 1, 12, 0})).taken);
  EXPECT_EQ(12, convert.GetZarCounter(0));
  Parsed alone = Parse(convert, Bytes({25, 'x'}));
  EXPECT_EQ(1, alone.taken);
  EXPECT_EQ("21", alone.out);
  EXPECT_EQ(13, convert.GetZarCounter(0));
  Parsed third = Parse(convert, Bytes({25, 28, 125, '3'}));
  EXPECT_EQ(4, third.taken);
  EXPECT_EQ("1", third.out);
  EXPECT_EQ(2, convert.GetZarCounter(3));
  // 249 sets all ten; an index beyond 9 changes none.
  Parse(convert, Bytes({218, 255, 5, 0, 249, 0x34, 0x12}));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(0x1234, convert.GetZarCounter(i));
  Parse(convert, Bytes({218, 255, 5, 0, 200, 7, 0}));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(0x1234, convert.GetZarCounter(i));
}

TEST(ParseZarControl, DigitZeroStandsInForItsCode) {
  CCConvert convert;
  std::vector<BYTE> buffer = {229, 4, 0, 0};
  buffer.resize(CCConvert::ZAR_LOOKAHEAD + 4, 0);
  char out[CCConvert::ZAR_OUTPUT_SIZE];
  int latin = 0;
  EXPECT_EQ(0, convert.ParseZarControl(buffer.data(), out, &latin, 1));
  EXPECT_EQ('0', buffer[0]);
}

// A Zarnegar document: signature, version, a table of 22-byte font entries
// ended by an entry beginning with a digit, a gap with 153 zeros, then the
// text 54 bytes behind the first non-zero byte after them.
std::string ZarDocument(const std::string& text, bool longVersion = false) {
  std::string doc = "ZARNEGAR";
  doc += longVersion ? "v7500  " : "v1.0   ";
  const int entry = longVersion ? 32 : 22;
  doc.resize(longVersion ? 1024 : 15, '\0');
  auto font = [&](const char* name, int kind, char style, int twentieths) {
    std::string e(name, 3);
    e += (char)kind;
    e += style;
    e.resize((size_t)entry, '\0');
    if (longVersion) {
      e[23] = (char)(twentieths & 0xFF);
      e[24] = (char)(twentieths >> 8);
    }
    doc += e;
  };
  font("Nas", 1, 'N', 280);
  font("Tim", 0, 'B', 240);
  font("SMB", 1, 'N', 200);
  font("1ab", 1, 'N', 200);  // ends the table
  doc += std::string(20, '\x07');
  doc += std::string(153, '\0');
  doc += '\x09';
  doc += std::string(53, '\x08');
  return doc + text;
}

TEST(ReadZarFontTable, ReadsEntriesAndFindsTheText) {
  TempFolder folder;
  for (bool longVersion : {false, true}) {
    SCOPED_TRACE(longVersion);
    CCConvert convert;
    std::string doc = ZarDocument("TEXT", longVersion);
    ASSERT_TRUE(folder.Store("z", doc));
    FILE* f = std::fopen(folder.Join("z").c_str(), "rb");
    ASSERT_NE(nullptr, f);
    std::fseek(f, 8, SEEK_SET);
    EXPECT_EQ((int)doc.size() - 4, convert.ReadZarFontTable(f));
    std::fclose(f);
    ASSERT_EQ(3u, convert.GetZarFonts().size());
    EXPECT_STREQ("Tim", convert.GetZarFonts()[1].szName);
    EXPECT_EQ(0, convert.GetZarFonts()[1].nKind);
    EXPECT_EQ('B', convert.GetZarFonts()[1].chStyle);
    EXPECT_EQ(longVersion ? 12 : 0, convert.GetZarFonts()[1].nSize);
    EXPECT_EQ(1, convert.m_bZarDocument);
  }
}

TEST(ReadZarFontTable, WithoutZeroRunTheTextStartsAt55) {
  TempFolder folder;
  CCConvert convert;
  std::string doc = "ZARNEGAR" + std::string(7, ' ') + std::string(300, '#');
  ASSERT_TRUE(folder.Store("z", doc));
  FILE* f = std::fopen(folder.Join("z").c_str(), "rb");
  ASSERT_NE(nullptr, f);
  std::fseek(f, 8, SEEK_SET);
  EXPECT_EQ(55, convert.ReadZarFontTable(f));
  EXPECT_TRUE(convert.GetZarFonts().empty());
  std::fclose(f);
  // A file that ends inside its header: the text starts at its end.
  ASSERT_TRUE(folder.Store("z", "ZARNEGAR7500"));
  f = std::fopen(folder.Join("z").c_str(), "rb");
  ASSERT_NE(nullptr, f);
  std::fseek(f, 8, SEEK_SET);
  EXPECT_EQ(12, convert.ReadZarFontTable(f));
  std::fclose(f);
}

// The document text of a font whose text is mapped, as type 87's Zarnegar
// member writes it: the records' output around it is not.
std::string Mapped(const std::string& text) {
  std::string out;
  for (char c : text) {
    char step[CCConvert::WORK_SIZE];
    ConvertCode87Zar((BYTE)c, 0, 0, 0, 0, 0, 0, step);
    out += step;
  }
  return out;
}

class ZarFileTest : public ::testing::Test {
 protected:
  std::string Convert(const std::string& text, int exportTags, int numbering) {
    EXPECT_TRUE(folder.Store("in", ZarDocument(text)));
    EXPECT_EQ(1, convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), 87, 0,
                                     0, 0, 0, exportTags, numbering, nullptr));
    const std::string written = folder.Load("out");
    ExpectMemoryConversionsGive(convert, folder.Join("in"), 87, exportTags, numbering, written);
    // The file's conversion again: it leaves the state the tests read.
    EXPECT_EQ(1, convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), 87, 0,
                                     0, 0, 0, exportTags, numbering, nullptr));
    EXPECT_EQ(0, convert.m_bZarDocument);
    return written;
  }
  TempFolder folder;
  CCConvert convert;
};

TEST_F(ZarFileTest, FontChangesWriteTagsOnlyForNewFonts) {
  // Font 1 is current at the start; 2 differs, 3 is the symbol font.
  std::string text = "a" + Bytes({28, 1, 'x'}) + "b" + Bytes({28, 2, 'x'}) + "c" +
                     Bytes({28, 3, 'x'}) + "d" + Bytes({28, 9, 'x'}) + "e";
  // The Latin text of font 2 is written reversed where that font ends.
  EXPECT_EQ(Mapped("axb") + "<F = tim0 St='B'>cx</F><F = smb0 St='N'>" + Mapped("xdxe"),
            Convert(text, 1, 1));
  EXPECT_EQ(Mapped("axb") + "cx" + Mapped("xdxe"), Convert(text, 0, 1));
  EXPECT_EQ(1, convert.m_bSmbFont);
}

TEST_F(ZarFileTest, HiddenSectionRunsToByte14) {
  std::string text = "ab" + Bytes({28, 125, 15}) + "hidden" + Bytes({14, 26}) + "cd";
  EXPECT_EQ(Mapped("abcd"), Convert(text, 1, 1));
  // Without its end the rest of the document stays hidden.
  EXPECT_EQ(Mapped("ab"), Convert("ab" + Bytes({28, 125, 15}) + std::string(3000, 'h'), 1, 1));
}

std::string Annotated() {
  const std::string anchor = Bytes({28, 126, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const std::string title = Bytes({248, 255, 3, 0, 1, 'T', 0});
  std::string end = Bytes({247, 255, 29});
  end.resize(33, '\0');
  return "AB" + anchor + "CD" + title + " note" + end + "EF";
}

TEST_F(ZarFileTest, NumberedAnnotationsAreListedAtTheEnd) {
  EXPECT_EQ(Mapped("AB") + ")1(" + Mapped("CDEF") +
                "\r\n...................( Anotates ).................\r\n1( " + Mapped("note") + "\r\n",
            Convert(Annotated(), 0, 1));
}

TEST_F(ZarFileTest, UnnumberedAnnotationsAreInsertedAtTheirAnchor) {
  EXPECT_EQ(Mapped("AB") + "*** T " + Mapped("note") + " ***" + Mapped("CDEF"),
            Convert(Annotated(), 0, 0));
}

TEST_F(ZarFileTest, AnnotationAcrossChunksIsKeptWhole) {
  std::string text = Annotated();
  const std::string longNote(2500, 'n');
  text.insert(text.find(" note") + 1, longNote);
  std::string out = Convert(text, 0, 1);
  EXPECT_EQ(0u, out.find(Mapped("AB") + ")1(" + Mapped("CDEF") + "\r\n"));
  EXPECT_NE(std::string::npos, out.find("1( " + Mapped(longNote + "note") + "\r\n"));
}

TEST_F(ZarFileTest, MalformedRecordsEndDefined) {
  DiagCapture diag;
  // A record cut off by the end of the file, an image with no anchor, a
  // title with no anchor, more anchors than the queue holds.
  std::string anchors;
  for (int i = 0; i < 25; ++i) anchors += Bytes({28, 126, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  std::string out = Convert("x" + Bytes({226, 255, 7, 0, 200}) , 1, 1);
  EXPECT_EQ(0u, out.find(Mapped("x") + "<Image = "));
  out = Convert(anchors + "y" + Bytes({248, 255, 3, 0, 1, 'T', 0}) + "z" + Bytes({247, 255, 29}), 0, 1);
  EXPECT_TRUE(diag.Contains("anchor dropped"));
  EXPECT_EQ(0u, out.find(")1(" + Mapped("y")));
}

TEST_F(ZarFileTest, AnnotationWithoutItsEndKeepsItsText) {
  std::string text = Annotated();
  text.resize(text.find(" note") + 5);  // cut before the end record
  text += std::string(1500, 'n');
  DiagCapture diag;
  std::string out = Convert(text, 0, 1);
  EXPECT_EQ(0u, out.find(Mapped("AB") + ")1(" + Mapped("CD note")));
  EXPECT_EQ(Mapped(text.substr(text.find(" note"))).size(), out.size() - 7);
  EXPECT_TRUE(diag.Contains("no end"));
}

TEST_F(ZarFileTest, LongRecordAcrossChunksIsSkippedWhole) {
  // A 1001-byte record that starts near the end of a chunk: its body spans
  // the next chunk, and the text after it is converted once.
  std::string record = Bytes({216, 255, 0xE5, 0x03});
  record.resize(1001, 'r');
  std::string text = std::string(950, 'a') + record + "tail";
  EXPECT_EQ(Mapped(std::string(950, 'a') + "tail"), Convert(text, 1, 1));
}

TEST_F(ZarFileTest, RandomDocumentsConvertWithinBounds) {
  // Records cut off anywhere, lengths out of range, stray anchors and
  // annotation ends: every document converts, nothing reads or writes
  // outside its buffers (the sanitizers watch), and the walk always ends.
  unsigned seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (int)((seed >> 16) & 0x7FFF);
  };
  const int leads[] = {1, 2, 5, 25, 28, 213, 214, 215, 216, 219, 222, 225, 226, 229, 233, 241, 242,
                       245, 247, 248, 250, 252, 14, 26, 'a'};
  DiagCapture diag;
  for (int doc = 0; doc < 40; ++doc) {
    std::string text;
    const int length = 1 + next() % 3000;
    while ((int)text.size() < length) {
      int r = next() % 4;
      if (r == 0) text += (char)leads[next() % (int)(sizeof leads / sizeof leads[0])];
      else if (r == 1) text += (char)255;
      else text += (char)(next() % 256);
    }
    Convert(text, doc % 2, (doc / 2) % 2);
  }
  ASSERT_TRUE(folder.Store("in", "ZARNEGAR"));  // a signature and nothing else: no font table
  EXPECT_EQ(1, convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), 87, 0, 0,
                                   0, 0, 1, 1, nullptr));
  EXPECT_EQ("ZARNEGAR", folder.Load("out"));  // not longer than 8 bytes: no header, all text
}

}  // namespace
