/*
 * Checks the file stream by opening real files in temporary folders and comparing what is left on
 * disk, and the base folder functions mostly by comparing the strings they build. The two meet
 * where a stream is opened without kNameUnchanged: its name is then joined to the base folder
 * first. That folder is process-wide state that outlives a test, so a test that depends on it sets
 * it before anything else. DiagCapture collects the reports made while it is in scope, so where it
 * is declared decides which calls are counted.
 */
#include "lib/foundation/ccfstrm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

#ifdef _WIN32
#include <direct.h>
// The Windows runtime spells these names with a leading underscore; the mapping lets the
// current-folder test be written once for both builds.
#define getcwd _getcwd
#define chdir _chdir
#else
#include <unistd.h>
#endif

namespace {

// Binary mode keeps line ends untranslated, and leaving the function closes the file before the
// test opens it again.
void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
}

// A file that cannot be opened also reads as an empty string, so a test that must tell missing
// from empty checks existence separately.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Added to the mode when the path is already complete; the tests of relative names leave it out.
const int kName = CCFileStream::kNameUnchanged;

struct ModeCase {
  int mode;
  bool existsBefore;
  bool fails;
  const char* contentsAfter;  // null: the file does not exist afterwards
};

TEST(CCFileStreamTest, OpenModes) {
  // Mode 1 needs an existing file, while 2 and 3 create a missing file or empty an existing one.
  // Adding 4 to 2 or 3 keeps the contents but then requires the file to exist. With neither 1 nor
  // 2 set, opening fails and an existing file stays as it was.
  const ModeCase cases[] = {
      {1, true, false, "old"},            {1, false, true, nullptr},
      {2, true, false, ""},               {2, false, false, ""},
      {3, true, false, ""},               {3, false, false, ""},
      {2 | 4, true, false, "old"},        {2 | 4, false, true, nullptr},
      {3 | 4, true, false, "old"},        {3 | 4, false, true, nullptr},
      {1 | 4, true, false, "old"},  // the keep bit means nothing to a reader
      {0, true, true, "old"},             {0, false, true, nullptr},
      {4, true, true, "old"},             {4, false, true, nullptr},
      {0x100 | 2, false, false, ""},  // only the low byte counts
      {0x100, false, true, nullptr},
  };
  for (const ModeCase& c : cases) {
    // A new folder for each case, so no file from an earlier mode can make a missing one seem
    // present.
    TempFolder folder;
    const std::string path = folder.Join("data.bin");
    if (c.existsBefore) WriteFile(path, "old");
    {
      // The inner block closes the stream before the file is examined; on Windows an open writer
      // would shut ReadFile out.
      CCFileStream stream(path.c_str(), c.mode | kName);
      EXPECT_EQ(c.fails, stream.IsFailed() != FALSE) << "mode " << c.mode << (c.existsBefore ? " existing" : " missing");
    }
    EXPECT_EQ(c.contentsAfter != nullptr, folder.Exists("data.bin")) << "mode " << c.mode;
    // A null pointer cannot be compared with a std::string, so the contents are checked only where
    // a file is expected.
    if (c.contentsAfter) {
      EXPECT_EQ(c.contentsAfter, ReadFile(path)) << "mode " << c.mode;
    }
  }
}

// Seek origins are 0 for the start, 1 for the current position and 2 for the end. Reading two
// bytes from 4 leaves the position at 6, so 2 onwards gives 8; three back from the end of 10 gives
// 7, where the x replaces the digit 7.
TEST(CCFileStreamTest, WriteSeekAndReadBack) {
  TempFolder folder;
  const std::string path = folder.Join("stream.bin");
  {
    CCFileStream out(path.c_str(), CCFileStream::kReadWrite | kName);
    ASSERT_FALSE(out.IsFailed());
    out.Write("0123456789", 10);
    EXPECT_EQ(10u, out.GetLength());
    EXPECT_EQ(10u, out.GetPosition());
    EXPECT_EQ(4u, out.Seek(4, 0));
    char two[2];
    EXPECT_EQ(2u, out.Read(two, 2));
    EXPECT_EQ(std::string("45"), std::string(two, 2));
    EXPECT_EQ(8u, out.Seek(2, 1));
    EXPECT_EQ(7u, out.Seek(-3, 2));
    out.Write("x", 1);
  }
  EXPECT_EQ("0123456x89", ReadFile(path));

  CCFileStream in(path.c_str(), CCFileStream::kRead | kName);
  ASSERT_FALSE(in.IsFailed());
  char buffer[32];
  EXPECT_EQ(10u, in.Read(buffer, sizeof buffer));  // a short read answers what it got
  EXPECT_EQ(0u, in.Read(buffer, sizeof buffer));
}

