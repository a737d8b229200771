// What a failed whole-file conversion leaves behind, for every conversion type
// of the type table: a destination that cannot take the output (a full file
// system, a size limit, a device that refuses the bytes, a target held open),
// a process killed half way, and a source that is also the destination. The
// old destination must stay byte for byte, or be replaced by the whole new
// one; a failure is reported and answered with 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/conversion/cctyptab.h"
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

// Letters, Latin words, digits and line ends, so that every type has
// something to convert and writes something.
std::string MixedText(size_t length) {
  static const char pattern[] =
      "\x80\x81\x82\x83 abc \x90\x91\x92 12345 \xa0\xa1\xa2\xa3\xa4 Hello, World.\r\n\xc0\xc1 9 ";
  std::string s;
  while (s.size() < length) s += pattern;
  s.resize(length);
  return s;
}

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
  FILE* old = std::fopen(disk.Join("doc").c_str(), "wb");
  ASSERT_NE(nullptr, old);
  ASSERT_EQ(kOldContent.size(), std::fwrite(kOldContent.data(), 1, kOldContent.size(), old));
  ASSERT_EQ(0, std::fclose(old));
  ASSERT_TRUE(disk.Fill());
  for (const Conversion& run : EveryConversion()) {
    SCOPED_TRACE(testing::Message() << "type " << run.type << " reversed " << run.reversedLines);
    // A regular file on the full disk, a name that does not exist yet there,
    // and a device that refuses every byte.
    EXPECT_EQ(REPORTED, ConvertAndTell(folder.Join("in"), disk.Join("doc"), run));
    EXPECT_EQ(REPORTED, ConvertAndTell(folder.Join("in"), disk.Join("new"), run));
    EXPECT_EQ(REPORTED, ConvertAndTell(folder.Join("in"), "/dev/full", run));
  }
  std::string back(kOldContent.size() + 16, '\0');
  old = std::fopen(disk.Join("doc").c_str(), "rb");
  ASSERT_NE(nullptr, old);
  back.resize(std::fread(&back[0], 1, back.size(), old));
  std::fclose(old);
  EXPECT_EQ(kOldContent, back);
  EXPECT_NE(0, access(disk.Join("new").c_str(), F_OK));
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
