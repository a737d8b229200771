// The editor buffer's documents on disk: every format saved and loaded back,
// the bytes it writes, reversed lines, and saves that fail.
#include "lib/editor/cceditbf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "tests/editor/edtestutl.h"
#include "tests/support/diagcapture.h"
#include "tests/support/fullfs.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

namespace {

// Text in the library's code with each letter in the form its neighbours
// give it: "salam donya, ketab moallem eshq bagh chehre goftogu khub." on
// the first line; on the second the other letters, "ab", a hamza seat and a
// question mark; then a diacritic, guillemets, digits and Latin text. The
// Arabic full stop is byte 26, which a text-mode stream would take for the
// end of the file.
const char kPersianText[] =
    "\xA4\xF0\xF2 \x9E\xF5\xFE\x83\x19 \xEC\x92\x83\x8D \xF3\xE2\xF1\xF2 \xAF\xA6\xE9 \x8E\x83\xE3 "
    "\x99\xF8\xA0\xF6 \xEE\xE8\x92\xEE\xF9 \x9D\xF9\x8D\x1A\r\n"
    "\x90\xA2\xF9\xF8\xA5 \xAA\xE2\xFE\xE7 \xAB\x8E\xFE\xE2\x91 \xA8\x8E\x9A \xAC\xF8\xA0 \x9F\xA0\x91 "
    "\xA1\xF3\xFE\xF4 \x97\xF8\x83\xF4 \x95\x83\x8E\x91 \x80\x8D \xF3\xA4\x8C\xF1\xF6 \xFE\xEB\x1D\r\n"
    "\xF3\x01\xF4 \x1E\xF8\xF2\x1F 123 abc, \"x\"!";

// Every byte but NUL, lone CR and LF among them.
std::string EveryByte() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += (char)b;
  return bytes;
}

// What saving a sample in a format does.
enum Outcome {
  WHOLE,    // saved, and loading gives the sample as it was
  REFUSED,  // the format cannot hold a letter of the sample: nothing saved
  MENDED,   // saved in cells the editor mended after the converter, and
            // loading gives the sample as it was
};

struct RoundTrip {
  int format;
  const char* sample;  // null: every byte but NUL
  Outcome outcome;
  int unheld;       // REFUSED: the offset of the first letter not held
  const char* why;  // what the format cannot hold
};

const RoundTrip kRoundTrips[] = {
    {4097, nullptr, WHOLE, -1, nullptr},
    {4100, kPersianText, WHOLE, -1, nullptr},
    {4109, kPersianText, WHOLE, -1, nullptr},
    {4105, kPersianText, WHOLE, -1, nullptr},
    // "salam chehre abc 123"
    {4103, "\xA4\xF0\xF2 \x99\xF8\xA0\xF6 abc 123", WHOLE, -1, nullptr},
    // "donya, x; abc 123"
    {4099, "\x9E\xF5\xFE\x83\x19 x; abc 123", REFUSED, 4, "the reader drops the Persian comma"},
    {4099, "\x9E\xF5\xFE\x83 \x8E\xFE\x8D abc 123", WHOLE, -1, nullptr},
    // "ketab man(fatha) abc 123"
    {4098, "\xEC\x92\x83\x8D \xF3\x01\xF4 abc 123", REFUSED, 6, "a diacritic is dropped"},
    {4098, "\xEC\x92\x83\x8D \xF3\xF4 abc 123", WHOLE, -1, nullptr},
    // "salam chehre abc 123"
    {4101, "\xA4\xF0\xF2 \x99\xF8\xA0\xF6 abc 123", WHOLE, -1, nullptr},
    {4102, "\xA4\xF0\xF2 \x99\xF8\xA0\xF6 abc 123", WHOLE, -1, nullptr},
    // "goftogu salam abc 123"
    {4104, "\xEE\xE8\x92\xEE\xF9 \xA4\xF0\xF2 abc 123", WHOLE, -1, nullptr},
    // A word that ends in teh marbuta, which the reader never gives
    {4101, "\xA4\xF0\xF2 \xA8\x8E\x93 abc", REFUSED, 6, "teh marbuta comes back as another letter"},
    {4108, kPersianText, MENDED, -1, nullptr},
};

