// Every editor format against what the editor types: each letter alone and
// at a word's start, middle and end, lam-alef, the non-joiner, digits, Latin
// words, punctuation and line ends, saved and loaded back through the
// editor's own reader and writer. A format either gives the text back byte
// for byte or refuses the save, naming the letter it cannot hold; the old
// file then stays as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lib/editor/ccedfmtc.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedtext.h"
#include "tests/editor/edtestutl.h"
#include "tests/support/diagcapture.h"

namespace {

// The keys of the Persian keyboard that type a letter, a mark or a sign.
const char kPersianKeys[] = "qwertyuiop[]\\asdfghjkl;'zxcvbnm,QWERTYUIASDFGHJKLZCVBNM?<";

struct TypedCase {
  std::string name;
  std::string keys;
};

// Each key alone, then at the start, in the middle and at the end of a word
// of beh (the key f), and the texts around the letters.
std::vector<TypedCase> TypedCases() {
  std::vector<TypedCase> cases;
  for (const char* k = kPersianKeys; *k; ++k) {
    const std::string key(1, *k);
    cases.push_back({"key " + key, key + " " + key + "ff f" + key + "f ff" + key});
  }
  cases.push_back({"lam-alef", "gh fgh ghf"});
  cases.push_back({"non-joiner", "fBf fBfB"});
  cases.push_back({"digits", "ff 0123456789 ff"});
  cases.push_back({"Latin words", "ff `Notes 2.1, (see: x)!~ ff"});
  cases.push_back({"Latin line", "`Hello world.~"});
  cases.push_back({"punctuation", "ff. ff: ff! ff- ff"});
  cases.push_back({"line ends", "ff\nfgh\n\nff"});
  return cases;
}

// What a format cannot hold, found by saving each case and reading it back:
// the keys whose letters it loses somewhere in a word (any case typing one
// may be refused) and the other cases it refuses. Every other case must come
// back byte for byte.
struct FormatLimits {
  int format;
  const char* unheldKeys;
  std::vector<std::string> unheldCases;
};

const FormatLimits kFormats[] = {
    {4097, "", {}},
    // No diacritics, and no yeh with hamza but the joining one.
    {4098, "EINQRSTUVWY", {}},
    // No hamza above or superscript alef; the reader drops the comma's byte.
    {4099, "<NV", {}},
    // Windows Arabic has no hamza above and no superscript alef.
    {4100, "NV", {}},
    // No diacritics; the reader gives no yeh with hamza, alef maksura,
    // alef with hamza (but the final one above), final alef-madda or teh
    // marbuta.
    {4101, "DEFGHIJNQRSTUVWY", {}},
    {4102, "EINQRTUVWY", {}},
    // No diacritics, and final alef-madda shares its byte with final alef.
    {4103, "EHINQRTUVWY", {}},
    {4104, "NV", {}},
    {4105, "", {}},
    {4106, "", {}},
    {4107, "", {}},
    // A diacritic that begins the text (the cells carry one as the
    // attribute of the cell before it); lam-alef comes back as lam and alef.
    {4108, "EINQRTUVWY", {"lam-alef", "line ends"}},
    // No hamza above or superscript alef; a parenthesis inside a Latin run
    // is turned the other way.
    {4109, "NV", {"Latin words"}},
    {4110, "", {}},
};

bool MayBeRefused(const FormatLimits& limits, const TypedCase& c) {
  if (c.keys.find_first_of(limits.unheldKeys) != std::string::npos && *limits.unheldKeys) return true;
  for (const std::string& name : limits.unheldCases)
    if (name == c.name) return true;
  return false;
}

class EditorFormatTest : public TempFilesTestBase {};

TEST_F(EditorFormatTest, EveryFormatGivesTheTypedTextBackOrRefusesTheSave) {
  const std::vector<TypedCase> cases = TypedCases();
  for (const FormatLimits& limits : kFormats) {
    const int saveType = CCEditBuffer::FormatToConvType(limits.format, 0);
    const int loadType = CCEditBuffer::FormatToConvType(limits.format, 1);
    int held = 0;
    for (const TypedCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "format " << limits.format << ", " << c.name);
      // As a document ends: the last word is followed by a line end.
      const std::string text = TypedKeys(0, c.keys + "\n");
      ASSERT_TRUE(m_folder.Store("doc", "the old document"));
      DiagCapture diag;
      int unheld = -2;
      if (!CCEditBuffer::WriteEditorText(text.data(), text.size(), Path("doc").c_str(), saveType, 0, 0, 0,
                                         &unheld)) {
        EXPECT_TRUE(MayBeRefused(limits, c)) << "refused at " << unheld;
        EXPECT_GE(unheld, 0);
        EXPECT_LT(unheld, (int)text.size());
        EXPECT_TRUE(diag.Contains("cannot hold a letter"));
        EXPECT_EQ("the old document", m_folder.Load("doc"));
        continue;
      }
      ++held;
      EXPECT_EQ(-1, unheld);
      std::string back;
      ASSERT_TRUE(CCEditBuffer::ReadEditorText(Path("doc").c_str(), loadType, 0, 0, 0, &back));
      EXPECT_EQ(text, back);
    }
    // A format refuses only what its row lists.
    int mayBeRefused = 0;
    for (const TypedCase& c : cases) mayBeRefused += MayBeRefused(limits, c) ? 1 : 0;
    EXPECT_GE(held, (int)cases.size() - mayBeRefused) << "format " << limits.format;
  }
}

