// Whole-file conversion: the chunked walk with its carried bytes, the header
// handling of MLS documents, the plain copy, the reversed-lines mode, the
// text-to-file writer and their failures, and what a failed write leaves.
// Each conversion that ran is run again into memory, which must give the
// file's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/conversion/ccprgsnk.h"
#include "lib/conversion/cctyptab.h"
#include "tests/support/convmemory.h"
#include "tests/support/diagcapture.h"
#include "tests/support/fullfs.h"
#include "tests/support/tempfolder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#include <unistd.h>
#endif

namespace {

class CountingProgress : public CCProgressSink {
 public:
  int OffsetPos(int steps) override {
    total += steps;
    return total - steps;
  }
  int total = 0;
};

// A text that mixes Persian-script letters, Latin words, digits and line
// ends, so that context-dependent converters see joins and runs across every
// chunk boundary.
std::string MixedText(size_t length) {
  static const char pattern[] =
      "\x80\x81\x82\x83 abc \x90\x91\x92 12345 \xa0\xa1\xa2\xa3\xa4 Hello, World.\r\n\xc0\xc1 9 ";
  std::string s;
  while (s.size() < length) s += pattern;
  s.resize(length);
  return s;
}

std::string ConvertedString(CCConvert& convert, const std::string& text, int type) {
  std::string out(text.size() * 8 + 64, '\0');
  int n = convert.ConvertString(text.c_str(), &out[0], (int)out.size(), type, 0, 0, 0);
  EXPECT_GE(n, 0);
  out.resize(std::string(out.c_str()).size());
  return out;
}

class ConvertFileTest : public ::testing::Test {
 protected:
  int Convert(int type, int reversed = 0, CCProgressSink* progress = nullptr) {
    const int result = convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), type, reversed,
                                           0, 0, 0, 0, 1, progress);
    if (result == 1 && !reversed && CCConvert::ConvertsFileToString(type))
      ExpectMemoryConversionsGive(convert, folder.Join("in"), type, 0, 1, folder.Load("out"));
    return result;
  }
  TempFolder folder;
  CCConvert convert;
};

TEST_F(ConvertFileTest, ChunkedConversionMatchesTheStringConversion) {
  // 2000 bytes are read as 1000, 910 and 90: 80 bytes are held back and 10
  // carried behind them at each boundary; the file must come out as if it had
  // been converted at once.
  for (int type : {0, 1, 2, 74, 75}) {
    for (size_t length : {(size_t)3, (size_t)999, (size_t)2000, (size_t)4321}) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", " << length << " bytes");
      const std::string text = MixedText(length);
      ASSERT_TRUE(folder.Store("in", text));
      CountingProgress progress;
      EXPECT_EQ(1, Convert(type, 0, &progress));
      EXPECT_EQ(ConvertedString(convert, text, type), folder.Load("out"));
      if (length == 2000) {
        EXPECT_EQ(3, progress.total);
      }
      if (length == 3) {
        EXPECT_EQ(1, progress.total);
      }
    }
  }
}

TEST_F(ConvertFileTest, LatinRunsWaitAcrossChunks) {
  // Type 44 gathers Latin runs in the shared run buffer; a run that reaches
  // the end of a chunk waits for the next one, so the file must come out as
  // the string conversion does, after the document header.
  std::string text;
  while (text.size() < 3300) text += "\x8d\x8e Latin words here 123 \x90\x91 more Latin text, ";
  ASSERT_TRUE(folder.Store("in", text));
  EXPECT_EQ(1, Convert(44));
  const std::string out = folder.Load("out");
  ASSERT_GE(out.size(), 400u);
  const std::string expected = ConvertedString(convert, text, 44);
  EXPECT_TRUE(expected == out.substr(400)) << "file " << out.size() - 400 << " bytes, string "
                                           << expected.size();
}