std::string SampleOf(const RoundTrip& row) { return row.sample ? row.sample : EveryByte(); }

// A sample as a left-to-right buffer holds it: the samples are in reading
// order, and left to right the Persian runs lie in the order they show.
std::string ShownLeftToRight(const std::string& reading) {
  std::string shown = reading;
  if (!shown.empty()) CCEditBuffer::ReversePersianRunsInPlace(&shown[0], shown.size());
  return shown;
}

// Format 4105 holds a guillemet outside a Latin word on the byte of '<' or
// '>', which its reader reads as one, rather than as the two parentheses its
// conversion writes. (The sample's guillemets stand outside Latin words.)
std::string GuillemetsOnTheirBytes(std::string text) {
  std::replace(text.begin(), text.end(), '\x1F', '<');
  std::replace(text.begin(), text.end(), '\x1E', '>');
  return text;
}

// What the converter is given for a left-to-right sample: the reading
// order, the guillemets of 4105 on their bytes, and for the Windows Arabic
// format, whose conversion turns every number and bracket, those outside
// the Persian runs turned first, so that the file holds them as they read.
std::string GivenToConverter(const std::string& reading, int format) {
  std::string given = format == 4105 ? GuillemetsOnTheirBytes(reading) : reading;
  if (format == 4100 && !given.empty())
    CCEditBuffer::TurnNumbersAndBracketsOutsidePersianRuns(&given[0], given.size());
  return given;
}

// The MLS header of format 4108 and the "/Far/" marker of format 4105.
size_t HeaderLength(int format) { return format == 4108 ? 400 : format == 4105 ? 5 : 0; }

// Each line of bytes reversed, any CR or LF ending a line and staying in
// place: so no turned line can make a new CR LF, and turning twice gives the
// bytes back.
std::string LinesReversed(const std::string& bytes) {
  std::string result = bytes;
  size_t start = 0;
  while (start < result.size()) {
    size_t end = result.find_first_of("\r\n", start);
    if (end == std::string::npos) end = result.size();
    std::reverse(result.begin() + (long)start, result.begin() + (long)end);
    start = end + 1;
  }
  return result;
}

class EditBufferFileTest : public TempFilesTestBase {
 protected:
  // What the converter's file writer makes of text in the format's save type.
  std::string WrittenByConverter(const std::string& text, int format) {
    const std::string path = Path("converter-output");
    EXPECT_TRUE(g_Convert.ConvertTextToFile(text.c_str(), NativePath(path).c_str(),
                                            CCEditBuffer::FormatToConvType(format, 0), 0, 0));
    return m_folder.Load("converter-output");
  }
  // Only the given files (and the scratch folder) are left in the test's folder.
  void ExpectOnlyFiles(const std::vector<std::string>& names) {
    EXPECT_EQ(names, FileNamesIn(m_folder.Path())) << "a scratch file was left beside the document";
  }
};

// An editor's text ends at its first NUL: a file with one is refused whole,
// with a report, rather than loaded cut short (a later save would then drop
// the rest of the file), and the buffer keeps its text.
TEST_F(EditBufferFileTest, ADocumentWithANulByteIsNotLoaded) {
  CCEditBuffer buffer(nullptr, 1);
  ASSERT_EQ(1, buffer.InsertText("kept", 0));
  ASSERT_TRUE(m_folder.Store("doc", std::string("ab\0cd\r\nef", 10)));
  ASSERT_TRUE(buffer.SetDocument(Path("doc").c_str(), 4097, 0));
  DiagCapture diag;
  EXPECT_EQ(0, buffer.LoadFile());
  EXPECT_TRUE(diag.Contains("holds a NUL byte"));
  EXPECT_TRUE(diag.Contains("Offset : 2"));
  EXPECT_EQ("kept", TextOf(buffer));
  for (int paragraphMarks : {0, 1}) {
    std::string text = "kept";
    EXPECT_FALSE(CCEditBuffer::ReadEditorText(Path("doc").c_str(), CCEditBuffer::CONV_NONE, 1, paragraphMarks, 0,
                                              &text));
    EXPECT_EQ("kept", text);
  }
  EXPECT_EQ(std::string("ab\0cd\r\nef", 10), m_folder.Load("doc"));
}

