// The editor's one reader and writer of documents, shared by the buffer,
// the editing surface and the frame's item: Latin runs turned for display
// and back, paragraph marks, and a buffer whose block is lent to an editor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/editor/cceditbf.h"
#include "tests/editor/edtestutl.h"
#include "tests/support/diagcapture.h"

namespace {

class EditorDocumentTest : public TempFilesTestBase {
 protected:
  std::string Reversed(std::string text) {
    EXPECT_EQ(1, CCEditBuffer::ReverseLatinRuns(&text[0]));
    return text;
  }
};

// What a right-to-left line holds on disk and how it shows: each run of
// Latin letters with the punctuation, digits and blanks in it turned round,
// the blanks and signs between it and a Persian word left where they are; any other byte (Persian, tab, line end) ends a run or a pending
// start. Turning the display form again gives the disk form back.
TEST_F(EditorDocumentTest, LatinRunsTurnForDisplayAndBack) {
  struct Case {
    const char* disk;
    const char* display;
  };
  const Case kCases[] = {
      {"abc", "cba"},
      {"12\tab", "12\tba"},
      {"ab\t12", "ba\t12"},
      {"\xA4\xF0 x1 y, \xF2", "\xA4\xF0 y 1x, \xF2"},
      {"\xA4\xF0: x1 y!\xF2", "\xA4\xF0: y 1x!\xF2"},
      {"12 ab\r\ncd 3", "ba 21\r\n3 dc"},
      {"\xF3 ... ", "\xF3 ... "},
      {"", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.disk);
    EXPECT_EQ(c.display, Reversed(c.disk));
    EXPECT_EQ(c.disk, Reversed(c.display));
  }
}

TEST_F(EditorDocumentTest, ParagraphMarksGetTheirLineEndsInTheEditorAndLoseThemOnDisk) {
  struct Case {
    const char* disk;
    const char* editor;
  };
  // A mark already followed by CR LF gets a second one: the disk form has
  // no line ends of its own behind a mark.
  const Case kCases[] = {
      {"x\xB1y", "x\xB1\r\ny"},
      {"\xB1\xB1", "\xB1\r\n\xB1\r\n"},
      {"x\xB1\r\ny", "x\xB1\r\n\r\ny"},
      {"plain", "plain"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.disk);
    ASSERT_TRUE(m_folder.Store("doc", c.disk));
    std::string text;
    ASSERT_TRUE(CCEditBuffer::ReadEditorText(Path("doc").c_str(), CCEditBuffer::CONV_NONE, 0, 1, 1, &text));
    EXPECT_EQ(c.editor, text);
    ASSERT_TRUE(CCEditBuffer::WriteEditorText(text.data(), text.size(), Path("back").c_str(),
                                              CCEditBuffer::CONV_NONE, 0, 1, 1));
    EXPECT_EQ(c.disk, m_folder.Load("back"));
  }
}

// A reversed-lines document of the library's code comes back byte for byte,
// whatever its line ends: an LF CR inside a line must not turn into a CR LF.
TEST_F(EditorDocumentTest, ReversedLinesSaveBackAsTheyWereWhateverTheLineEnds) {
  const char* const kDocuments[] = {"\n\r\xFF", "a\r\r\nb", "\n\n\rxy\r", "ab\r\ncd", "\xB1\n\r\xB1"};
  for (const char* document : kDocuments) {
    for (int paragraphMarks : {0, 1}) {
      SCOPED_TRACE(testing::Message() << document << " marks " << paragraphMarks);
      ASSERT_TRUE(m_folder.Store("doc", document));
      std::string text;
      ASSERT_TRUE(CCEditBuffer::ReadEditorText(Path("doc").c_str(), CCEditBuffer::CONV_NONE, 1, paragraphMarks, 0,
                                               &text));
      ASSERT_TRUE(CCEditBuffer::WriteEditorText(text.data(), text.size(), Path("back").c_str(),
                                                CCEditBuffer::CONV_NONE, 1, paragraphMarks, 0));
      EXPECT_EQ(document, m_folder.Load("back"));
    }
  }
}

// Every format, with and without reversed lines, on right-to-left text with
// Latin runs, a number and a word around a tab and several lines: what the
// writer makes, the reader gives back as it was typed, and the writer's file
// is the buffer's. A format that cannot hold the text refuses it in both.
TEST_F(EditorDocumentTest, RightToLeftTextRoundTripsInEveryFormat) {
  const std::string text = "\xA4\xF0\xF2 cba 321\r\nba\t21 \xF3\xE2\xF1\xF2\r\n\xEC\x92\x83\x8D";
  int held = 0;
  for (int format = 4097; format <= 4110; ++format) {
    for (int reverseLines : {0, 1}) {
      SCOPED_TRACE(testing::Message() << format << " reversed " << reverseLines);
      DiagCapture diag;
      int unheld = -2;
      const bool saved = CCEditBuffer::WriteEditorText(text.data(), text.size(), Path("doc").c_str(),
                                                       CCEditBuffer::FormatToConvType(format, 0), reverseLines, 0, 0,
                                                       &unheld);
      CCEditBuffer buffer(nullptr, 0);
      ASSERT_EQ(1, buffer.InsertText(text.c_str(), 0));
      ASSERT_EQ(saved ? 1 : 0, buffer.WriteFile(Path("bydoc").c_str(), format, reverseLines));
      if (!saved) {
        EXPECT_GE(unheld, 0);
        EXPECT_LT(unheld, (int)text.size());
        EXPECT_EQ(unheld, buffer.GetUnheldOffset());
        continue;
      }
      ++held;
      EXPECT_EQ(-1, unheld);
      EXPECT_EQ(m_folder.Load("bydoc"), m_folder.Load("doc"));
      std::string back;
      ASSERT_TRUE(CCEditBuffer::ReadEditorText(Path("doc").c_str(), CCEditBuffer::FormatToConvType(format, 1),
                                               reverseLines, 0, 0, &back));
      EXPECT_EQ(text, back);
      ASSERT_EQ(1, buffer.SaveAs(Path("doc").c_str(), format, reverseLines));
      ASSERT_EQ(1, buffer.LoadFile());
      EXPECT_EQ(text, TextOf(buffer));
    }
  }
  // All but 4099 and 4109, whose readers write a tab as three spaces.
  EXPECT_EQ(2 * 12, held);
}

TEST_F(EditorDocumentTest, LentBufferRefusesTextOperationsUntilItsBlockComesBack) {
  CCEditBuffer buffer(nullptr, 1);
  ASSERT_EQ(1, buffer.InsertText("abc", 0));
  ASSERT_EQ(1, buffer.SaveAs(Path("doc").c_str(), 4097, 0));
  int capacity = 0, length = 0;
  char* block = buffer.LendBlock(&capacity, &length);
  ASSERT_NE(nullptr, block);
  EXPECT_EQ(4, length);
  {
    DiagCapture diag;
    EXPECT_EQ(nullptr, buffer.LendBlock(&capacity, &length));
    EXPECT_EQ(0, buffer.InsertText("x", 0));
    EXPECT_EQ(0, buffer.Save());
    EXPECT_EQ(0, buffer.SaveAs(Path("other").c_str(), 4097, 0));
    EXPECT_EQ(0, buffer.LoadFile());
    buffer.Reset();
    EXPECT_GE(diag.Errors(), 6);
  }
  EXPECT_EQ("abc", m_folder.Load("doc"));
  EXPECT_FALSE(FileExists(Path("other")));

  // The editor grew the block and typed into it.
  char* grown = new char[200];
  std::strcpy(grown, "abcdef");
  delete[] block;
  buffer.TakeBackBlock(grown, 200, 7);
  EXPECT_FALSE(buffer.IsLent());
  EXPECT_EQ("abcdef", TextOf(buffer));
  EXPECT_EQ(200, buffer.GetCapacity());
  EXPECT_EQ(1, buffer.Save());
  EXPECT_EQ("abcdef", m_folder.Load("doc"));

  // An editor that lost its block gives back none: the text is empty, and
  // no pointer is kept that someone else frees.
  buffer.LendBlock(&capacity, &length);
  delete[] grown;
  DiagCapture diag;
  buffer.TakeBackBlock(nullptr, 0, 0);
  EXPECT_EQ("", TextOf(buffer));
  EXPECT_EQ(1, buffer.InsertText("new", 0));
}

}  // namespace