TEST_F(ConvertFileTest, ADocumentWithoutItsSignatureIsPlainText) {
  std::string text = MixedText(2500);
  text[1500] = '\0';  // a NUL is no text: it is left out, and ends nothing
  ASSERT_TRUE(folder.Store("in", text));
  EXPECT_EQ(1, Convert(88));  // no ZARNEGAR signature: all of it is text of the plain member
  text.erase(1500, 1);
  EXPECT_EQ(ConvertedString(convert, text, 88), folder.Load("out"));
}

TEST_F(ConvertFileTest, SameCodeIsAPlainCopy) {
  std::string text = MixedText(9000);
  ASSERT_TRUE(folder.Store("in", text));
  EXPECT_EQ(1, Convert(56));
  EXPECT_EQ(text, folder.Load("out"));
}

TEST_F(ConvertFileTest, MlsDocumentSkipsItsHeader) {
  std::string header = "MLS 2.00";
  header.resize(400, 'h');
  ASSERT_TRUE(folder.Store("in", header + "text"));
  EXPECT_EQ(1, Convert(28));
  EXPECT_EQ(std::string::npos, folder.Load("out").find('h'));
}

// A file that is not an MLS document is refused whole: the destination
// keeps what it held, so that no reader takes a message for the text.
TEST_F(ConvertFileTest, SourceWithoutMlsSignatureIsRefusedAndTheDestinationKept) {
  for (std::string source : {std::string("MLS 1.00 and more text"), std::string("ML"), std::string()}) {
    ASSERT_TRUE(folder.Store("in", source));
    ASSERT_TRUE(folder.Store("out", "the old document"));
    DiagCapture diag;
    EXPECT_EQ(0, Convert(28));
    EXPECT_EQ("the old document", folder.Load("out"));
    EXPECT_TRUE(diag.Contains("not an MLS document"));
  }
}

TEST_F(ConvertFileTest, MlsOutputBeginsWithItsHeader) {
  ASSERT_TRUE(folder.Store("in", "abc"));
  EXPECT_EQ(1, Convert(44));
  std::string out = folder.Load("out");
  ASSERT_GE(out.size(), 403u);
  std::string fixed = "MLS 2.00  Languages:  1 0" + std::string(13, ' ') + "\r\n " +
                      std::string(11, '\x01') + " " + std::string(11, '\x01') + " ";
  ASSERT_EQ(65u, fixed.size());
  EXPECT_EQ(fixed, out.substr(0, 65));
  EXPECT_EQ(std::string(335, ' '), out.substr(65, 335));
}

TEST_F(ConvertFileTest, FarsiMarkerPrecedesTheTextOfItsTypes) {
  ASSERT_TRUE(folder.Store("in", "a"));
  EXPECT_EQ(1, Convert(4));
  EXPECT_EQ(0u, folder.Load("out").find("/Far/"));
}

TEST_F(ConvertFileTest, ReversedLinesAreTurnedConvertedAndTurnedBack) {
  const std::string lines = "\x80\x81 ab\r\nxyz \xa0\xa1\r\n";
  ASSERT_TRUE(folder.Store("in", lines));
  EXPECT_EQ(1, Convert(74, 1));
  std::string expected;
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    std::string line = lines.substr(start, end + 1 - start);
    std::string reversed(line.rbegin(), line.rend());
    std::string converted = ConvertedString(convert, reversed, 74);
    expected += std::string(converted.rbegin(), converted.rend());
    start = end + 1;
  }
#ifdef _WIN32
  // Text streams: CR LF is read as LF and LF written as CR LF.
  std::string crlf;
  for (char c : expected) {
    if (c == '\r') continue;
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  expected = crlf;
#endif
  EXPECT_EQ(expected, folder.Load("out"));
}