TEST_F(EditBufferFileTest, EveryFormatSavesWhatTheConverterWritesAndLoadsItBack) {
  for (const RoundTrip& row : kRoundTrips) {
    SCOPED_TRACE(row.format);
    const std::string sample = SampleOf(row);
    const std::string shown = ShownLeftToRight(sample);
    CCEditBuffer buffer(nullptr, 1);
    ASSERT_EQ(1, buffer.InsertText(shown.c_str(), 0));
    ASSERT_TRUE(m_folder.Store("doc", "the old document"));
    if (row.outcome == REFUSED) {
      DiagCapture diag;
      EXPECT_EQ(0, buffer.SaveAs(Path("doc").c_str(), row.format, 0)) << row.why;
      // The offset names the letter where it shows.
      const int unheld = buffer.GetUnheldOffset();
      ASSERT_GE(unheld, 0) << row.why;
      EXPECT_EQ(sample[(size_t)row.unheld], shown[(size_t)unheld]) << row.why;
      EXPECT_TRUE(diag.Contains("cannot hold a letter"));
      EXPECT_EQ("the old document", m_folder.Load("doc"));
      EXPECT_EQ(shown, TextOf(buffer));
      continue;
    }
    ASSERT_EQ(1, buffer.SaveAs(Path("doc").c_str(), row.format, 0));
    EXPECT_EQ(-1, buffer.GetUnheldOffset());
    const std::string stored = m_folder.Load("doc");
    if (row.outcome == WHOLE) {
      EXPECT_EQ(WrittenByConverter(GivenToConverter(sample, row.format), row.format), stored);
    }
    ASSERT_EQ(1, buffer.LoadFile());
    EXPECT_EQ(shown, TextOf(buffer));
  }
}

TEST_F(EditBufferFileTest, DocumentsBeginWithTheirHeaderOrMarker) {
  CCEditBuffer buffer(nullptr, 1);
  ASSERT_EQ(1, buffer.InsertText("abc", 0));
  ASSERT_EQ(1, buffer.SaveAs(Path("mls").c_str(), 4108, 0));
  const std::string mls = m_folder.Load("mls");
  ASSERT_GT(mls.size(), 400u);
  EXPECT_EQ(0u, mls.find("MLS 2.00  Languages:  1 0"));
  EXPECT_EQ(std::string(335, ' '), mls.substr(65, 335)) << "the header is blank up to its 400th byte";

  ASSERT_EQ(1, buffer.SaveAs(Path("far").c_str(), 4105, 0));
  EXPECT_EQ(0u, m_folder.Load("far").find("/Far/"));
}

// A reversed-lines document holds each line of the format's own file turned
// round, behind the header or marker, and loads back as that file does.
TEST_F(EditBufferFileTest, ReversedLinesAreTurnedBehindTheHeaderAndLoadBack) {
  for (const RoundTrip& row : kRoundTrips) {
    if (row.outcome == REFUSED) continue;
    SCOPED_TRACE(row.format);
    const std::string sample = ShownLeftToRight(SampleOf(row));
    CCEditBuffer forward(nullptr, 1);
    ASSERT_EQ(1, forward.InsertText(sample.c_str(), 0));
    ASSERT_EQ(1, forward.SaveAs(Path("forward").c_str(), row.format, 0));
    ASSERT_EQ(1, forward.LoadFile());

    CCEditBuffer reversed(nullptr, 1);
    ASSERT_EQ(1, reversed.InsertText(sample.c_str(), 0));
    ASSERT_EQ(1, reversed.SaveAs(Path("reversed").c_str(), row.format, 1));
    const std::string stored = m_folder.Load("forward");
    const size_t header = HeaderLength(row.format);
    EXPECT_EQ(stored.substr(0, header) + LinesReversed(stored.substr(header)), m_folder.Load("reversed"));
    ASSERT_EQ(1, reversed.LoadFile());
    EXPECT_EQ(TextOf(forward), TextOf(reversed));
  }
}

