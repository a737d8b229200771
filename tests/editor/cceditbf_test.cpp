#include "lib/editor/cceditbf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "lib/conversion/ccconvrt.h"
#include "lib/editor/ccedordr.h"
#include "lib/editor/ccedtext.h"
#include "lib/editor/cctmpfil.h"
#include "lib/foundation/ccutils.h"
#include "tests/editor/edtestutl.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

const int kBlock = CCEditBuffer::BLOCK_SIZE;

class EditBufferTest : public TempFilesTestBase {
 protected:
  // The buffer's text made exactly length bytes long (caret at its end).
  static void FillTo(CCEditBuffer& buffer, int length) {
    const int missing = length - (buffer.GetTextLength() - 1);
    if (missing > 0) {
      ASSERT_EQ(1, buffer.InsertText(std::string((size_t)missing, 'x').c_str(), 0));
    }
    ASSERT_EQ(length + 1, buffer.GetTextLength());
  }
};

TEST_F(EditBufferTest, FreshBufferIsAnEmptyUntitledDocument) {
  CCEditBuffer buffer(nullptr, 1);
  EXPECT_EQ(CCEditBuffer::FORMAT_LIBRARY, buffer.GetFormat());
  EXPECT_EQ(-1, buffer.GetSelStart());
  EXPECT_EQ(-1, buffer.GetSelEnd());
  EXPECT_EQ(1, buffer.GetTextLength());
  EXPECT_EQ(100, buffer.GetCapacity());
  EXPECT_EQ(1, buffer.IsSaved());
  EXPECT_STREQ("", buffer.GetText());
  char name[32];
  buffer.GetFullName(name);
  EXPECT_STREQ("Untitled", name);
}

TEST(EditBufferFormatTest, FormatIdsGiveTheirConversionTypes) {
  struct Case {
    int format, load, save;
  };
  const Case cases[] = {
      {4097, 56, 56}, {4098, 32, 45}, {4099, 82, 53}, {4100, 1, 38},  {4101, 70, 51},
      {4102, 25, 43}, {4103, 19, 42}, {4104, 8, 40},  {4105, 90, 55}, {4106, 56, 56},
      {4107, 56, 56}, {4108, 28, 44}, {4109, 83, 54}, {0, 56, 56},    {-1, 56, 56},
      {4098 + 65536, 32, 45},  // the id is a 16-bit value
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.load, CCEditBuffer::FormatToConvType(c.format, 1)) << c.format;
    EXPECT_EQ(c.save, CCEditBuffer::FormatToConvType(c.format, 0)) << c.format;
  }
}

TEST_F(EditBufferTest, InsertTextGoesInAtTheCaret) {
  CCEditBuffer buffer(nullptr, 1);
  ASSERT_EQ(1, buffer.InsertText("held", 0));
  buffer.SetCaretOffset(2);
  ASSERT_EQ(1, buffer.InsertText("XY", 0));
  EXPECT_EQ("heXYld", TextOf(buffer));
  EXPECT_EQ(4, buffer.GetCaretOffset());
  EXPECT_EQ(7, buffer.GetTextLength());
  EXPECT_EQ(0, buffer.IsSaved());
  EXPECT_EQ(-1, buffer.GetSelStart());
  // A caret beyond the text is kept at its end.
  buffer.SetCaretOffset(1000);
  ASSERT_EQ(1, buffer.InsertText("!", 0));
  EXPECT_EQ("heXYld!", TextOf(buffer));
  // Reversed lines are inserted in their stored order.
  ASSERT_EQ(1, buffer.InsertText("ab\r\ncd", 1));
  EXPECT_EQ("heXYld!ba\r\ndc", TextOf(buffer));
}

TEST_F(EditBufferTest, EmptyOrNullInsertionChangesNothing) {
  CCEditBuffer buffer(nullptr, 1);
  EXPECT_EQ(0, buffer.InsertText("", 0));
  EXPECT_EQ(0, buffer.InsertText(nullptr, 1));
  EXPECT_EQ(1, buffer.IsSaved());
  EXPECT_EQ(1, buffer.GetTextLength());
}