// Keeping the contents does not mean appending: writing starts at position 0, so two bytes replace
// "ab" and the other four remain.
TEST(CCFileStreamTest, KeepContentsWritesOverTheStart) {
  TempFolder folder;
  const std::string path = folder.Join("keep.bin");
  WriteFile(path, "abcdef");
  {
    CCFileStream stream(path.c_str(), CCFileStream::kWrite | CCFileStream::kKeepContents | kName);
    ASSERT_FALSE(stream.IsFailed());
    EXPECT_EQ(6u, stream.GetLength());
    stream.Write("XY", 2);
  }
  EXPECT_EQ("XYcdef", ReadFile(path));
}

TEST(CCFileStreamTest, MissingFolderFails) {
  TempFolder folder;
  const std::string path = folder.Join("no-such-folder") + TempFolder::Separator() + "x.dat";
  CCFileStream stream(path.c_str(), CCFileStream::kWrite | kName);
  EXPECT_TRUE(stream.IsFailed());
}

// Each of the five calls reports one error. The capture starts before the constructor, so the
// exact count also shows that the failed open adds no error of its own.
TEST(CCFileStreamTest, CallsOnAFailedStreamReportAndAnswerNothing) {
  DiagCapture reports;
  CCFileStream stream("", 0);
  ASSERT_TRUE(stream.IsFailed());
  char buffer[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(0u, stream.Read(buffer, sizeof buffer));
  stream.Write(buffer, sizeof buffer);
  EXPECT_EQ(0u, stream.Seek(0, 0));
  EXPECT_EQ(0u, stream.GetLength());
  EXPECT_EQ(0u, stream.GetPosition());
  EXPECT_EQ(5, reports.Count(DIAG_ERROR));
  EXPECT_EQ('a', buffer[0]);
}

TEST(CCFileStreamTest, BadSeekOriginMovesNothing) {
  TempFolder folder;
  const std::string path = folder.Join("seek.bin");
  WriteFile(path, "0123456789");
  CCFileStream stream(path.c_str(), CCFileStream::kRead | kName);
  ASSERT_FALSE(stream.IsFailed());
  stream.Seek(3, 0);
  DiagCapture reports;
  // Origin 7 is none of the three known ones; the answer is the unchanged position 3, not 5 or 8.
  EXPECT_EQ(3u, stream.Seek(5, 7));
  EXPECT_EQ(1, reports.Count(DIAG_ASSERT));
  EXPECT_EQ(3u, stream.GetPosition());
}

TEST(CCFileStreamTest, RelativeNameTooLongFailsWithAReport) {
  // The folder alone is short enough to be accepted; only the joined path of 200 + 1 + 100
  // characters exceeds the limit of 259.
  SetBaseFolder(std::string(200, 'd').c_str());
  DiagCapture reports;
  CCFileStream stream(std::string(100, 'n').c_str(), CCFileStream::kWrite);
  EXPECT_TRUE(stream.IsFailed());
  EXPECT_TRUE(reports.Contains("Path too long"));
}

#ifdef _WIN32
// Limited to Windows because the join uses a backslash, which elsewhere is an ordinary character
// in a file name.
TEST(CCFileStreamTest, RelativeNamesResolveAgainstTheBaseFolder) {
  TempFolder folder;
  SetBaseFolder(folder.Path().c_str());
  {
    CCFileStream stream("rel.dat", CCFileStream::kWrite);
    ASSERT_FALSE(stream.IsFailed());
    stream.Write("rel", 3);
  }
  EXPECT_EQ("rel", ReadFile(folder.Join("rel.dat")));
}

TEST(CCFileStreamTest, WritersOpenExclusivelyReadersShare) {
  TempFolder folder;
  const std::string path = folder.Join("share.bin");
  WriteFile(path, "shared");
  {
    CCFileStream reader1(path.c_str(), CCFileStream::kRead | kName);
    CCFileStream reader2(path.c_str(), CCFileStream::kRead | kName);
    EXPECT_FALSE(reader1.IsFailed());
    EXPECT_FALSE(reader2.IsFailed());
  }
  // Both readers are closed by now, so the exclusive open can succeed; the later reader fails
  // because this writer is still open.
  CCFileStream writer(path.c_str(), CCFileStream::kWrite | CCFileStream::kKeepContents | kName);
  ASSERT_FALSE(writer.IsFailed());
  CCFileStream second(path.c_str(), CCFileStream::kRead | kName);
  EXPECT_TRUE(second.IsFailed());
}
#endif

// The base folder is joined with backslashes on every build, so these are
// string tests.
TEST(BaseFolderTest, SetAndJoin) {
  struct Case { const char* folder; const char* name; const char* expected; } cases[] = {
      {"C:\\Data", "x.dat", "C:\\Data\\x.dat"},
      {"C:\\Data\\", "x.dat", "C:\\Data\\x.dat"},
      {"C:\\Data", "", "C:\\Data\\"},
      {"", "x.dat", "\\x.dat"},
      {"C:\\Data", "Sub\\y.dat", "C:\\Data\\Sub\\y.dat"},
  };
  for (const Case& c : cases) {
    SetBaseFolder(c.folder);
    EXPECT_STREQ(c.expected, MakeFullPath(c.name)) << c.folder << " + " << c.name;
  }
}

// Both results point to the same buffer, so a caller must use or copy a path before asking for the
// next. A null name acts like an empty one.
TEST(BaseFolderTest, EachCallOverwritesTheLastResult) {
  SetBaseFolder("C:\\Data");
  const char* first = MakeFullPath("first.dat");
  const char* second = MakeFullPath("2.dat");
  EXPECT_EQ(first, second);
  EXPECT_STREQ("C:\\Data\\2.dat", first);
  EXPECT_STREQ("C:\\Data\\", MakeFullPath(nullptr));
}

// The argument lies in the buffer that MakeFullPath fills, so setting the folder must cope with
// input from there.
TEST(BaseFolderTest, FolderFromTheSharedBuffer) {
  SetBaseFolder("C:\\Data");
  SetBaseFolder(MakeFullPath("Sub"));
  EXPECT_STREQ("C:\\Data\\Sub\\", MakeFullPath(""));
}

TEST(BaseFolderTest, TooLongFolderIsReportedAndLeavesNamesUnresolved) {
  SetBaseFolder("C:\\Old");
  DiagCapture reports;
  // 259 characters fit with the terminator: 258 plus the added backslash,
  // or 259 that already end in one.
  SetBaseFolder(std::string(258, 'a').c_str());
  EXPECT_EQ(259u, strlen(MakeFullPath("")));
  SetBaseFolder((std::string(258, 'b') + "\\").c_str());
  EXPECT_EQ(259u, strlen(MakeFullPath("")));
  EXPECT_EQ('b', MakeFullPath("")[0]);
  EXPECT_TRUE(reports.Reports().empty());

  // Neither the old folder nor none at all: the folder meant is unusable,
  // so names stay unresolved until a folder is set again.
  for (size_t length : {259u, 5000u}) {
    // A usable folder is set again in each round, so the empty answers prove that it was dropped
    // and not merely that none was set.
    SetBaseFolder("C:\\Old");
    reports.Clear();
    SetBaseFolder(std::string(length, 'c').c_str());
    EXPECT_TRUE(reports.Contains("Base folder too long"));
    EXPECT_STREQ("", MakeFullPath(""));
    EXPECT_STREQ("", MakeFullPath("Er00316.cdf"));
    EXPECT_TRUE(reports.Contains("No base folder"));
  }
  SetBaseFolder("C:\\New");
  EXPECT_STREQ("C:\\New\\x.dat", MakeFullPath("x.dat"));
}

// A data file that also lies in the current folder is not found there once
// the base folder could not be set.
TEST(BaseFolderTest, UnsetBaseFolderOpensNothingFromTheCurrentFolder) {
  TempFolder folder;
  const std::string name = "Er00316.cdf";
  // The file really exists under its bare name in the current folder, so falling back to the
  // unresolved name would open it and fail the test.
  WriteFile(folder.Join(name), "data of the current folder");
  char previous[4096] = "";
  ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
  ASSERT_EQ(0, chdir(folder.Path().c_str()));
  DiagCapture reports;
  SetBaseFolder(std::string(300, 'p').c_str());
  CCFileStream stream(name.c_str(), CCFileStream::kRead);
  EXPECT_TRUE(stream.IsFailed());
  EXPECT_TRUE(reports.Contains("No base folder"));
  // The checks above are EXPECTs, which carry on after a failure, so the previous folder is still
  // restored for later tests.
  ASSERT_EQ(0, chdir(previous));
  SetBaseFolder("C:\\Data");
}

TEST(BaseFolderTest, TooLongPathIsReportedAndAnsweredEmpty) {
  SetBaseFolder("C:\\Data");  // 8 characters with the backslash
  DiagCapture reports;
  // 8 + 251 gives exactly 259 characters; one more is refused. Unlike a folder that is too long, a
  // name that is too long leaves the base folder in force, as the last check shows.
  const std::string fits(251, 'f');
  EXPECT_EQ(259u, strlen(MakeFullPath(fits.c_str())));
  EXPECT_TRUE(reports.Reports().empty());

  EXPECT_STREQ("", MakeFullPath(std::string(252, 'g').c_str()));
  EXPECT_STREQ("", MakeFullPath(std::string(10000, 'g').c_str()));
  EXPECT_EQ(2, reports.Count(DIAG_ERROR));
  EXPECT_TRUE(reports.Contains("File Error : Path too long"));
  EXPECT_STREQ("C:\\Data\\", MakeFullPath(""));
}

TEST(BaseFolderTest, FromCommandLine) {
  // A first argument that is not empty becomes the folder and later ones are ignored; otherwise
  // the program's path is cut after its last backslash.
  struct Case { const char* commandLine; const char* expected; } cases[] = {
      {"\"C:\\Prog Dir\\app.exe\"", "C:\\Prog Dir\\"},
      {"\"C:\\Prog Dir\\app.exe\" D:\\Work", "D:\\Work\\"},
      {"\"C:\\Prog Dir\\app.exe\"   ", "C:\\Prog Dir\\"},
      {"\"C:\\Prog Dir\\app.exe\" \"D:\\My Work\" second", "D:\\My Work\\"},
      {"\"C:\\Prog Dir\\app.exe\" D:\\Work\\ second", "D:\\Work\\"},
      {"\"C:\\Prog Dir\\app.exe\" \"\"", "C:\\Prog Dir\\"},  // an empty argument names nothing
      // Program names need not be letters, digits, points and underscores.
      {"\"C:\\Prog Dir\\my-setup 2.exe\"", "C:\\Prog Dir\\"},
      // Unquoted paths end at the first blank.
      {"C:\\Prog\\app.exe", "C:\\Prog\\"},
      {"C:\\Prog\\app.exe D:\\Work", "D:\\Work\\"},
      {"  \"\\\\server\\share\\app.exe\"", "\\\\server\\share\\"},
      // A bare program name was started from the current folder.
      {"app.exe", ".\\"},
      {"", ".\\"},
  };
  for (const Case& c : cases) {
    // Set to a folder that no case expects, so a call that changed nothing would be noticed.
    SetBaseFolder("C:\\Before");
    InitBaseFolderFromCommandLine(c.commandLine);
    EXPECT_STREQ(c.expected, MakeFullPath("")) << c.commandLine;
  }
}

// An argument that is too long does not fall back to the program's own folder: names stay
// unresolved instead of becoming C:\Prog\.
TEST(BaseFolderTest, FromCommandLineWithTooLongArgumentLeavesNamesUnresolved) {
  DiagCapture reports;
  const std::string line = "\"C:\\Prog\\app.exe\" " + std::string(300, 'w');
  InitBaseFolderFromCommandLine(line.c_str());
  EXPECT_TRUE(reports.Contains("Base folder too long"));
  EXPECT_STREQ("", MakeFullPath(""));
}

}  // namespace
