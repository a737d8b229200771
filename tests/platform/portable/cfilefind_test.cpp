/*
 * Checks which names a wildcard search visits and what the finder says about the file it stands
 * on. The fixture fills a temporary folder with five files and one subfolder, mixing letter case,
 * a name without an extension and one with high bytes. Names collects a whole search for
 * comparison, while the second test steps by hand to query attributes and then goes past the end.
 * A search starts with FindFile, but a file can be described only after FindNextFile has stepped
 * onto it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/portable/cfilefind.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

class CFileFindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.Created());
    ASSERT_TRUE(m_folder.Store("a.txt", "12345"));
    ASSERT_TRUE(m_folder.Store("B.TXT", ""));
    ASSERT_TRUE(m_folder.Store("c.dat", "c"));
    ASSERT_TRUE(m_folder.Store("noext", ""));
    ASSERT_TRUE(m_folder.Store("\xC7\xE1.txt", ""));
    ASSERT_TRUE(m_folder.MakeFolder("sub"));
  }

  // The names a search visits, each once, following the documented loop.
  std::multiset<std::string> Names(const std::string& pattern) {
    // A multiset keeps duplicates, so a file visited twice fails the comparison, while the order
    // of the visits does not matter.
    std::multiset<std::string> names;
    CFileFind finder;
    for (BOOL more = finder.FindFile(pattern.c_str()); more;) {
      // The result tells whether another file follows, not whether this step worked. The name must
      // therefore be taken even when it is FALSE, or the last file would be lost.
      more = finder.FindNextFile();
      names.insert(std::string(finder.GetFileName()));
    }
    return names;
  }

  TempFolder m_folder;
};

TEST_F(CFileFindTest, WildcardsSelectNames) {
  using Names_t = std::multiset<std::string>;
  // Matching ignores letter case, so "*.txt" also finds B.TXT.
  EXPECT_EQ((Names_t{"a.txt", "B.TXT", "\xC7\xE1.txt"}), Names(m_folder.Join("*.txt")));
  EXPECT_EQ((Names_t{"c.dat"}), Names(m_folder.Join("?.dat")));
  // The pattern "noext.*" matches a name with no dot at all, and "*.*" below likewise finds every
  // entry, including the two dot folders.
  EXPECT_EQ((Names_t{"noext"}), Names(m_folder.Join("noext.*")));
  EXPECT_EQ((Names_t{".", "..", "a.txt", "B.TXT", "c.dat", "noext", "\xC7\xE1.txt", "sub"}),
            Names(m_folder.Join("*.*")));
  EXPECT_EQ((Names_t{"sub"}), Names(m_folder.Join("s*")));
  EXPECT_EQ((Names_t{}), Names(m_folder.Join("zz*")));
  // A missing folder gives an empty search, just like a pattern that matches nothing.
  EXPECT_EQ((Names_t{}), Names(m_folder.Join("no-folder\\*")));
  // '\\' separates folders on every system.
  EXPECT_EQ((Names_t{"c.dat"}), Names(m_folder.Path() + "\\c.*"));
}

TEST_F(CFileFindTest, DescribesTheFileSteppedOnto) {
  ASSERT_TRUE(m_folder.MakeReadOnly("c.dat"));
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile(m_folder.Join("*").c_str()));
  // The root ends with the separator, so root plus name gives the full path compared in the loop.
  const std::string root = m_folder.Path() + TempFolder::Separator();
  EXPECT_STREQ(root.c_str(), finder.GetRoot());

  int seen = 0;
  // Starting with TRUE is right because FindFile was asserted to succeed above.
  for (BOOL more = TRUE; more;) {
    more = finder.FindNextFile();
    ++seen;
    const std::string name(finder.GetFileName());
    EXPECT_STREQ((root + name).c_str(), finder.GetFilePath());
    if (name == "a.txt") {
      EXPECT_EQ(5u, finder.GetLength());
      EXPECT_STREQ("a", finder.GetFileTitle());
      EXPECT_FALSE(finder.IsDirectory());
      EXPECT_FALSE(finder.IsReadOnly());
    } else if (name == "c.dat") {
      EXPECT_TRUE(finder.IsReadOnly());
    } else if (name == "sub") {
      EXPECT_TRUE(finder.IsDirectory());
      EXPECT_FALSE(finder.IsDots());
    } else if (name == "." || name == "..") {
      EXPECT_TRUE(finder.IsDots());
    }
    EXPECT_FALSE(finder.IsHidden()) << name;
  }
  // Five files, "sub", "." and ".." make 8 entries.
  EXPECT_EQ(8, seen);

  // Stepping on after the last file is a programming error, reported.
  DiagCapture diag;
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_EQ(1, diag.Asserts());
  finder.Close();
  // Asking for a name after Close gives an empty string and a second assert.
  EXPECT_STREQ("", finder.GetFileName());
  EXPECT_EQ(2, diag.Asserts());
}

}  // namespace