// Growth and shrink in whole blocks: the block is allocated at exactly the
// capacity, so the sanitizers catch a byte written past it.
TEST_F(EditBufferTest, BlockGrowsAtTheBoundaries) {
  struct Case {
    int textBefore, inserted, capacityAfter;
  };
  const Case cases[] = {
      {0, 99, 100},            // the first block holds 99 bytes and the NUL
      {99, 1, kBlock},         // one more moves the text into a whole block
      {0, kBlock - 1, kBlock},  // 16383 bytes fit one block
      {kBlock - 1, 1, 2 * kBlock},
      {kBlock, 3 * kBlock, 5 * kBlock},  // one insertion over several blocks
  };
  for (const Case& c : cases) {
    CCEditBuffer buffer(nullptr, 1);
    FillTo(buffer, c.textBefore);
    std::string inserted((size_t)c.inserted, 'y');
    ASSERT_EQ(1, buffer.InsertText(inserted.c_str(), 0)) << c.textBefore << "+" << c.inserted;
    EXPECT_EQ(c.capacityAfter, buffer.GetCapacity()) << c.textBefore << "+" << c.inserted;
    EXPECT_EQ(c.textBefore + c.inserted + 1, buffer.GetTextLength());
    EXPECT_EQ(std::string((size_t)c.textBefore, 'x') + inserted, TextOf(buffer));
    EXPECT_EQ('\0', buffer.GetText()[buffer.GetTextLength() - 1]);
  }
}

TEST_F(EditBufferTest, BlockShrinksWhenTheTextIsABlockShorter) {
  CCEditBuffer buffer(nullptr, 1);
  FillTo(buffer, 40000);
  EXPECT_EQ(3 * kBlock, buffer.GetCapacity());
  buffer.Reset();
  EXPECT_EQ(3 * kBlock, buffer.GetCapacity()) << "Reset keeps the block";
  ASSERT_EQ(1, buffer.InsertText("short", 0));
  EXPECT_EQ(kBlock, buffer.GetCapacity());
  EXPECT_EQ("short", TextOf(buffer));
}

TEST_F(EditBufferTest, GrowthRemovesItsScratchCopyOnceReadBack) {
  const std::string scratch = m_folder.Join("scratch");
  CCEditBuffer buffer(nullptr, 1);
  FillTo(buffer, 100);
  EXPECT_EQ(16384, buffer.GetCapacity()) << "the text moved";
  EXPECT_EQ(0, m_manager->GetNameCount()) << "the manager forgot the removed copy";
  EXPECT_TRUE(FileNamesIn(scratch).empty()) << "scratch folder not empty";
}

TEST_F(EditBufferTest, GrowthWithoutAManagerIsRefusedAndKeepsTheText) {
  CCEditBuffer buffer(nullptr, 1);
  FillTo(buffer, 90);
  g_pTempFiles = nullptr;
  DiagCapture diag;
  EXPECT_EQ(1, buffer.InsertText("123456789", 0)) << "room left in the block needs no manager";
  const std::string before = TextOf(buffer);
  EXPECT_EQ(0, buffer.InsertText("Z", 0));
  EXPECT_EQ(before, TextOf(buffer));
  EXPECT_EQ(100, buffer.GetCapacity());
  EXPECT_EQ(100, buffer.GetTextLength());
  EXPECT_TRUE(diag.Contains("No temporary-file manager"));
}

TEST_F(EditBufferTest, GrowthWithAnUnusableScratchFolderIsRefusedAndKeepsTheText) {
  CCTempFiles broken(m_folder.Join("missing").c_str(), "edb");
  g_pTempFiles = &broken;
  CCEditBuffer buffer(nullptr, 1);
  FillTo(buffer, 99);
  DiagCapture diag;
  EXPECT_EQ(0, buffer.InsertText("Z", 0));
  EXPECT_EQ(std::string(99, 'x'), TextOf(buffer));
  EXPECT_EQ(100, buffer.GetCapacity());
  EXPECT_GE(diag.Errors(), 1);
  g_pTempFiles = m_manager.get();
}

TEST_F(EditBufferTest, GetFileNameGivesThePartAfterTheLastBackslash) {
  CCEditBuffer buffer(nullptr, 1);
  char name[CCEditBuffer::FILE_NAME_SIZE];
  // A name without a backslash comes whole.
  buffer.GetFileName(name, 0);
  EXPECT_STREQ("Untitled", name);
  ASSERT_TRUE(m_folder.MakeFolder("sub"));
  const std::string full = m_folder.Path() + "\\sub\\note.txt";
  ASSERT_EQ(1, buffer.SaveAs(full.c_str(), 4097, 0));
  buffer.GetFileName(name, 0);
  EXPECT_STREQ("note.txt", name);
  buffer.GetFileName(name, 1);
  EXPECT_EQ(full, name);
  // A short buffer receives as much as fits.
  char small[5];
  buffer.GetFileName(small, 0);
  EXPECT_STREQ("note", small);
}

