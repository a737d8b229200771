// Paragraph sources: strings in memory, the items of a list, and the indexed
// paragraph file as the type-52 converter writes it, read back whole and
// from damaged headers and directories.
#include "lib/textview/ccparag.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lib/conversion/ccdoc52.h"
#include "lib/foundation/ccsprlst.h"
#include "lib/textview/cclstpar.h"
#include "lib/textview/ccstrpar.h"
#include "lib/textview/ccviwpar.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

TEST(StringParagraphs, AddSetRemove) {
  CCStrParag source;
  EXPECT_EQ(source.GetCount(), 0);
  ASSERT_TRUE(source.Add("zero"));
  ASSERT_TRUE(source.Add("one"));
  ASSERT_TRUE(source.Add("two"));
  // Removing the first string moves the others down, so "one" becomes 0 and "two" becomes 1.
  source.RemoveAt(0);
  ASSERT_EQ(source.GetCount(), 2);
  EXPECT_STREQ(source.GetParagraph(0), "one");

  char** slot = source.SetAt(1, "TWO");
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(*slot, "TWO");
  EXPECT_STREQ(source.GetParagraph(1), "TWO");
  EXPECT_EQ(source.GetCount(), 2);

  DiagCapture diag;
  // With two strings, index 2 is just past the end: SetAt replaces and does not append. This call
  // and the removal at -1 raise one assert each, and the code carries on after both.
  EXPECT_EQ(source.SetAt(2, "x"), nullptr);
  source.RemoveAt(-1);
  EXPECT_EQ(diag.Asserts(), 2);
  EXPECT_EQ(source.GetCount(), 2);
  source.RemoveAll();
  EXPECT_EQ(source.GetCount(), 0);
}

TEST(StringParagraphs, TextLengthCountsThroughTheReader) {
  CCStrParag source;
  source.Add("abc");
  source.Add("");
  source.Add("a\\Tzb");  // a format token counts with its bytes
  // The length is one more than the bytes of the text: "abc" gives 4, the empty string 1, and the
  // five bytes of the third string 6.
  EXPECT_EQ(source.GetTextLength(0), 4);
  EXPECT_EQ(source.GetTextLength(1), 1);
  EXPECT_EQ(source.GetTextLength(2), 6);
  EXPECT_EQ(source.ToAbsolute(7), 7);
  EXPECT_EQ(source.ToLocal(7), 7);
  EXPECT_EQ(source.GetBase(), 0);
}

// A list without storage: it sets the base class's count itself and makes up its texts on request.
class TwoItems : public CCSuperList {
 public:
  TwoItems() { m_nCount = 2; }
  const char* GetAt(int n) override { return GetItemText(n); }
  const char* GetItemText(int n) override { return n == 0 ? "first" : "second"; }
  const char* GetItemKey(int n, int) override { return GetItemText(n); }
};

TEST(ListParagraphs, ItemsAreParagraphs) {
  TwoItems list;
  // The list is a local object, so the source only refers to it and must not delete it.
  CCListParag source(&list);
  EXPECT_EQ(source.GetList(), &list);
  EXPECT_EQ(source.GetCount(), 2);
  EXPECT_STREQ(source.GetParagraph(1), "second");
  // Add reports success but leaves the list alone, as the unchanged count shows.
  EXPECT_TRUE(source.Add("ignored"));
  EXPECT_EQ(source.GetCount(), 2);
  source.SetList(nullptr);
  EXPECT_EQ(source.GetCount(), 0);
}

// The type-52 converter in paragraph-index mode writes the file that the
// view reads: each paragraph comes back as the converter converted it.
TEST(ParagraphFile, ReadsWhatTheConverterWrote) {
  TempFolder folder;
  const std::vector<std::string> paragraphs = {"first paragraph", "\\G2Latin text", "", "a\\\\b last"};
  std::string source;
  // The byte 0xB1 goes between paragraphs and not after the last one, so four paragraphs have
  // three separators.
  for (size_t k = 0; k < paragraphs.size(); ++k) source += paragraphs[k] + (k + 1 < paragraphs.size() ? "\xb1" : "");
  ASSERT_TRUE(folder.Store("in.txt", source));
  FILE* in = std::fopen(folder.Join("in.txt").c_str(), "rb");
  FILE* out = std::fopen(folder.Join("text.par").c_str(), "w+b");
  ASSERT_TRUE(in && out);
  int alt = 0, latin = 0, index = 1;
  ASSERT_TRUE(ConvertDocFile52(in, out, &alt, &latin, &index, nullptr));
  // Closing flushes the buffered output, which has to be on disk before the view opens the file by
  // name.
  std::fclose(in);
  std::fclose(out);

  DiagCapture diag;
  CCViewParag file(folder.Join("text.par").c_str());
  ASSERT_EQ(file.GetCount(), (int)paragraphs.size());
  for (int k = 0; k < file.GetCount(); ++k) {
    char expected[256];
    // The state starts at zero for each paragraph, so the file matches only if the converter
    // carries nothing over from one paragraph to the next, such as an effect of the \G2 in the
    // second.
    int alt2 = 0, latin2 = 0;
    ASSERT_NE(ConvertDocString52(paragraphs[k].c_str(), expected, sizeof expected, &alt2, &latin2), nullptr);
    EXPECT_STREQ(file.GetParagraph(k), expected) << k;
  }
  // Out of order and again: each request reads its own entry.
  EXPECT_STREQ(file.GetParagraph(2), "");
  EXPECT_EQ(file.GetTextLength(2), 1);
  EXPECT_EQ(diag.Failures(), 0);
}

