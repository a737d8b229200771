/*
 * Checks that CCTempFiles creates empty scratch files under a folder and prefix, remembers the
 * names it gave out, and deletes the files it still holds when it is destroyed. Most tests take
 * names from NewName inside a TempFolder and then look at the disk with FileExists. Where the
 * destructor is under test, the manager sits in an inner block and the names are copied into
 * strings declared outside it, so they can be checked after it is gone.
 */
#include "lib/editor/cctmpfil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/editor/edtestutl.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

TEST(TempFilesTest, FolderGetsOneTrailingBackslashAndCallerStringStays) {
  struct Case {
    const char* folder;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\scratch", "C:\\scratch\\"},
      {"C:\\scratch\\", "C:\\scratch\\"},
      {"relative", "relative\\"},
  };
  for (const Case& c : cases) {
    // A writable copy, so a backslash added in the caller's own buffer would show in the
    // comparison below.
    char given[64];
    std::snprintf(given, sizeof given, "%s", c.folder);
    CCTempFiles files(given, "ed");
    EXPECT_STREQ(c.expected, files.GetFolder()) << c.folder;
    EXPECT_STREQ(c.folder, given) << "the caller's string must not change";
    EXPECT_STREQ("ed", files.GetPrefix());
  }
}

TEST(TempFilesTest, RemoveDeletesOneOfItsOwnFilesAndForgetsIt) {
  TempFolder folder;
  ASSERT_TRUE(folder.Created());
  CCTempFiles files(folder.Path().c_str(), "edt");
  const std::string kept = files.NewName();
  const std::string gone = files.NewName();
  EXPECT_TRUE(files.Remove(gone.c_str()));
  EXPECT_FALSE(FileExists(gone));
  EXPECT_TRUE(FileExists(kept));
  EXPECT_EQ(1, files.GetNameCount());
  // The first call dropped the name, so the same string is now refused like one never given out.
  EXPECT_FALSE(files.Remove(gone.c_str())) << "no longer one of its names";
  // Being in the manager's folder is not enough for Remove to delete a file; the name must be one
  // that NewName returned.
  const std::string foreign = folder.Join("foreign.txt");
  FILE* file = std::fopen(NativePath(foreign).c_str(), "wb");
  ASSERT_NE(nullptr, file);
  std::fclose(file);
  EXPECT_FALSE(files.Remove(foreign.c_str()));
  EXPECT_TRUE(FileExists(foreign)) << "a file it did not make stays";
}

TEST(TempFilesTest, NamesAreDistinctFilesInTheFolderAndGoWithTheManager) {
  TempFolder folder;
  ASSERT_TRUE(folder.Created());
  std::string first, second;
  {
    CCTempFiles files(folder.Path().c_str(), "edt");
    const char* name = files.NewName();
    ASSERT_NE(nullptr, name);
    first = name;
    name = files.NewName();
    ASSERT_NE(nullptr, name);
    second = name;
    EXPECT_NE(first, second);
    EXPECT_EQ(2, files.GetNameCount());
    // Each name is an existing, empty file in the folder, beginning with the
    // prefix.
    for (const std::string& made : {first, second}) {
      EXPECT_EQ(0u, made.find(folder.Path() + "\\")) << made;
      // Skips the folder and its backslash, then compares as many characters as the prefix has.
      EXPECT_EQ(0u, made.compare(folder.Path().size() + 1, 3, "edt")) << made;
      EXPECT_TRUE(FileExists(made)) << made;
    }
  }
  EXPECT_FALSE(FileExists(first));
  EXPECT_FALSE(FileExists(second));
}

TEST(TempFilesTest, DestructionIgnoresAFileAlreadyDeleted) {
  TempFolder folder;
  // Declared outside the block, so it also catches what the destructor reports.
  DiagCapture diag;
  std::string kept;
  {
    CCTempFiles files(folder.Path().c_str(), "edt");
    std::string gone = files.NewName();
    kept = files.NewName();
    // Deleted without telling the manager, which still has the name on its list when it is
    // destroyed.
    ASSERT_EQ(0, std::remove(NativePath(gone).c_str()));
  }
  EXPECT_FALSE(FileExists(kept));
  EXPECT_EQ(0, diag.Failures());
}

TEST(TempFilesTest, RemoveAllDeletesNothingAndReportsMinusOne) {
  TempFolder folder;
  ASSERT_TRUE(folder.Store("a.txt", "a"));
  ASSERT_TRUE(folder.Store("b.dat", "b"));
  CCTempFiles files(folder.Path().c_str(), "edt");
  std::string made = files.NewName();
  // Even the manager's own file survives this call, as the last check shows.
  EXPECT_EQ(-1, files.RemoveAll());
  EXPECT_EQ("a", folder.Load("a.txt"));
  EXPECT_EQ("b", folder.Load("b.dat"));
  EXPECT_TRUE(FileExists(made));
}

TEST(TempFilesTest, NoNameInAFolderThatCannotHoldFiles) {
  TempFolder folder;
  ASSERT_TRUE(folder.Store("plainfile", "x"));
  const std::string unusable[] = {folder.Join("missing"), folder.Join("plainfile")};
  for (const std::string& path : unusable) {
    // A fresh capture for each path, so the report for the first cannot satisfy the check for the
    // second.
    DiagCapture diag;
    CCTempFiles files(path.c_str(), "edt");
    EXPECT_EQ(nullptr, files.NewName()) << path;
    EXPECT_EQ(0, files.GetNameCount()) << "nothing is remembered";
    EXPECT_TRUE(diag.Contains("Temporary File Error")) << path;
  }
}

TEST(TempFilesTest, PlatformTemporaryFolderServesNames) {
  std::string made;
  {
    CCTempFiles files("edt");
    // Must stop the test when it fails: with an empty folder, the index of the last character
    // below would wrap around.
    ASSERT_FALSE(files.GetFolder().IsEmpty());
    const char* folder = files.GetFolder();
    const char last = folder[std::strlen(folder) - 1];
    EXPECT_TRUE(last == '\\' || last == '/');
    const char* name = files.NewName();
    ASSERT_NE(nullptr, name);
    made = name;
    EXPECT_TRUE(FileExists(made));
  }
  EXPECT_FALSE(FileExists(made));
}

}  // namespace