TEST_F(EditBufferTest, SavedDocumentLoadsBackWithBlockCapacity) {
  struct Case {
    int length, capacity;
  };
  const Case cases[] = {{0, kBlock}, {10, kBlock}, {kBlock - 1, kBlock}, {kBlock, 2 * kBlock}};
  for (const Case& c : cases) {
    const std::string path = Path("doc.txt");
    CCEditBuffer buffer(nullptr, 1);
    ASSERT_EQ(1, buffer.SaveAs(path.c_str(), 4097, 0));
    std::string content;
    for (int i = 0; i < c.length; ++i) content += (char)('a' + i % 26);
    ASSERT_TRUE(m_folder.Store("doc.txt", content));
    ASSERT_EQ(1, buffer.InsertText("old", 0));
    buffer.SetCaretOffset(2);
    ASSERT_EQ(1, buffer.LoadFile()) << c.length;
    EXPECT_EQ(content, TextOf(buffer));
    EXPECT_EQ(c.length + 1, buffer.GetTextLength());
    EXPECT_EQ(c.capacity, buffer.GetCapacity()) << c.length;
    EXPECT_EQ(0, buffer.GetCaretOffset());
    EXPECT_EQ(1, buffer.IsSaved());
  }
}

TEST_F(EditBufferTest, FailedLoadLeavesTheTextAsItWas) {
  CCEditBuffer buffer(nullptr, 1);
  const std::string path = Path("doc.txt");
  ASSERT_EQ(1, buffer.SaveAs(path.c_str(), 4097, 0));
  ASSERT_EQ(1, buffer.InsertText("kept", 0));
  {
    // No manager: refused whatever the format.
    g_pTempFiles = nullptr;
    DiagCapture diag;
    EXPECT_EQ(0, buffer.LoadFile());
    EXPECT_TRUE(diag.Contains("No temporary-file manager"));
    g_pTempFiles = m_manager.get();
  }
  {
    // The document has gone.
    ASSERT_EQ(0, std::remove(NativePath(path).c_str()));
    DiagCapture diag;
    EXPECT_EQ(0, buffer.LoadFile());
    EXPECT_TRUE(diag.Contains("cannot be opened"));
  }
  EXPECT_EQ("kept", TextOf(buffer));
  EXPECT_EQ(0, buffer.IsSaved());
}

TEST(EditBufferLinesTest, ReverseLinesKeepsTheLineEnds) {
  struct Case {
    const char* text;
    const char* expected;
    int result;
  };
  const Case cases[] = {
      {"abc", "cba", 1},
      {"ab\r\ncd", "ba\r\ndc", 1},
      {"abc\r\n", "cba\r\n", 1},
      {"\r\n\r\nx", "\r\n\r\nx", 1},
      {"a\nb", "b\na", 1},  // a lone LF is no line end
      {"", "", 0},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(c.result, CCEditBuffer::ReverseLines(&text[0])) << c.text;
    EXPECT_EQ(c.expected, std::string(text.c_str())) << c.text;
  }
}

TEST_F(EditBufferTest, LatinRunsReverseWithTheirPunctuationAndBackAgain) {
  struct Case {
    const char* text;
    const char* display;
  };
  const Case cases[] = {
      {"abc", "cba"},
      {"\xC8 abc, \xC9", "\xC8 cba, \xC9"},  // blanks and signs between it and a Persian word stay there
      {"\xC8 (abc) \xC9", "\xC8 )cba( \xC9"},  // brackets round it turn with it
      {"12 ab\r\ncd", "ba 21\r\ndc"},         // a line end ends a run
      {"\xC8 12 \xC9", "\xC8 12 \xC9"},       // digits without a letter are no run
      {"\xC8\xC9", "\xC8\xC9"},
      {"a\tb", "a\tb"},  // a byte of no class ends the run
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ASSERT_EQ(1, CCEditBuffer::ReverseLatinRuns(&text[0])) << c.text;
    EXPECT_EQ(c.display, std::string(text.c_str())) << c.text;
    ASSERT_EQ(1, CCEditBuffer::ReverseLatinRuns(&text[0]));
    EXPECT_EQ(c.text, std::string(text.c_str())) << "the reversal is its own inverse";
  }
  EXPECT_TRUE(FileNamesIn(m_folder.Join("scratch")).empty()) << "each scratch copy goes once read back";
}