// An open reads a document's bytes whole only for the formats whose reader
// the editor corrects by them: for every other format the corrections give
// the reader's text as it is, whatever the stored bytes.
TEST_F(EditorFormatTest, OnlyTheFormatsThatSaySoAreCorrectedByTheirStoredBytes) {
  int byStoredBytes = 0;
  for (const FormatLimits& limits : kFormats) {
    const int loadType = CCEditBuffer::FormatToConvType(limits.format, 1);
    if (CCEditFormatCorrections::ReadsWithStoredBytes(loadType)) {
      ++byStoredBytes;
      continue;
    }
    for (const TypedCase& c : TypedCases()) {
      SCOPED_TRACE(testing::Message() << "format " << limits.format << ", " << c.name);
      const std::string text = TypedKeys(0, c.keys + "\n");
      std::string stored, read;
      DiagCapture diag;
      if (!CCEditBuffer::EncodeEditorText(text.data(), text.size(), Path("doc").c_str(),
                                          CCEditBuffer::FormatToConvType(limits.format, 0), 0, 0, 0, &stored))
        continue;
      ASSERT_TRUE(CCEditBuffer::ReadStoredBytes(stored, loadType, &read));
      std::string corrected = read, withoutStored = read;
      ASSERT_TRUE(CCEditFormatCorrections::AsTheEditorReads(stored, loadType, &corrected));
      ASSERT_TRUE(CCEditFormatCorrections::AsTheEditorReads("", loadType, &withoutStored));
      EXPECT_EQ(read, corrected);
      EXPECT_EQ(read, withoutStored);
    }
  }
  // 4099, 4102, 4108 and 4109.
  EXPECT_EQ(4, byStoredBytes);
}

// "ba bb" saved in format 4103 comes back as it was: the beh that joins on
// and the final alef each have a byte of their own there.
TEST_F(EditorFormatTest, Format4103KeepsBehAndFinalAlef) {
  const std::string text = TypedKeys(0, "fh ff\n");
  ASSERT_EQ("\x8E\x83 \x8E\x8D\r\n", text);
  ASSERT_TRUE(CCEditBuffer::WriteEditorText(text.data(), text.size(), Path("doc").c_str(), 42, 0, 0, 0));
  std::string back;
  ASSERT_TRUE(CCEditBuffer::ReadEditorText(Path("doc").c_str(), 19, 0, 0, 0, &back));
  EXPECT_EQ(text, back);
}

