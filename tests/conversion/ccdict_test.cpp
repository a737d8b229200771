// The dictionary converter over a small key and record file built here.
#include "lib/conversion/ccdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

// One key and the record stored at the same index. The glyphs stand here in output order, while
// the record holds them in reverse.
struct Entry {
  std::string word;
  std::vector<std::pair<int, int>> glyphs;  // {glyph, font} in output order
  std::vector<std::vector<int>> marks;      // {code, x, y}
};

// Writes the entries as two files of fixed-size rows and keeps both open for reading. The tests
// declare their TempFolder first, so this object is destroyed before it and the files are closed
// by then.
class Dictionary {
 public:
  explicit Dictionary(const TempFolder& folder) {
    // Sorted as strcmp sorts (unsigned bytes); key 0 is only the lower bound.
    entries_ = {
        {"@", {{'x', 0}}, {}},
        {"A", {{'a', 0}, {'b', 0}}, {}},
        {"B", {{'p', 2}, {'q', 2}, {'r', 2}}, {}},
        {"C", {{'c', 1}}, {{1, 10, -1}, {11, 3, 4}}},
        {std::string("\x8c" "D"), {{'d', 0}, {'e', 3}}, {}},
    };
    // Both strings grow by one row per entry in the same order, so row i of the keys belongs to
    // row i of the records. The index that DictFindWord returns depends on this.
    std::string keys, records;
    for (const Entry& e : entries_) {
      std::string key = e.word;
      // Pads the key with NULs to the fixed row size, without which the later rows would not start
      // at multiples of DICT_KEY_SIZE.
      key.resize(DICT_KEY_SIZE, '\0');
      keys += key;
      // The record starts as zeros, so the glyph and mark slots that an entry doesn't use stay 0.
      std::string record(DICT_RECORD_SIZE, '\0');
      size_t at = 8;
      // Glyph pairs go in from byte 8, last one first: "A" is stored as b, 0, a, 0 and converts to
      // "ab". The marks begin at byte 38, so at most 15 pairs fit; a longer entry would be
      // overwritten by its own marks.
      for (auto it = e.glyphs.rbegin(); it != e.glyphs.rend(); ++it) {
        record[at++] = (char)it->first;
        record[at++] = (char)it->second;
      }
      at = 38;
      for (const auto& m : e.marks) {
        // A mark takes five bytes: the code, then x and y as 16-bit values with the low byte
        // first. {1, 10, -1} becomes 01 0A 00 FF FF.
        record[at] = (char)m[0];
        record[at + 1] = (char)(m[1] & 0xFF);
        record[at + 2] = (char)((m[1] >> 8) & 0xFF);
        record[at + 3] = (char)(m[2] & 0xFF);
        record[at + 4] = (char)((m[2] >> 8) & 0xFF);
        at += 5;
      }
      records += record;
    }
    folder.Store("keys", keys);
    folder.Store("records", records);
    // Binary mode keeps the offsets exact where text mode would translate line ends.
    keys_ = std::fopen(folder.Join("keys").c_str(), "rb");
    records_ = std::fopen(folder.Join("records").c_str(), "rb");
  }
  ~Dictionary() {
    if (keys_) std::fclose(keys_);
    if (records_) std::fclose(records_);
  }
  // Converts at scale 1 and checks that the returned count is the output's length. The text ends
  // at its first NUL because it is passed as a C string.
  std::string Convert(const std::string& text, std::string* missing = nullptr) {
    std::string out, lost;
    int n = ConvertTextByDictionary(records_, keys_, 1.0f, text.c_str(), out, lost);
    EXPECT_EQ((int)out.size(), n);
    if (missing) *missing = lost;
    return out;
  }
  FILE* keys_ = nullptr;
  FILE* records_ = nullptr;

 private:
  std::vector<Entry> entries_;
};

// Several codes share a byte, as 1 and 2 do with 207, and the last two rows, 8 and 99, come back
// unchanged.
TEST(DictCodeToByte, MapsMarkCodes) {
  const int table[][2] = {{1, 207}, {2, 207}, {3, 208}, {4, 208}, {5, 205}, {6, 206}, {7, 244},
                          {10, 211}, {11, 201}, {12, 203}, {13, 204}, {8, 8}, {99, 99}};
  for (const auto& row : table) EXPECT_EQ(row[1], DictCodeToByte(row[0])) << row[0];
}