// A part of a right-to-left text taken for the clipboard reads as the text
// reads, also where the part cuts a run or begins with a run's digits.
TEST_F(EditBufferTest, APartOfARightToLeftTextComesOutInReadingOrder) {
  // Reading order "\xC8 PATH 12 \xC9\r\nab": the buffer keeps the runs turned.
  const std::string display = "\xC8 21 HTAP \xC9\r\nba";
  struct Case {
    size_t start, end;
    const char* reading;
  };
  const Case cases[] = {
      {0, display.size(), "\xC8 PATH 12 \xC9\r\nab"},  // the whole text, as a saved one
      {5, 7, "TH"},                                   // inside a run
      {1, 4, " 12"},                                  // a run's digits without its letters
      {0, 6, "\xC8 H 12"},                            // from Persian into a run
      {8, 14, "P \xC9\r\nb"},                        // across a line end into the next run
      {3, 3, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.reading, CCEditBuffer::LatinRunsInReadingOrder(display.data(), display.size(), c.start, c.end))
        << c.start << ".." << c.end;
  }
  // In memory the whole text turns as the file's way turns it.
  std::string text = display;
  CCEditBuffer::ReverseLatinRunsInPlace(&text[0], text.size());
  EXPECT_EQ("\xC8 PATH 12 \xC9\r\nab", text);
}

// What Copy of the whole of a right-to-left text puts on the clipboard,
// before the conversion.
std::string CopiedWhole(const std::string& text) {
  std::unique_ptr<CCEditText> editor = EditorTextHolding(0, text);
  editor->SelectAll();
  return editor->CopiedText();
}