// The last letter typed takes the form that ends a word, as a reader gives
// a document's last letter, and opens again when the next letter joins it.
TEST_F(EditorFormatTest, TheLastLetterTypedEndsItsWordAndComesBackSo) {
  EXPECT_EQ("\x8D", TypedKeys(0, "f"));
  const std::string text = TypedKeys(0, "ff");
  ASSERT_EQ("\x8E\x8D", text);
  int unheld = -2;
  ASSERT_TRUE(CCEditBuffer::WriteEditorText(text.data(), text.size(), Path("doc").c_str(), 38, 0, 0, 0, &unheld));
  EXPECT_EQ(-1, unheld);
  std::string back;
  ASSERT_TRUE(CCEditBuffer::ReadEditorText(Path("doc").c_str(), 1, 0, 0, 0, &back));
  EXPECT_EQ(text, back);
}

// Windows Arabic documents go through conversions that write numbers last
// digit first and mirror brackets, as text drawn from the right needs them;
// a right-to-left Latin run, which lies turned whole, keeps its own. A file
// as any Windows Arabic program writes it opens as the same words typed, and
// the editor's typed words are saved so, byte for byte.
TEST_F(EditorFormatTest, WindowsArabicDocumentsHoldLatinNumbersAndBracketsAsTheyRead) {
  struct Case {
    const char* keys;  // as typed right to left
    const char* file;  // Windows-1256, in reading order
  };
  // '|' puts the caret at the end of the text, where the next words go.
  const Case cases[] = {
      {"`Version 2.5 (beta)|\n", "Version 2.5 (beta)\r\n"},
      {"ff 12 ff\n", "\xC8\xC8 12 \xC8\xC8\r\n"},
      {"ff |`x86 (v2) 10 MB [a]| ff\n", "\xC8\xC8 x86 (v2) 10 MB [a] \xC8\xC8\r\n"},
      {"`abc123def 1.5 (x)|\n", "abc123def 1.5 (x)\r\n"},
  };
  const int saveType = CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_WINDOWS_ARABIC, 0);
  const int loadType = CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_WINDOWS_ARABIC, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string typed;
    std::string keys = c.keys;
    for (size_t bar; (bar = keys.find('|')) != std::string::npos; keys.erase(0, bar + 1)) typed += TypedKeys(0, keys.substr(0, bar));
    typed += TypedKeys(0, keys);
    ASSERT_TRUE(CCEditBuffer::WriteEditorText(typed.data(), typed.size(), Path("saved").c_str(), saveType, 0, 0, 0));
    EXPECT_EQ(c.file, m_folder.Load("saved"));
    ASSERT_TRUE(m_folder.Store("other", c.file));
    std::string opened;
    ASSERT_TRUE(CCEditBuffer::ReadEditorText(Path("other").c_str(), loadType, 0, 0, 0, &opened));
    EXPECT_EQ(typed, opened);
  }
}

// A document opened as format 4108 that is not one fails, and the editor's
// reader gives nothing in place of the text.
TEST_F(EditorFormatTest, FileWithoutTheMlsSignatureIsNoFormat4108Document) {
  ASSERT_TRUE(m_folder.Store("plain", "just some text\r\n"));
  DiagCapture diag;
  std::string text = "kept";
  EXPECT_FALSE(CCEditBuffer::ReadEditorText(Path("plain").c_str(), 28, 0, 0, 0, &text));
  EXPECT_EQ("kept", text);
  EXPECT_TRUE(diag.Contains("not an MLS document"));
  CCEditBuffer buffer(nullptr, 0);
  ASSERT_EQ(1, buffer.InsertText("abc", 0));
  ASSERT_EQ(1, buffer.SaveAs(Path("plain").c_str(), 4097, 0));
  ASSERT_TRUE(m_folder.Store("plain", "just some text\r\n"));
  ASSERT_TRUE(buffer.SetDocument(Path("plain").c_str(), 4108, 0));
  EXPECT_EQ(0, buffer.LoadFile());
  EXPECT_EQ("abc", TextOf(buffer));
}

}  // namespace