// The five keys have indexes 0 to 4. "@" is present at index 0 and still gives -1, "AB" would fall
// between "A" and "B", and a count of 0 leaves nothing to search.
TEST(DictFindWord, BinarySearchNeverFindsKeyZero) {
  TempFolder folder;
  Dictionary dict(folder);
  ASSERT_NE(nullptr, dict.keys_);
  EXPECT_EQ(1, DictFindWord("A", dict.keys_, 5));
  EXPECT_EQ(3, DictFindWord("C", dict.keys_, 5));
  // The literal is split so that D is not read as a further hex digit. This key is last only in
  // unsigned order; as a signed char its first byte would sort before "@".
  EXPECT_EQ(4, DictFindWord("\x8c" "D", dict.keys_, 5));
  EXPECT_EQ(-1, DictFindWord("@", dict.keys_, 5));
  EXPECT_EQ(-1, DictFindWord("AB", dict.keys_, 5));
  EXPECT_EQ(-1, DictFindWord("A", dict.keys_, 0));
  // Capturing starts after the ordinary lookups, so the one error counted belongs to the oversized
  // key count.
  DiagCapture diag;
  EXPECT_EQ(-1, DictFindWord("A", dict.keys_, 50));  // more keys than the file holds
  EXPECT_EQ(1, diag.Errors());
}

TEST(ConvertTextByDictionary, Examples) {
  TempFolder folder;
  Dictionary dict(folder);
  struct Case {
    std::string text;
    std::string out;
    std::string missing;
  } cases[] = {
      {"\x19", "\\Fa20@,", ""},
      {"\r\n", "\\Fa20@\r\n", ""},
      {"\xb1", "\\Fa20@\r\n", ""},
      {"Q Q", "\\Fa20@??? ???", "Q\r\nQ\r\n"},
      {"B", "\\Fa22@pqr", ""},
      {"A B", "\\Fa20@ab \\Fa22@pqr", ""},
      {"C", "\\Fa21@c\\Fa20@\\LM000affff\xcf\\LM00030004\xc9", ""},
      {"\x8c" "D", "\\Fa20@d\\Fa23@e", ""},
      {"\x8c ", "\\Fa20@??? ", "\x8c\r\n"},  // a delimiter after a joining byte ends the word
      {"@", "\\Fa20@???", "@\r\n"},              // key 0 bounds the search only
      {"!ab", "\\Fa20@!??????", "a\r\nb\r\n"},  // a byte that does not join is a word
      {std::string("\x8c\x8c") + "A", "\\Fa20@???", "\x8c\x8c" "A\r\n"},
  };
  for (const Case& c : cases) {
    std::string missing;
    EXPECT_EQ(c.out, dict.Convert(c.text, &missing)) << c.text;
    EXPECT_EQ(c.missing, missing) << c.text;
  }
}

TEST(ConvertTextByDictionary, MarkOffsetsAreScaled) {
  TempFolder folder;
  Dictionary dict(folder);
  std::string out, missing;
  // Called directly because the helper fixes the scale at 1. The products lose their fraction
  // toward zero: 10 gives 25 (0019), -1 gives -2.5 and so -2 (fffe), 3 gives 7.5 and so 7, and 4
  // gives 10 (000a).
  ConvertTextByDictionary(dict.records_, dict.keys_, 2.5f, "C", out, missing);
  EXPECT_EQ("\\Fa21@c\\Fa20@\\LM0019fffe\xcf\\LM0007000a\xc9", out);
  out.clear();
  ConvertTextByDictionary(dict.records_, dict.keys_, 1e30f, "C", out, missing);  // held at the edge
  EXPECT_NE(std::string::npos, out.find("\\LMffff0000"));
  out.clear();
  ConvertTextByDictionary(nullptr, dict.keys_, 1.0f, "C", out, missing);  // no record file
  EXPECT_EQ("\\Fa20@???", out);
}