TEST_F(ConvertFileTest, FailuresAreReportedAndConvertNothing) {
  DiagCapture diag;
  EXPECT_EQ(0, Convert(1));  // no source
  EXPECT_TRUE(diag.Contains("cannot open"));
  ASSERT_TRUE(folder.Store("in", "abc"));
  EXPECT_EQ(0, convert.ConvertFile(folder.Join("in").c_str(), folder.Join("no/such/out").c_str(), 1,
                                   0, 0, 0, 0, 0, 0, nullptr));
  EXPECT_FALSE(folder.Exists("out"));
  EXPECT_EQ(0, Convert(-3));
  EXPECT_EQ(0, Convert(94));
  EXPECT_EQ(0, convert.ConvertFile(nullptr, nullptr, 1, 0, 0, 0, 0, 0, 0, nullptr));
  EXPECT_EQ(5, diag.Errors());
}

TEST_F(ConvertFileTest, EmptySourceGivesEmptyDestination) {
  ASSERT_TRUE(folder.Store("in", ""));
  EXPECT_EQ(1, Convert(1));
  EXPECT_EQ("", folder.Load("out"));
}

TEST_F(ConvertFileTest, IntoMemoryOnlyTypesWithoutAWholeFileConverter) {
  ASSERT_TRUE(folder.Store("in", "\x80\x81\x82 abc"));
  EXPECT_TRUE(CCConvert::ConvertsFileToString(1));
  EXPECT_TRUE(CCConvert::ConvertsFileToString(56));  // a copy
  EXPECT_FALSE(CCConvert::ConvertsFileToString(52));
  EXPECT_FALSE(CCConvert::ConvertsFileToString(94));
  std::string converted = "old";
  DiagCapture diag;
  EXPECT_EQ(0, convert.ConvertFileToString(folder.Join("in").c_str(), &converted, 52, 0, 0, 0, 1, nullptr));
  EXPECT_EQ("", converted);
  EXPECT_EQ(0, convert.ConvertFileToString(folder.Join("none").c_str(), &converted, 1, 0, 0, 0, 1, nullptr));
  EXPECT_EQ(2, diag.Errors());
}

TEST_F(ConvertFileTest, DisplayDocumentGoesThroughItsWholeFileConverter) {
  const std::string text = "\x80\x81\x82 abc";
  ASSERT_TRUE(folder.Store("in", text));
  EXPECT_EQ(1, Convert(52));
  EXPECT_EQ(ConvertedString(convert, text, 52), folder.Load("out"));
}

#ifndef _WIN32
// A whole-document converter that cannot write its output fails the call:
// /dev/full opens but refuses every byte written to it.
TEST_F(ConvertFileTest, DocumentWriteFailureIsReportedAsFailure) {
  ASSERT_TRUE(folder.Store("in", std::string(5000, '\x80')));
  for (int type : {46, 47, 50, 52}) {
    DiagCapture diag;
    EXPECT_EQ(0, convert.ConvertFile(folder.Join("in").c_str(), "/dev/full", type, 0, 0, 0, 0, 0, 0,
                                     nullptr))
        << type;
    EXPECT_GE(diag.Errors(), 1) << type;
  }
}
#endif

TEST(ConvertTextToFile, WritesTheConvertedText) {
  TempFolder folder;
  CCConvert convert;
  const std::string text = MixedText(1500);
  for (int type : {1, 74, 52, 56}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(convert.ConvertTextToFile(text.c_str(), folder.Join("out").c_str(), type, 0, 0));
    EXPECT_EQ(ConvertedString(convert, text, type), folder.Load("out"));
  }
  EXPECT_TRUE(convert.ConvertTextToFile("ab", folder.Join("out").c_str(), 55, 0, 0));
  EXPECT_EQ(0u, folder.Load("out").find("/Far/"));
  EXPECT_TRUE(convert.ConvertTextToFile("ab", folder.Join("out").c_str(), 44, 0, 0));
  EXPECT_EQ(0u, folder.Load("out").find("MLS 2.00  Languages:"));
  EXPECT_EQ(ConvertedString(convert, "ab", 44), folder.Load("out").substr(400));
  EXPECT_TRUE(convert.ConvertTextToFile("", folder.Join("out").c_str(), 1, 0, 0));
  EXPECT_EQ("", folder.Load("out"));

  DiagCapture diag;
  EXPECT_FALSE(convert.ConvertTextToFile("ab", folder.Join("no/such").c_str(), 1, 0, 0));
  EXPECT_EQ(1, diag.Errors());
}

