// A file's identity follows the file, not its name: every name that reaches
// the file gives the same, a rename keeps it, another file has its own; and
// a file read open is told from a new file later put at its name.
#include "platform/portable/ccfileid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/portable/cfile.h"
#include "platform/portable/filepath.h"
#include "tests/support/namechanges.h"
#include "tests/support/tempfolder.h"

namespace {

struct Identity {
  unsigned long long volume = 0, index = 0;
  bool operator==(const Identity& other) const { return volume == other.volume && index == other.index; }
};

::testing::AssertionResult Read(const std::string& path, Identity* identity) {
  if (filepath::ReadFileIdentity(path.c_str(), &identity->volume, &identity->index))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no identity for " << path;
}

CCFileIdentity OpenAndRead(const std::string& path) {
  CFile file;
  EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) << path;
  return CCFileIdentity::OfOpenFile(file, path.c_str());
}

// The same file through each of its names, the open handle's too (Wine
// numbers a file by its inode, whatever name opened it); another file, and
// the folder, are others.
TEST(FileIdentityTest, EveryNameOfAFileGivesItsIdentityAndNoOtherFileDoes) {
  TempFolder folder;
  SymbolicLinks links;
  ASSERT_TRUE(folder.Created());
  ASSERT_TRUE(StoreOpenedFile(folder, "text"));
  ASSERT_TRUE(folder.Store(LocalName("docs/other.txt"), "text"));
  const std::string opened = NameIn(folder, "docs/opened.txt");
  Identity first;
  ASSERT_TRUE(Read(opened, &first));
  ASSERT_TRUE(MakeHardLink(opened, NameIn(folder, "docs/hard.txt")));
  ASSERT_TRUE(links.Make(opened, NameIn(folder, "other/symbolic.txt")));
  const std::string names[] = {opened, NameIn(folder, "docs/hard.txt"), NameIn(folder, "other/symbolic.txt"),
                               NameIn(folder, "other/../docs/./opened.txt")};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Identity again;
    ASSERT_TRUE(Read(name, &again));
    EXPECT_TRUE(again == first);
  }
  CFile file;
  ASSERT_TRUE(file.Open(opened.c_str(), CFile::modeRead));
  Identity held;
  ASSERT_TRUE(filepath::ReadOpenFileIdentity(file.m_hFile, &held.volume, &held.index));
  EXPECT_TRUE(held == first);
  file.Close();

  ASSERT_TRUE(MoveName(opened, NameIn(folder, "docs/renamed.txt")));
  Identity renamed, other, docs;
  ASSERT_TRUE(Read(NameIn(folder, "docs/renamed.txt"), &renamed));
  EXPECT_TRUE(renamed == first);
  ASSERT_TRUE(Read(NameIn(folder, "docs/other.txt"), &other));
  EXPECT_FALSE(other == first);
  ASSERT_TRUE(Read(NameIn(folder, "docs"), &docs));
  EXPECT_FALSE(docs == first);
  EXPECT_FALSE(Read(NameIn(folder, "docs/opened.txt"), &docs)) << "the name is free";
}

// A file read open and then given other names by another program: each
// name that reaches it is that file, also as the profile keeps it (read
// back before the change, as a restart does); a name that reaches another
// file, or none, is not.
TEST(FileIdentityTest, AFileReadOpenIsReachedByEveryNameItHasLaterAndByNoOtherFile) {
  for (const NameChange& c : NameChanges()) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    SymbolicLinks links;
    ASSERT_TRUE(folder.Created());
    ASSERT_TRUE(StoreOpenedFile(folder, "text"));
    const CCFileIdentity opened = OpenAndRead(NameIn(folder, "docs/opened.txt"));
    ASSERT_TRUE(opened.IsKnown());
    const CCFileIdentity kept = CCFileIdentity::FromStored(opened.GetPath(), opened.IdentityToStored());
    EXPECT_TRUE(kept.IsKnown());
    ASSERT_TRUE(c.change(folder, links));
    const std::string target = NameIn(folder, c.target);
    EXPECT_EQ(c.reachesOpened, opened.IsReachedBy(target.c_str()));
    EXPECT_EQ(c.reachesOpened, kept.IsReachedBy(target.c_str())) << "as the profile keeps it";
  }
}