TEST_F(EditBufferFileTest, EmptyDocumentLoadsBackEmptyInEveryFormat) {
  for (const RoundTrip& row : kRoundTrips) {
    SCOPED_TRACE(row.format);
    CCEditBuffer buffer(nullptr, 1);
    ASSERT_EQ(1, buffer.SaveAs(Path("empty").c_str(), row.format, 0));
    EXPECT_EQ(WrittenByConverter("", row.format), m_folder.Load("empty"));
    ASSERT_EQ(1, buffer.InsertText("stale", 0));
    ASSERT_EQ(1, buffer.LoadFile());
    EXPECT_EQ("", TextOf(buffer));
  }
}

// A run that starts a line after a paragraph mark meets no word there: a
// save turns it as the load did and writes the file back as it was, in
// either direction and with the lines stored reversed or not.
TEST_F(EditBufferFileTest, RunsAfterAParagraphMarkAreWrittenBackAsRead) {
  const std::string files[] = {"ab\xB1 \xC8\xC9 ", "\x01 \xB1", "\xC8\xB1 ab ", "\xC8\xB1 ab \xB1\xC9"};
  for (const std::string& file : files) {
    for (int leftToRight : {0, 1}) {
      for (int reverseLines : {0, 1}) {
        SCOPED_TRACE(Hex(file) + (leftToRight ? " left to right" : " right to left") +
                     (reverseLines ? ", lines reversed" : ""));
        ASSERT_TRUE(m_folder.Store("doc", file));
        std::string text;
        ASSERT_TRUE(CCEditBuffer::ReadEditorText(Path("doc").c_str(), CCEditBuffer::CONV_NONE, reverseLines, 1,
                                                 leftToRight, &text));
        ASSERT_TRUE(CCEditBuffer::WriteEditorText(text.data(), text.size(), Path("back").c_str(),
                                                  CCEditBuffer::CONV_NONE, reverseLines, 1, leftToRight));
        EXPECT_EQ(Hex(file), Hex(m_folder.Load("back")));
      }
    }
  }
}

TEST_F(EditBufferFileTest, RightToLeftTextIsConvertedInReadingOrder) {
  CCEditBuffer buffer(nullptr, 0);
  // "ketab", a blank and the Latin run "abc" as the editor shows it
  // (reversed); the blank stays between the two words.
  const std::string display = "\xEC\x92\x83\x8D" " cba";
  const std::string reading = "\xEC\x92\x83\x8D abc";
  ASSERT_EQ(1, buffer.InsertText(display.c_str(), 0));
  ASSERT_EQ(1, buffer.SaveAs(Path("rtl").c_str(), 4100, 0));
  EXPECT_EQ(WrittenByConverter(reading, 4100), m_folder.Load("rtl"));
  ASSERT_EQ(1, buffer.LoadFile());
  EXPECT_EQ(display, TextOf(buffer));
}

