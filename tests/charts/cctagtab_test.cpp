// The tag table and the tag reader: every row read back with parameters of
// its template, the format's examples, and malformed input.
#include "lib/charts/cctagtab.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/charts/ccptgrdr.h"
#include "tests/charts/tagtext.h"
#include "tests/support/diagcapture.h"

namespace {

using tagtext::ReadAll;

TEST(TagTable, HasItsRowsAndEndsWithTheEndRow) {
  const CCTagDef* rows = CCTagTable::Rows();
  EXPECT_STREQ(rows[0].szName, "CF");
  EXPECT_STREQ(rows[65].szName, "FN");
  EXPECT_EQ(rows[CCTagTable::ROW_COUNT].nKind, TAGKIND_END_OF_TABLE);
  for (int i = 0; i < CCTagTable::ROW_COUNT; ++i) {
    EXPECT_EQ(std::strlen(rows[i].szName), 2u) << i;
    EXPECT_LE(std::strlen(rows[i].pszTemplate), (size_t)CCTagTable::MAX_PARAMS) << rows[i].szName;
    EXPECT_EQ(CCTagTable::Find(rows[i].szName[0], rows[i].szName[1]), &rows[i]) << rows[i].szName;
  }
  EXPECT_EQ(CCTagTable::Find('T', '@'), nullptr);
}

// Each row written in lower case with a parameter of every template
// character reads back as its kind and value, and nothing is left over.
TEST(TagTable, EveryRowReadsBackWithItsParameters) {
  for (const CCTagDef* row = CCTagTable::Rows(); row->nKind != TAGKIND_END_OF_TABLE; ++row) {
    std::string data = "\\";
    for (const char* p = row->szName; *p; ++p) data += (char)std::tolower((unsigned char)*p);
    int expected[5] = {0, 0, 0, 0, 0};
    for (int i = 0; row->pszTemplate[i]; ++i) {
      switch (row->pszTemplate[i]) {
        case '#': data += std::to_string(100 + i) + "@"; expected[i] = 100 + i; break;
        case '*': data += "name.gif\\@@"; break;
        case '$': data += "\xC8"; expected[i] = (signed char)0xC8; break;
      }
    }
    data += "z";
    CCStream stream(reinterpret_cast<const BYTE*>(data.data()), (int)data.size());
    CCParaTagReader reader(&stream);
    ASSERT_EQ(reader.NextToken(), row->nKind) << data;
    if (row->nKind == TAGKIND_TEXT) continue;  // S@ ends the text
    EXPECT_EQ(reader.Token().nValue, row->nValue) << data;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reader.Token().anNumbers[i], expected[i]) << data;
    if (std::strchr(row->pszTemplate, '*')) {
      EXPECT_STREQ(reader.Token().szText, "name.gif");
    }
    EXPECT_EQ(reader.NextToken(), TAGKIND_TEXT);
    EXPECT_EQ(reader.Token().nValue, 'z') << data;
  }
}

struct ReadCase {
  const char* data;
  const char* tokens;
};

