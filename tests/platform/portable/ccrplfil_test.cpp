// The replacement writer: the target changes only when the whole new version
// reached the disk, in one step, and a failure anywhere (a refused target, a
// write or the last flush that fails) leaves it as it was with no scratch
// file beside it. Devices are written in place.
#include "platform/portable/ccrplfil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/diagcapture.h"
#include "tests/support/filelinks.h"
#include "tests/support/fullfs.h"
#include "tests/support/tempfolder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
const char kNullDevice[] = "NUL";
#else
const char kNullDevice[] = "/dev/null";
#endif

class ReplacementFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_folder.Created()); }
  std::string PathOf(const std::string& name) const { return m_folder.Join(name); }

  // The files in the test's folder, so that a scratch file left beside the
  // target shows.
  std::vector<std::string> Names() const { return FileNamesIn(m_folder.Path()); }

  TempFolder m_folder;
};

TEST_F(ReplacementFileTest, TargetChangesOnlyAtCommit) {
  ASSERT_TRUE(m_folder.Store("doc", "old version"));
  CCReplacementFile file(PathOf("doc").c_str());
  ASSERT_NE(nullptr, file.Open("wb"));
  EXPECT_FALSE(file.IsInPlace());
  ASSERT_TRUE(file.Write("new", 3));
  // A writer may reopen its output in another mode and go on.
  ASSERT_NE(nullptr, file.Open("ab"));
  ASSERT_TRUE(file.Write(" version", 8));
  EXPECT_EQ("old version", m_folder.Load("doc"));
  EXPECT_EQ(2u, Names().size()) << "the new version is written beside the target";
  DiagCapture diag;
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ("new version", m_folder.Load("doc"));
  EXPECT_EQ(std::vector<std::string>{"doc"}, Names());
  EXPECT_EQ(0, diag.Failures());
}

TEST_F(ReplacementFileTest, NewTargetIsCreated) {
  CCReplacementFile file(PathOf("new").c_str());
  ASSERT_NE(nullptr, file.Open("wb"));
  ASSERT_TRUE(file.Write("text", 4));
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ("text", m_folder.Load("new"));
  EXPECT_EQ(std::vector<std::string>{"new"}, Names());
}

TEST_F(ReplacementFileTest, UncommittedVersionLeavesNoTrace) {
  ASSERT_TRUE(m_folder.Store("doc", "old version"));
  {
    CCReplacementFile file(PathOf("doc").c_str());
    ASSERT_NE(nullptr, file.Open("wb"));
    ASSERT_TRUE(file.Write("half", 4));
  }
  EXPECT_EQ("old version", m_folder.Load("doc"));
  EXPECT_EQ(std::vector<std::string>{"doc"}, Names());
}