// Left to right the Persian input leaves a run in the order it shows, digits
// and Latin words as typed: the converter is handed the runs turned.
TEST_F(EditBufferFileTest, LeftToRightTextIsConvertedInReadingOrder) {
  CCEditBuffer buffer(nullptr, 1);
  // "ketab, man" before " 12 abc" as the editor shows them: the Persian run
  // turned, the blank after it left between it and the number.
  const std::string display = "\xF4\xF3 \x19\x8D\x83\x92\xEC" " 12 abc";
  // The number given to the converter turned, as its conversion turns
  // every number: the file holds "12" where the text does.
  const std::string reading = "\xEC\x92\x83\x8D\x19 \xF3\xF4 " "21 abc";
  ASSERT_EQ(1, buffer.InsertText(display.c_str(), 0));
  ASSERT_EQ(1, buffer.SaveAs(Path("ltr").c_str(), 4100, 0));
  const std::string stored = m_folder.Load("ltr");
  EXPECT_EQ(WrittenByConverter(reading, 4100), stored);
  EXPECT_EQ(" 12 abc", stored.substr(stored.size() - 7));
  ASSERT_EQ(1, buffer.LoadFile());
  EXPECT_EQ(display, TextOf(buffer));
}

// Left to right, numbers and brackets lie as they read, and the Windows
// Arabic file holds them so, for any other reader of the format.
TEST_F(EditBufferFileTest, LeftToRightNumbersAndBracketsAreWrittenAsTheyRead) {
  const std::string text = "Version 2.5 (beta) of [500] {x} 12";
  CCEditBuffer buffer(nullptr, 1);
  ASSERT_EQ(1, buffer.InsertText(text.c_str(), 0));
  ASSERT_EQ(1, buffer.SaveAs(Path("ltr").c_str(), 4100, 0));
  EXPECT_EQ(text, m_folder.Load("ltr"));
  ASSERT_EQ(1, buffer.LoadFile());
  EXPECT_EQ(text, TextOf(buffer));
}

TEST_F(EditBufferFileTest, ReadOnlyDocumentIsRefusedAndKept) {
  ASSERT_TRUE(m_folder.Store("doc", "earlier bytes"));
  CCEditBuffer buffer(nullptr, 1);
  ASSERT_EQ(1, buffer.SaveAs(Path("doc").c_str(), 4100, 0));
  ASSERT_EQ(1, buffer.InsertText("new text", 0));
  ASSERT_EQ(1, buffer.SaveAs(Path("doc").c_str(), 4100, 0));
  const std::string earlier = m_folder.Load("doc");
  ASSERT_TRUE(m_folder.MakeReadOnly("doc"));
  ASSERT_EQ(1, buffer.InsertText(" and more", 0));

  DiagCapture diag;
  EXPECT_EQ(0, buffer.Save());
  EXPECT_EQ(0, buffer.SaveAs(Path("doc").c_str(), 4097, 1));
  EXPECT_EQ(earlier, m_folder.Load("doc"));
  EXPECT_TRUE(diag.Contains("read-only"));
  EXPECT_EQ(0, buffer.IsSaved());
  EXPECT_EQ(4100, buffer.GetFormat());
  EXPECT_EQ(0, buffer.GetReverseLines());
  ExpectOnlyFiles({"doc"});
}

TEST_F(EditBufferFileTest, FolderInPlaceOfTheDocumentIsRefused) {
  ASSERT_TRUE(m_folder.MakeFolder("doc"));
  CCEditBuffer buffer(nullptr, 1);
  ASSERT_EQ(1, buffer.InsertText("text", 0));
  DiagCapture diag;
  EXPECT_EQ(0, buffer.SaveAs(Path("doc").c_str(), 4097, 0));
  EXPECT_TRUE(diag.Contains("folder"));
  ExpectOnlyFiles({});
}