TEST(ConvertByDictionary, WritesTheMissingWords) {
  TempFolder folder;
  Dictionary dict(folder);
  CCConvert convert;
  char out[64];
  const std::string records = folder.Join("records"), keys = folder.Join("keys"),
                    missing = folder.Join("missing.txt");
  EXPECT_EQ(12, convert.ConvertByDictionary("A Z", out, sizeof out, records.c_str(), keys.c_str(),
                                            1.0f, missing.c_str()));
  EXPECT_STREQ("\\Fa20@ab ???", out);
  EXPECT_EQ("Z\r\n", folder.Load("missing.txt"));
  EXPECT_EQ(0, convert.ConvertByDictionary("", out, sizeof out, records.c_str(), keys.c_str(), 1.0f,
                                           missing.c_str()));
  DiagCapture diag;
  // Eight bytes can't hold the 12 of output and the NUL. The call must give -1 and leave an empty
  // string, not a cut one.
  char small[8];
  EXPECT_EQ(-1, convert.ConvertByDictionary("A Z", small, sizeof small, records.c_str(),
                                            keys.c_str(), 1.0f, missing.c_str()));
  EXPECT_STREQ("", small);
  EXPECT_EQ(-1, convert.ConvertByDictionary("A", out, sizeof out, folder.Join("none").c_str(),
                                            keys.c_str(), 1.0f, missing.c_str()));
  EXPECT_EQ(2, diag.Errors());
}

TEST(ConvertFileByDictionary, ChunksEndBetweenWords) {
  TempFolder folder;
  Dictionary dict(folder);
  // Joining words cross the 1000-byte boundaries; the file must convert as
  // the whole text does.
  std::string text;
  while (text.size() < 2600) text += "\x8c" "D A \x8c\x8c\x8c" "D\r\n";
  std::string expectedMissing;
  // The conversion in one piece is the reference for the file. Each 11-byte line of the text holds
  // two known words and one missing word, so both outputs are exercised throughout.
  const std::string expected = dict.Convert(text, &expectedMissing);
  ASSERT_TRUE(folder.Store("in", text));
  FILE* in = std::fopen(folder.Join("in").c_str(), "rb");
  FILE* out = std::fopen(folder.Join("out").c_str(), "wb");
  ASSERT_TRUE(in && out);
  EXPECT_TRUE(ConvertFileByDictionary(in, out, folder.Join("records").c_str(),
                                      folder.Join("keys").c_str(), 1.0f, nullptr,
                                      folder.Join("NotFound.txt").c_str()));
  // Closing flushes the output, which must happen before it is loaded below.
  std::fclose(in);
  std::fclose(out);
  // Each chunk starts with no font chosen, so a chunk's first word may
  // repeat its tag: the tags are left out of the comparison.
  auto withoutTags = [](std::string text) {
    // A tag is six bytes: these four, the font digit and "@".
    for (size_t at; (at = text.find("\\Fa2")) != std::string::npos;) text.erase(at, 6);
    return text;
  };
  const std::string got = withoutTags(folder.Load("out"));
  EXPECT_TRUE(withoutTags(expected) == got) << got.size() << " bytes, expected "
                                            << withoutTags(expected).size();
  // The comparison above ignores tags, so this checks separately that font changes still reach the
  // file.
  EXPECT_NE(std::string::npos, folder.Load("out").find("\\Fa23@"));
  EXPECT_TRUE(expectedMissing == folder.Load("NotFound.txt"));
}

TEST(ConvertFileByDictionary, MissingDictionaryIsReported) {
  TempFolder folder;
  ASSERT_TRUE(folder.Store("in", "A"));
  FILE* in = std::fopen(folder.Join("in").c_str(), "rb");
  FILE* out = std::fopen(folder.Join("out").c_str(), "wb");
  ASSERT_TRUE(in && out);
  DiagCapture diag;
  EXPECT_FALSE(ConvertFileByDictionary(in, out, folder.Join("none").c_str(),
                                       folder.Join("none").c_str(), 1.0f, nullptr,
                                       folder.Join("NotFound.txt").c_str()));
  // A null input is refused like a missing dictionary, and each of the two calls reports one
  // error.
  EXPECT_FALSE(ConvertFileByDictionary(nullptr, out, "a", "b", 1.0f, nullptr, "c"));
  EXPECT_EQ(2, diag.Errors());
  std::fclose(in);
  std::fclose(out);
}

}  // namespace