// The clipboard's conversions write numbers last digit first and mirror
// brackets; a Latin run pasted right to left still lies as the same letters
// typed lie (reversed whole), and goes out so that the conversion gives it
// back as it reads. Numbers between Persian words keep the conversion's form.
TEST_F(EditBufferTest, PastedAndCopiedLatinRunsKeepTheirNumbersAndBrackets) {
  struct Case {
    const char* converted;  // as the way in wrote it, and as the way out is to take it
    const char* display;    // as the buffer keeps it, as typed
  };
  const Case cases[] = {
      // "Version 2.5 (beta) of 10 MB."
      {"Version 5.2 )beta( of 01 MB.", ".BM 01 fo )ateb( 5.2 noisreV"},
      // "x86 abc123def": a number after a letter is turned, one with letters in it not
      {"x68 abc123def", "fed321cba 68x"},
      // Persian words round a number and a Latin word: only the run turns
      {"\xC8 21 \xC9 PATH 7", "\xC8 21 \xC9 7 HTAP"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CCEditText> pasted = NewEditorText(0);
    pasted->PasteCopied(c.converted);
    EXPECT_EQ(c.display, TextOf(*pasted)) << c.converted;
  }
  // Out again: the way out's conversion gives each text back in reading
  // order, numbers and brackets of the runs as they read; numbers of
  // letter-and-digit words it leaves alone, and so does the copy.
  const char* const readings[] = {
      "Version 2.5 (beta) of 10 MB.",
      "x86 abc123def",
      "\xC8 abc123def 1.5 (v2) \xC9",
  };
  for (const char* reading : readings) {
    std::string display = reading;
    CCEditBuffer::ReverseLatinRunsInPlace(&display[0], display.size());
    EXPECT_EQ(reading, ConvertText(CopiedWhole(display), 38).value_or("(not converted)")) << reading;
  }
  // A number between Persian words lies as the way in wrote it.
  EXPECT_EQ("\xC8 12 \xC9 PATH 7", ConvertText(CopiedWhole("\xC8 21 \xC9 7 HTAP"), 38).value_or("(not converted)"));
}

// A load lays its text out in one walk: the same bytes as turning the
// numbers and brackets of the parts that read left to right over the whole
// text and then turning the runs, in both layouts, on random text of every
// kind of byte the runs and numbers meet (the tilde is a Persian mark among
// ASCII's signs).
TEST_F(EditBufferTest, PastedTextLiesAsTheWholeTextsTurnsLayIt) {
  const std::string alphabet = std::string("\xC8\xC9\x80\xF0\x01\x13~ab XZ09 123 4.5/6,-:()[]<>{}\x1E\x1F\r\n");
  std::mt19937 random(74);
  for (int n = 0; n < 3000; ++n) {
    std::string text(1 + random() % 60, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    for (int leftToRight : {0, 1}) {
      std::string walked = text, whole = text;
      // As a paste lays it out: in reading order, then laid out.
      CCEditBuffer::TurnForClipboard(&walked[0], walked.size(), leftToRight);
      CCEditRunOrder::LayOut(&walked, leftToRight);
      if (leftToRight) {
        CCEditBuffer::TurnNumbersAndBracketsOutsidePersianRuns(&whole[0], whole.size());
        CCEditBuffer::ReversePersianRunsInPlace(&whole[0], whole.size());
      } else {
        CCEditBuffer::TurnNumbersAndBracketsInLatinRuns(&whole[0], whole.size());
        CCEditBuffer::ReverseLatinRunsInPlace(&whole[0], whole.size());
      }
      ASSERT_EQ(Hex(whole), Hex(walked)) << (leftToRight ? "left to right: " : "right to left: ") << Hex(text);
    }
  }
}

TEST_F(EditBufferTest, LatinRunsWithoutAManagerAreRefused) {
  g_pTempFiles = nullptr;
  DiagCapture diag;
  std::string text = "abc";
  EXPECT_EQ(0, CCEditBuffer::ReverseLatinRuns(&text[0]));
  EXPECT_EQ("abc", text);
  EXPECT_TRUE(diag.Contains("No temporary-file manager"));
}

TEST_F(EditBufferTest, RightToLeftTextSavesInReadingOrderAndLoadsBack) {
  CCEditBuffer buffer(nullptr, 0);
  // " abc" typed after Persian letters: the blank stays between the
  // Persian letters and the Latin run.
  ASSERT_EQ(1, buffer.InsertText("\xC8\xC9 cba\xCA", 0));
  const std::string path = Path("rtl.txt");
  ASSERT_EQ(1, buffer.SaveAs(path.c_str(), 4097, 0));
  EXPECT_EQ("\xC8\xC9 abc\xCA", m_folder.Load("rtl.txt"));
  EXPECT_EQ("\xC8\xC9 cba\xCA", TextOf(buffer)) << "saving leaves the buffer in display form";
  ASSERT_EQ(1, buffer.LoadFile());
  EXPECT_EQ("\xC8\xC9 cba\xCA", TextOf(buffer));
}

TEST_F(EditBufferTest, RightToLeftSaveWithoutAManagerLeavesTheTargetAlone) {
  CCEditBuffer buffer(nullptr, 0);
  ASSERT_EQ(1, buffer.InsertText("cba", 0));
  ASSERT_TRUE(m_folder.Store("rtl.txt", "earlier"));
  g_pTempFiles = nullptr;
  DiagCapture diag;
  EXPECT_EQ(0, buffer.SaveAs(Path("rtl.txt").c_str(), 4097, 0));
  EXPECT_EQ("earlier", m_folder.Load("rtl.txt"));
  EXPECT_EQ(0, buffer.IsSaved());
  char name[32];
  buffer.GetFullName(name);
  EXPECT_STREQ("Untitled", name);
  EXPECT_GE(diag.Errors(), 1);
}

TEST_F(EditBufferTest, FailedSaveChangesNothing) {
  CCEditBuffer buffer(nullptr, 1);
  ASSERT_EQ(1, buffer.InsertText("text", 0));
  DiagCapture diag;
  EXPECT_EQ(0, buffer.SaveAs(m_folder.Join("missing\\doc.txt").c_str(), 4100, 1));
  EXPECT_EQ(0, buffer.SaveAs(std::string(600, 'n').c_str(), 4097, 0));
  EXPECT_EQ(0, buffer.SaveAs(nullptr, 4097, 0));
  EXPECT_EQ(0, buffer.IsSaved());
  EXPECT_EQ(CCEditBuffer::FORMAT_LIBRARY, buffer.GetFormat());
  EXPECT_EQ(0, buffer.GetReverseLines());
  char name[32];
  buffer.GetFullName(name);
  EXPECT_STREQ("Untitled", name);
  EXPECT_GE(diag.Errors(), 3);
}

TEST_F(EditBufferTest, SaveAfterSaveAsWritesTheNewNameInTheNewFormat) {
  CCEditBuffer buffer(nullptr, 1);
  ASSERT_EQ(1, buffer.InsertText("hello world\r\n", 0));
  const std::string path = Path("arabic.txt");
  ASSERT_EQ(1, buffer.SaveAs(path.c_str(), CCEditBuffer::FORMAT_WINDOWS_ARABIC, 0));
  EXPECT_EQ(CCEditBuffer::FORMAT_WINDOWS_ARABIC, buffer.GetFormat());
  EXPECT_EQ(1, buffer.IsSaved());
  char expected[64];
  ASSERT_GE(g_Convert.Convert("hello world\r\n!", expected, 38), 0);
  ASSERT_TRUE(m_folder.Store("arabic.txt", "stale"));
  ASSERT_EQ(1, buffer.InsertText("!", 0));
  EXPECT_EQ(0, buffer.IsSaved());
  ASSERT_EQ(1, buffer.Save());
  EXPECT_EQ(1, buffer.IsSaved());
  EXPECT_EQ(expected, m_folder.Load("arabic.txt"));
  // Loading converts back with the format's load type.
  char loaded[64];
  ASSERT_GE(g_Convert.Convert(expected, loaded, 1), 0);
  ASSERT_EQ(1, buffer.LoadFile());
  EXPECT_EQ(loaded, TextOf(buffer));
}

TEST_F(EditBufferTest, ReversedLinesDocumentRoundTrips) {
  for (int format : {4097, 4100}) {
    CCEditBuffer buffer(nullptr, 1);
    ASSERT_EQ(1, buffer.InsertText("ab\r\ncd", 0));
    ASSERT_EQ(1, buffer.SaveAs(Path("rev.txt").c_str(), format, 1));
    EXPECT_EQ("ba\r\ndc", m_folder.Load("rev.txt")) << format;
    EXPECT_EQ(1, buffer.GetReverseLines());
    ASSERT_EQ(1, buffer.LoadFile());
    EXPECT_EQ("ab\r\ncd", TextOf(buffer)) << format;
  }
}

TEST_F(EditBufferTest, ResetMakesAnEmptyUntitledDocumentInTheSameBlock) {
  CCEditBuffer buffer(nullptr, 1);
  ASSERT_EQ(1, buffer.InsertText("ab\r\ncd", 0));
  ASSERT_EQ(1, buffer.SaveAs(Path("doc.txt").c_str(), 4100, 1));
  buffer.Reset();
  EXPECT_EQ(1, buffer.GetTextLength());
  EXPECT_STREQ("", buffer.GetText());
  EXPECT_EQ(100, buffer.GetCapacity());
  EXPECT_EQ(0, buffer.IsSaved());
  EXPECT_EQ(0, buffer.GetReverseLines());
  EXPECT_EQ(CCEditBuffer::FORMAT_LIBRARY, buffer.GetFormat());
  EXPECT_EQ(0, buffer.GetCaretOffset());
  char name[32];
  buffer.GetFullName(name);
  EXPECT_STREQ("Untitled", name);
}

TEST(EditBufferClassTest, ByteClasses) {
  struct Case {
    int byte;
    bool zeroWidth, punct, latin, digit, farsi;
  };
  const Case cases[] = {
      {1, true, false, false, false, true},    {8, false, false, false, false, false},
      {23, true, false, false, false, true},   {24, false, true, false, false, false},
      {32, false, false, false, false, false}, {47, false, true, false, false, false},
      {48, false, false, false, true, false},  {65, false, false, true, false, false},
      {91, false, true, false, false, false},  {122, false, false, true, false, false},
      {126, true, true, false, false, true},   {128, false, false, false, false, true},
      {176, false, false, false, false, false}, {226, false, false, false, false, true},
      {255, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    const BYTE b = (BYTE)c.byte;
    EXPECT_EQ(c.zeroWidth, CCEditBuffer::IsZeroWidth(b)) << c.byte;
    EXPECT_EQ(c.punct, CCEditBuffer::IsPunct(b)) << c.byte;
    EXPECT_EQ(c.latin, CCEditBuffer::IsLatin(b)) << c.byte;
    EXPECT_EQ(c.digit, CCEditBuffer::IsDigit(b)) << c.byte;
    EXPECT_EQ(c.farsi, CCEditBuffer::IsFarsiChar(b)) << c.byte;
  }
}

}  // namespace