// Low byte first. The braces matter: they build a string of exactly these two characters, zero
// bytes included, where parentheses would mean a count and a fill character.
std::string Le16(int v) { return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF)}; }
std::string Le32(long v) { return Le16((int)(v & 0xFFFF)) + Le16((int)((v >> 16) & 0xFFFF)); }
// A directory entry takes 6 bytes, and its offset counts from the start of the file. After the
// 4-byte header, the text therefore begins at 10 with one entry and at 16 with two.
std::string Entry(long offset, int length) { return Le32(offset) + Le16(length); }

struct DamagedFile {
  const char* name;
  std::string bytes;
  int count;              // what the source reports
  int paragraph;          // the one asked for (-1: none)
  const char* text;       // what it reads
  bool reported;
};

TEST(ParagraphFile, DamagedHeadersGiveDefinedResults) {
  const std::string hello = "hello";
  // A count of 5 drops to 1 because the 11 bytes after the header hold one whole entry. A length
  // above the greatest is cut, 5 to 3 giving "hel", and a text running past the end gives what is
  // there. The value 65535 yields an empty text, both as a length and as the greatest length.
  // Entries may overlap: 3 bytes from 17 read "ell" inside "hello", without an error.
  const std::vector<DamagedFile> cases = {
      {"count 0", Le16(0) + Le16(0), 0, -1, "", false},
      {"count larger than the file", Le16(5) + Le16(5) + Entry(10, 5) + hello, 1, 0, "hello", true},
      {"offset past the end", Le16(1) + Le16(5) + Entry(1000, 5) + hello, 1, 0, "", true},
      {"negative offset", Le16(1) + Le16(5) + Entry(-4, 5) + hello, 1, 0, "", true},
      {"length 0", Le16(1) + Le16(5) + Entry(10, 0) + hello, 1, 0, "", false},
      {"length 65535", Le16(1) + Le16(5) + Entry(10, 65535) + hello, 1, 0, "", true},
      {"length above the greatest", Le16(1) + Le16(3) + Entry(10, 5) + hello, 1, 0, "hel", true},
      {"text runs past the end", Le16(1) + Le16(200) + Entry(10, 200) + hello, 1, 0, "hello", true},
      {"greatest length negative", Le16(1) + Le16(65535) + Entry(10, 5) + hello, 1, 0, "", true},
      {"shared text", Le16(2) + Le16(5) + Entry(16, 5) + Entry(17, 3) + hello, 2, 1, "ell", false},
      {"no whole header", Le16(1), 0, -1, "", true},
      {"empty file", "", 0, -1, "", true},
      {"paragraph beyond the count", Le16(1) + Le16(5) + Entry(10, 5) + hello, 1, 1, "", true},
  };
  TempFolder folder;
  for (const DamagedFile& c : cases) {
    ASSERT_TRUE(folder.Store("bad.par", c.bytes));
    // A fresh capture for each case, set up before the file is opened, so that errors from opening
    // count and those of earlier cases do not.
    DiagCapture diag;
    CCViewParag file;
    file.Open(folder.Join("bad.par").c_str());
    EXPECT_EQ(file.GetCount(), c.count) << c.name;
    if (c.paragraph >= 0) {
      EXPECT_STREQ(file.GetParagraph(c.paragraph), c.text) << c.name;
    }
    // This checks both directions: the cases marked false, such as a count or length of 0, are
    // valid files and must stay silent.
    EXPECT_EQ(diag.Errors() > 0, c.reported) << c.name;
  }
}

TEST(ParagraphFile, MissingFileIsAnEmptySourceNotAnException) {
  TempFolder folder;
  DiagCapture diag;
  // A constructor cannot return a failure, so a missing file shows only as a count of 0 and a
  // reported error; Open returns false as well.
  CCViewParag file(folder.Join("absent.par").c_str());
  EXPECT_EQ(file.GetCount(), 0);
  EXPECT_GT(diag.Errors(), 0);
  EXPECT_STREQ(file.GetParagraph(0), "");
  EXPECT_FALSE(file.Open(folder.Join("absent.par").c_str()));
  // A good file opened afterwards is read as usual.
  ASSERT_TRUE(folder.Store("good.par", Le16(1) + Le16(2) + Entry(10, 2) + "ok"));
  // The same object is used again after two failed attempts, so a failure must leave nothing
  // behind that hinders a later Open.
  EXPECT_TRUE(file.Open(folder.Join("good.par").c_str()));
  EXPECT_STREQ(file.GetParagraph(0), "ok");
  EXPECT_TRUE(file.Add("ignored"));
  EXPECT_EQ(file.GetCount(), 1);
}

}  // namespace