// One line a case: the bytes of a tagged text and the steps read from it.
const ReadCase kReadCases[] = {
    {"ab", "a|b"},
    {"\\\\", "\\"},
    {"\\\\\\\\", "\\|\\"},                       // four backslashes are two
    {"\\fa3@x", "FA 3|x"},
    {"\\FA3@x", "FA 3|x"},
    {"\\Fa3@x", "FA 3|x"},
    {"\\fa3x", "FA 3"},                          // the letter ends the number and is consumed
    {"\\fa@x", "?|x"},                           // no digit: malformed, the "@" consumed
    {"\\be@", "BE|@"},                           // BE takes no parameter
    {"\\zqab", "?|a|b"},                         // unknown name: exactly two bytes consumed
    {"\\pv1@22@333@4444@x", "PV 1 22 333 4444|x"},
    {"\\pp1@2@3@4@5@x", "PP 1 2 3 4 5|x"},
    {"\\iga.gif\\@@\\pp1@2@3@4@5@", "IG a.gif|PP 1 2 3 4 5"},  // no string left over
    {"\\xx\\a", "XX 92|a"},                      // no escape inside a raw byte
    {"\\xx\xFF", "XX -1"},                       // raw bytes are signed
    {"\\igpic.gif\\@@ab", "IG pic.gif|a|b"},
    {"\\igpic\\.gif\\@@", "IG pic\\.gif"},       // a lone backslash stays in the string
    {"\\pmmark\\@\\@@", "PM mark\\@"},
    {"\\uc\\cf12@\\oc", "UC|CF 12|OC"},
    {"\\pb \\p}", "PB|\\x20|P}"},
    {"\\AC\\fa13@\\ue % egaP", "AC|FA 13|UE|\\x20|%|\\x20|e|g|a|P"},
    {"\\fa0@\\fs20@\\gs100@", "FA 0|FS 20|GS 100"},
    {"\\pi-5@", "?|5|@"},                        // numbers have no sign
    {"\\t@ab\\T@", "?|a|b|?"},                   // section markers are not tags
    {"\\s}x", "S}|x"},
    {"ab\\S@cd", "a|b"},                         // S@ ends the text like the end of the data
    {"\xE1\x80", "\\xE1|\\x80"},
    // Malformed input: a tag cut at the end, an overlong number, a lone backslash.
    {"\\", "?"},
    {"\\f", "?"},
    {"\\fa", "?"},                               // the number finds the end: no digit
    {"\\fa3", "FA 3"},                           // a number may end at the end of the data
    {"\\pv1@2@", "?"},
    {"\\igpic", "IG pic"},                       // a string ends at the end of the data
    {"\\ig", "IG "},
    {"\\fa12345@x", "?|x"},                      // more than four digits: consumed, malformed
    {"\\fa9999@x", "FA 9999|x"},
    {"\\fs00000000000000000000001@x", "?|x"},
};

TEST(TagReader, ReadsTheFormatsExamples) {
  for (const ReadCase& c : kReadCases) EXPECT_EQ(ReadAll(c.data), c.tokens) << "data: " << c.data;
}

TEST(TagReader, StringsStopAtFiveHundredBytes) {
  const std::string exact(500, 'q');
  CCParaTagReader reader;
  std::string data = "\\ig" + exact + "\\@@x";
  CCStream stream(reinterpret_cast<const BYTE*>(data.data()), (int)data.size());
  reader.SetStream(&stream);
  ASSERT_EQ(reader.NextToken(), TAGKIND_PARAGRAPH);
  EXPECT_EQ(std::string(reader.Token().szText), exact);
  // The terminator is left in the data and reads as an unknown tag.
  EXPECT_EQ(stream.GetPos(), 503);
  EXPECT_EQ(reader.NextToken(), TAGKIND_UNKNOWN);
  EXPECT_EQ(reader.NextToken(), TAGKIND_TEXT);
  EXPECT_EQ(reader.Token().nValue, 'x');

  // An overlong string is cut, and the rest is text.
  EXPECT_EQ(ReadAll("\\ho" + std::string(500, 'a') + "bc\\@@"),
            "HO " + std::string(500, 'a') + "|b|c|?");
}