// What a failed conversion leaves behind, for every conversion type of the
// type table: a destination that cannot take the output (a full file
// system, a size limit, a device that refuses the bytes, a target held
// open), a process killed half way, and a source that is also the
// destination. The old destination must stay byte for byte, or be replaced
// by the whole new one; a failure is reported and answered with 0.

// The old destination: bytes that no conversion writes, NUL and CR among them.
const char kOldBytes[] = "old destination\0\r\n\xff\x01 kept";
const std::string kOldContent(kOldBytes, sizeof kOldBytes - 1);

struct Conversion {
  int type;
  int reversedLines;
};

// Every type, and the reversed-lines path of a per-character type.
std::vector<Conversion> EveryConversion() {
  std::vector<Conversion> runs;
  for (int type = 0; type < CONV_TYPE_COUNT; ++type) runs.push_back({type, 0});
  runs.push_back({1, 1});
  runs.push_back({87, 1});
  return runs;
}

// What a conversion's outcome says, packed so that a child process can
// hand it back as its exit status.
enum { CONVERTED = 1, REPORTED = 2 };

int ConvertAndTell(const std::string& source, const std::string& destination, const Conversion& run) {
  CCConvert convert;
  DiagCapture diag;
  const int result =
      convert.ConvertFile(source.c_str(), destination.c_str(), run.type, run.reversedLines, 0, 0, 0, 0, 1, nullptr);
  return (result ? CONVERTED : 0) | (diag.Errors() > 0 ? REPORTED : 0);
}

class ConvertFileSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.Created()); }
  TempFolder folder;
};

TEST_F(ConvertFileSafetyTest, SourceThatIsTheDestinationIsRefused) {
  const std::string text = MixedText(22);
  const std::string sameFile = folder.Join(".") + TempFolder::Separator() + "in";
  for (const Conversion& run : EveryConversion()) {
    SCOPED_TRACE(testing::Message() << "type " << run.type << " reversed " << run.reversedLines);
    ASSERT_TRUE(folder.Store("in", text));
    for (const std::string& destination : {folder.Join("in"), sameFile}) {
      CCConvert convert;
      DiagCapture diag;
      EXPECT_EQ(0, convert.ConvertFile(folder.Join("in").c_str(), destination.c_str(), run.type,
                                       run.reversedLines, 0, 0, 0, 0, 1, nullptr));
      EXPECT_TRUE(diag.Contains("the source is also the destination")) << destination;
      EXPECT_EQ(text, folder.Load("in"));
    }
  }
#ifndef _WIN32
  // A second name of the same file.
  ASSERT_EQ(0, link(folder.Join("in").c_str(), folder.Join("alias").c_str()));
  EXPECT_EQ(REPORTED, ConvertAndTell(folder.Join("in"), folder.Join("alias"), {1, 0}));
  EXPECT_EQ(text, folder.Load("alias"));
#endif
}