TEST_F(ReplacementFileTest, RefusedTargetsAreReportedAndKept) {
  ASSERT_TRUE(m_folder.Store("locked", "kept"));
  ASSERT_TRUE(m_folder.MakeReadOnly("locked"));
  ASSERT_TRUE(m_folder.MakeFolder("folder"));
  struct Case {
    std::string target;
    const char* report;
  } cases[] = {
      {"", "No file name"},
      {PathOf("locked"), "read-only"},
      {PathOf("folder"), "folder"},
      {PathOf("missing") + TempFolder::Separator() + "doc", "cannot be written beside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    DiagCapture diag;
    CCReplacementFile file(c.target.c_str());
    EXPECT_EQ(nullptr, file.Open("wb"));
    EXPECT_TRUE(diag.Contains(c.report));
  }
  EXPECT_EQ("kept", m_folder.Load("locked"));
  EXPECT_EQ(std::vector<std::string>{"locked"}, Names());
}

// What one write and its commit come to, also in a child: committed, and reported.
enum { COMMITTED = 1, REPORTED = 2 };

int WriteAndCommit(const std::string& target, const std::string& text) {
  DiagCapture diag;
  CCReplacementFile file(target.c_str());
  bool committed = file.Open("wb") && file.Write(text.data(), text.size());
  committed = file.Commit() && committed;
  return (committed ? COMMITTED : 0) | (diag.Errors() > 0 ? REPORTED : 0);
}

// A link is followed: the file it names gets the new version, written
// beside that file, and the link stays a link; a name reached through a
// linked folder is the file in the folder the link names. Under Wine the
// links are the host's, which Windows programs see as plain files.
TEST_F(ReplacementFileTest, LinkedTargetReplacesTheFileItNames) {
  const std::string sep(1, TempFolder::Separator());
  ASSERT_TRUE(m_folder.MakeFolder("real"));
  ASSERT_TRUE(m_folder.MakeFolder("links"));
  ASSERT_TRUE(m_folder.Store("real" + sep + "doc", "old version"));
  SymbolicLinks links;
  ASSERT_TRUE(links.Make(PathOf("real" + sep + "doc"), PathOf("links" + sep + "doc")));
  ASSERT_TRUE(links.Make(PathOf("real"), PathOf("folder")));
  for (const std::string& target : {"links" + sep + "doc", "folder" + sep + "doc"}) {
    SCOPED_TRACE(target);
    const std::string version = "new version through " + target;
    EXPECT_EQ(COMMITTED, WriteAndCommit(PathOf(target), version));
    EXPECT_EQ(version, m_folder.Load("real" + sep + "doc"));
    EXPECT_TRUE(IsSymbolicLink(PathOf("links" + sep + "doc")));
    EXPECT_EQ(std::vector<std::string>{"doc"}, FileNamesIn(PathOf("real"))) << "no scratch file left";
  }
}

// A device cannot be replaced by a rename; it is written in place.
TEST_F(ReplacementFileTest, DeviceIsWrittenInPlace) {
  CCReplacementFile file(kNullDevice);
  ASSERT_NE(nullptr, file.Open("wb"));
  EXPECT_TRUE(file.IsInPlace());
  EXPECT_STREQ(kNullDevice, file.GetScratchName());
  EXPECT_TRUE(file.Write("discarded", 9));
  EXPECT_TRUE(file.Commit());
#ifndef _WIN32
  struct stat info;
  ASSERT_EQ(0, stat(kNullDevice, &info));
  EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device was replaced by a file";
#endif
}

#ifdef _WIN32
// A target that another program holds open cannot be replaced.
TEST_F(ReplacementFileTest, TargetHeldOpenIsKept) {
  ASSERT_TRUE(m_folder.Store("doc", "old version"));
  HANDLE held = CreateFileA(PathOf("doc").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  DiagCapture diag;
  {
    CCReplacementFile file(PathOf("doc").c_str());
    ASSERT_NE(nullptr, file.Open("wb"));
    ASSERT_TRUE(file.Write("new", 3));
    EXPECT_FALSE(file.Commit());
  }
  CloseHandle(held);
  EXPECT_TRUE(diag.Contains("cannot be replaced"));
  EXPECT_EQ("old version", m_folder.Load("doc"));
  EXPECT_EQ(std::vector<std::string>{"doc"}, Names());
}
#else
// A text shorter than the stream's buffer: every write goes well and only the
// last flush meets the limit.
TEST_F(ReplacementFileTest, FailureAtTheLastFlushKeepsTheTarget) {
  ASSERT_TRUE(m_folder.Store("doc", "old version"));
  const std::string text(22, 'n');
  EXPECT_EQ(REPORTED, RunWithFileSizeLimit(10, [&] { return WriteAndCommit(PathOf("doc"), text); }));
  EXPECT_EQ("old version", m_folder.Load("doc"));
  EXPECT_EQ(std::vector<std::string>{"doc"}, Names());

  // /dev/full, written in place, fails the same way and stays a device.
  EXPECT_EQ(REPORTED, WriteAndCommit("/dev/full", text));
  struct stat info;
  ASSERT_EQ(0, stat("/dev/full", &info));
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(ReplacementFileTest, FullFileSystemKeepsTheTarget) {
  SmallFileSystem disk(m_folder.Path(), 64 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here (mounting needs privilege)";
  ASSERT_TRUE(disk.Store("doc", "old version"));
  ASSERT_TRUE(disk.Fill());
  EXPECT_EQ(REPORTED, WriteAndCommit(disk.Join("doc"), std::string(22, 'n')));
  EXPECT_EQ(REPORTED, WriteAndCommit(disk.Join("new"), std::string(22, 'n')));
  EXPECT_EQ("old version", disk.Load("doc"));
  EXPECT_EQ("<missing>", disk.Load("new"));
}

TEST_F(ReplacementFileTest, NewVersionKeepsThePermissions) {
  ASSERT_TRUE(m_folder.Store("doc", "old version"));
  ASSERT_EQ(0, chmod(PathOf("doc").c_str(), 0640));
  EXPECT_EQ(COMMITTED, WriteAndCommit(PathOf("doc"), "new version"));
  struct stat info;
  ASSERT_EQ(0, stat(PathOf("doc").c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 07777);
}
#endif

}  // namespace