TEST(TagReader, ScanBlockKindLooksAheadWithoutMoving) {
  const std::string data = "\\pb\\fa1@\\pe\\tbx\\pb";
  CCStream stream(reinterpret_cast<const BYTE*>(data.data()), (int)data.size());
  CCParaTagReader reader(&stream);
  EXPECT_EQ(reader.ScanBlockKind(), CCParaTagReader::BLOCK_BEGIN);
  EXPECT_EQ(stream.GetPos(), 0);
  EXPECT_EQ(stream.GetSavedCount(), 0);

  const std::string poem = "\\pb\\fa1@\\pe";
  CCStream poemStream(reinterpret_cast<const BYTE*>(poem.data()), (int)poem.size());
  reader.SetStream(&poemStream);
  EXPECT_EQ(reader.ScanBlockKind(), CCParaTagReader::BLOCK_POEM_END);
  EXPECT_EQ(poemStream.GetPos(), 0);

  // A full stack of saved positions does not disturb the look-ahead.
  for (int i = 0; i < CCStream::MAX_SAVED; ++i) stream.SavePos();
  stream.Seek(3);
  EXPECT_EQ(reader.ScanBlockKind(), CCParaTagReader::BLOCK_POEM_END);
  EXPECT_EQ(poemStream.GetPos(), 0);
  reader.SetStream(&stream);
  EXPECT_EQ(reader.ScanBlockKind(), CCParaTagReader::BLOCK_BEGIN);
  EXPECT_EQ(stream.GetPos(), 3);
  EXPECT_EQ(reader.ScanBlockKind(), CCParaTagReader::BLOCK_BEGIN);

  const std::string plain = "x\\pb";
  CCStream plainStream(reinterpret_cast<const BYTE*>(plain.data()), (int)plain.size());
  reader.SetStream(&plainStream);
  EXPECT_EQ(reader.ScanBlockKind(), CCParaTagReader::BLOCK_NONE);
}

TEST(TagReader, SkipTagsLeavesTheNextCharacterToRead) {
  struct {
    const char* data;
    int position;  // where the next read starts
    const char* rest;
  } cases[] = {
      {"\\fa1@\\be\\zzab", 11, "a|b"},
      {"\\fa1@\\\\a", 5, "\\|a"},  // an escaped backslash stays whole
      {"\\fa1@", 5, ""},
      {"\\fa1@\\S@x", 8, "x"},     // the end marker is consumed
      {"a", 0, "a"},
  };
  for (const auto& c : cases) {
    std::string data = c.data;
    CCStream stream(reinterpret_cast<const BYTE*>(data.data()), (int)data.size());
    CCParaTagReader reader(&stream);
    reader.SkipTags();
    EXPECT_EQ(stream.GetPos(), c.position) << c.data;
    EXPECT_EQ(tagtext::ReadAll(stream), c.rest) << c.data;
  }
}

TEST(TagReader, WithoutAStreamReadsTheEnd) {
  DiagCapture diag;
  CCParaTagReader reader;
  EXPECT_EQ(reader.NextToken(), TAGKIND_TEXT);
  EXPECT_EQ(reader.GetToken().nValue, 0);
  EXPECT_EQ(reader.ScanBlockKind(), CCParaTagReader::BLOCK_NONE);
  reader.SkipTags();
  EXPECT_EQ(diag.Asserts(), 3);
  std::string data = "ab";
  CCStream stream(reinterpret_cast<const BYTE*>(data.data()), (int)data.size());
  reader.SetStream(&stream);
  reader.Detach();
  EXPECT_EQ(reader.GetStream(), nullptr);
}

// Random bytes drawn mostly from the format's own alphabet: every step
// consumes at least one byte or ends the text, and nothing reads or writes
// out of bounds (the sanitizers watch the native run).
TEST(TagReader, RandomInputAlwaysProgresses) {
  const char alphabet[] = "\\\\\\@@#0123456789fFaAsSpPiIgGxXcC}\x80\xFF ";
  unsigned seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string data;
    int length = (int)(seed % 40);
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      data += alphabet[(seed >> 16) % (sizeof(alphabet) - 1)];
    }
    seed = seed * 1103515245u + 12345u;
    CCStream stream(reinterpret_cast<const BYTE*>(data.data()), (int)data.size());
    CCParaTagReader reader(&stream);
    int steps = 0;
    for (;;) {
      int before = stream.GetPos();
      int kind = reader.NextToken();
      ASSERT_LE(stream.GetPos(), (int)data.size());
      if (kind == TAGKIND_TEXT && reader.Token().nValue == 0) break;
      ASSERT_GT(stream.GetPos(), before) << data;
      ASSERT_LT(++steps, 100);
    }
  }
}

}  // namespace