#ifdef _WIN32
// A destination that another program holds open cannot be replaced: the
// conversion fails and the destination keeps its bytes.
TEST_F(ConvertFileSafetyTest, DestinationHeldOpenKeepsItsBytes) {
  ASSERT_TRUE(folder.Store("in", MixedText(22)));
  ASSERT_TRUE(folder.Store("doc", kOldContent));
  HANDLE held = CreateFileA(folder.Join("doc").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  for (const Conversion& run : EveryConversion()) {
    SCOPED_TRACE(testing::Message() << "type " << run.type << " reversed " << run.reversedLines);
    EXPECT_EQ(REPORTED, ConvertAndTell(folder.Join("in"), folder.Join("doc"), run));
  }
  CloseHandle(held);
  EXPECT_EQ(kOldContent, folder.Load("doc"));
}
#else
// A small output fits the stream's buffer: only the last flush meets the
// full disk, and that failure must still fail the call.
TEST_F(ConvertFileSafetyTest, SmallSourceOntoAFullDiskFails) {
  SmallFileSystem disk(folder.Path(), 64 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here (mounting needs privilege)";
  ASSERT_TRUE(folder.Store("in", MixedText(22)));
  ASSERT_TRUE(disk.Store("doc", kOldContent));
  ASSERT_TRUE(disk.Fill());
  for (const Conversion& run : EveryConversion()) {
    SCOPED_TRACE(testing::Message() << "type " << run.type << " reversed " << run.reversedLines);
    // A regular file on the full disk, a name that does not exist yet there,
    // and a device that refuses every byte.
    EXPECT_EQ(REPORTED, ConvertAndTell(folder.Join("in"), disk.Join("doc"), run));
    EXPECT_EQ(REPORTED, ConvertAndTell(folder.Join("in"), disk.Join("new"), run));
    EXPECT_EQ(REPORTED, ConvertAndTell(folder.Join("in"), "/dev/full", run));
  }
  EXPECT_EQ(kOldContent, disk.Load("doc"));
  EXPECT_EQ("<missing>", disk.Load("new"));
}

// A file-size limit below the output's size: the old destination stays byte
// for byte and no scratch file is left beside it.
TEST_F(ConvertFileSafetyTest, SizeLimitKeepsTheOldDestination) {
  ASSERT_TRUE(folder.Store("in", MixedText(20000)));
  for (const Conversion& run : EveryConversion()) {
    SCOPED_TRACE(testing::Message() << "type " << run.type << " reversed " << run.reversedLines);
    const int reference = ConvertAndTell(folder.Join("in"), folder.Join("reference"), run);
    if (!(reference & CONVERTED)) continue;  // a type this build cannot convert: nothing is written
    const std::string output = folder.Load("reference");
    ASSERT_GT(output.size(), 1u);
    ASSERT_TRUE(folder.Store("doc", kOldContent));
    EXPECT_EQ(REPORTED, RunWithFileSizeLimit(output.size() / 2, [&] {
                return ConvertAndTell(folder.Join("in"), folder.Join("doc"), run);
              }));
    const std::string left = folder.Load("doc");
    EXPECT_TRUE(left == kOldContent) << left.size() << " bytes in place of the old " << kOldContent.size();
  }
  std::remove(folder.Join("reference").c_str());
  EXPECT_EQ(std::vector<std::string>({"doc", "in"}), FileNamesIn(folder.Path()));
}

// A process killed at any moment of a large conversion leaves the old
// destination or the whole new one, never a mix.
TEST_F(ConvertFileSafetyTest, KilledConversionLeavesTheOldOrTheWholeNewFile) {
  ASSERT_TRUE(folder.Store("in", MixedText(600000)));
  for (int type : {1, 50, 56}) {
    SCOPED_TRACE(type);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(CONVERTED, ConvertAndTell(folder.Join("in"), folder.Join("reference"), {type, 0}));
    const long long took =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    const std::string whole = folder.Load("reference");
    int killedEarly = 0;
    for (int percent : {2, 10, 25, 40, 55, 70, 85, 100, 130}) {
      ASSERT_TRUE(folder.Store("doc", kOldContent));
      const bool killed = RunAndKillAfter(took * percent / 100, [&] {
        ConvertAndTell(folder.Join("in"), folder.Join("doc"), {type, 0});
      });
      const std::string left = folder.Load("doc");
      EXPECT_TRUE(left == kOldContent || left == whole)
          << "killed at " << percent << "%: " << left.size() << " bytes left, neither the old " << kOldContent.size()
          << " nor the new " << whole.size();
      if (killed && left == kOldContent) ++killedEarly;
    }
    EXPECT_GT(killedEarly, 0) << "no run was killed before it ended: the moments say nothing";
  }
}

#endif

}  // namespace