// An identity read back while another file is at its name: a profile with
// another file's identity, or a file replaced while nobody watched. Which,
// nothing tells, so both the file at the name and the identity's file are
// reached, and no third one; read back with the name's own identity, only
// that file is.
TEST(FileIdentityTest, AnIdentityReadBackBesideAnotherFileAtItsNameLeavesTheNameDecidingToo) {
  TempFolder folder;
  ASSERT_TRUE(folder.Created());
  ASSERT_TRUE(StoreOpenedFile(folder, "text"));
  ASSERT_TRUE(folder.Store(LocalName("docs/other.txt"), "other"));
  ASSERT_TRUE(folder.Store(LocalName("docs/third.txt"), "third"));
  const std::string opened = NameIn(folder, "docs/opened.txt"), other = NameIn(folder, "docs/other.txt");
  const std::string path = (const char*)filepath::ResolvedPath(opened.c_str());
  const CCFileIdentity otherIdentity = OpenAndRead(other);
  const CCFileIdentity mixed = CCFileIdentity::FromStored(path.c_str(), otherIdentity.IdentityToStored());
  EXPECT_TRUE(mixed.IsKnown());
  EXPECT_TRUE(mixed.IsReachedBy(opened.c_str()));
  EXPECT_TRUE(mixed.IsReachedBy(NameIn(folder, "other/../docs/opened.txt").c_str()));
  EXPECT_TRUE(mixed.IsReachedBy(other.c_str()));
  EXPECT_FALSE(mixed.IsReachedBy(NameIn(folder, "docs/third.txt").c_str()));
  EXPECT_FALSE(mixed.IsReachedBy(NameIn(folder, "docs/new.txt").c_str()));
  EXPECT_EQ(otherIdentity.IdentityToStored(), mixed.IdentityToStored()) << "kept as it was read";

  const CCFileIdentity own = CCFileIdentity::FromStored(path.c_str(), OpenAndRead(opened).IdentityToStored());
  EXPECT_TRUE(own.IsReachedBy(opened.c_str()));
  EXPECT_FALSE(own.IsReachedBy(other.c_str()));
}

// A file system that gives no identity, a profile that kept only the
// name, or one whose identity is damaged (read loosely, a sign or an
// overflow would make it an identity of no file): the names decide, as
// before identities were kept.
TEST(FileIdentityTest, WithoutAnIdentityTheNamesDecide) {
  TempFolder folder;
  ASSERT_TRUE(folder.Created());
  ASSERT_TRUE(StoreOpenedFile(folder, "text"));
  const std::string opened = NameIn(folder, "docs/opened.txt");
  std::vector<std::string> damaged = {"", "damaged", "5A 0", "5A 12 extra", "5A", "0 0", "FFFFFFFFFFFFFFFFFFFFFFFF 1",
                                      "5A FFFFFFFFFFFFFFFFF", "00000000000000005A 12", "-1 -1", "+5A 12", "5A -12",
                                      "0x5A 12", "5A  12", " 5A 12", "5A 12 ", "5A\t12", "5 A 12", "5A 1 2", "5G 12",
                                      "5A 12\n"};
#ifdef _WIN32
  damaged.push_back("1FFFFFFFF 12");  // a volume serial number has 32 bits
#endif
  for (const std::string& stored : damaged) {
    SCOPED_TRACE(stored);
    const CCFileIdentity byName = CCFileIdentity::FromStored(filepath::ResolvedPath(opened.c_str()), stored);
    EXPECT_FALSE(byName.IsKnown());
    EXPECT_EQ("", byName.IdentityToStored());
    EXPECT_TRUE(byName.IsReachedBy(opened.c_str()));
    EXPECT_TRUE(byName.IsReachedBy(NameIn(folder, "other/../docs/opened.txt").c_str()));
    EXPECT_FALSE(byName.IsReachedBy(NameIn(folder, "docs/renamed.txt").c_str()));
  }
  EXPECT_FALSE(CCFileIdentity().IsReachedBy(opened.c_str())) << "no file";
  EXPECT_TRUE(CCFileIdentity::FromStored("", "5A 12").IsNone());
}

}  // namespace