#ifdef _WIN32
// A document that another program holds open cannot be replaced: the old
// version stays whole and the new one is not left beside it.
TEST_F(EditBufferFileTest, DocumentHeldOpenKeepsItsOldVersion) {
  for (int format : {4097, 4100, 4105}) {
    SCOPED_TRACE(format);
    ASSERT_TRUE(m_folder.Store("doc", "earlier bytes"));
    HANDLE held = CreateFileA(Path("doc").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    CCEditBuffer buffer(nullptr, 1);
    ASSERT_EQ(1, buffer.InsertText(ShownLeftToRight(kPersianText).c_str(), 0));
    DiagCapture diag;
    EXPECT_EQ(0, buffer.SaveAs(Path("doc").c_str(), format, 0));
    CloseHandle(held);
    EXPECT_EQ("earlier bytes", m_folder.Load("doc"));
    EXPECT_TRUE(diag.Contains("cannot be replaced"));
    EXPECT_EQ(0, buffer.IsSaved());
    ExpectOnlyFiles({"doc"});
  }
}
#else
// Writes that fail half way (here: past the process's file-size limit, as
// on a full disk) leave the old version whole and no part of the new one.
TEST_F(EditBufferFileTest, WriteThatFailsKeepsTheOldVersion) {
  const std::string big((size_t)20000, 'w');
  for (const RoundTrip& row : kRoundTrips) {
    const int format = row.format;
    for (int reverseLines : {0, 1}) {
      SCOPED_TRACE(testing::Message() << format << " reversed " << reverseLines);
      ASSERT_TRUE(m_folder.Store("doc", "earlier bytes"));
      CCEditBuffer buffer(nullptr, 1);
      ASSERT_EQ(1, buffer.InsertText(big.c_str(), 0));
      rlimit saved;
      ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
      void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
      rlimit small = saved;
      small.rlim_cur = 4096;
      ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
      DiagCapture diag;
      const int result = buffer.SaveAs(Path("doc").c_str(), format, reverseLines);
      setrlimit(RLIMIT_FSIZE, &saved);
      std::signal(SIGXFSZ, previous);
      EXPECT_EQ(0, result);
      EXPECT_GE(diag.Errors(), 1);
      EXPECT_EQ("earlier bytes", m_folder.Load("doc"));
      EXPECT_EQ(0, buffer.IsSaved());
      ExpectOnlyFiles({"doc"});
    }
  }
}

// A small document fits the stream's buffer, so that only the last flush
// meets the full disk: the save must fail all the same, in every format.
TEST_F(EditBufferFileTest, SmallDocumentOntoAFullDiskFails) {
  SmallFileSystem disk(m_folder.Path(), 64 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here (mounting needs privilege)";
  ASSERT_TRUE(disk.Store("doc", "earlier bytes"));
  ASSERT_TRUE(disk.Fill());
  for (const RoundTrip& row : kRoundTrips) {
    for (int reverseLines : {0, 1}) {
      SCOPED_TRACE(testing::Message() << row.format << " reversed " << reverseLines);
      CCEditBuffer buffer(nullptr, 1);
      ASSERT_EQ(1, buffer.InsertText(ShownLeftToRight("\xA4\xF0\xF2 abc 123\r\nxyz").c_str(), 0));
      DiagCapture diag;
      EXPECT_EQ(0, buffer.SaveAs(disk.Join("doc").c_str(), row.format, reverseLines));
      EXPECT_GE(diag.Errors(), 1);
      EXPECT_EQ(0, buffer.IsSaved());
    }
  }
  EXPECT_EQ("earlier bytes", disk.Load("doc"));
}
#endif

TEST_F(EditBufferFileTest, LoadWithoutScratchFilesKeepsTheText) {
  CCEditBuffer buffer(nullptr, 1);
  ASSERT_EQ(1, buffer.InsertText("abc", 0));
  ASSERT_EQ(1, buffer.SaveAs(Path("doc").c_str(), 4100, 1));
  CCTempFiles broken(m_folder.Join("missing").c_str(), "edb");
  g_pTempFiles = &broken;
  ASSERT_EQ(1, buffer.InsertText("kept", 0));
  DiagCapture diag;
  EXPECT_EQ(0, buffer.LoadFile());
  EXPECT_EQ("abckept", TextOf(buffer));
  EXPECT_GE(diag.Errors(), 1);
  g_pTempFiles = m_manager.get();
}

}  // namespace
