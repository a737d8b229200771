// Where a write to a name lands, links followed as the system follows
// them: the file a link or a chain leads to, there or not yet, and no file
// at all for a loop; finding it leaves every file and link as it was.
#include "platform/portable/ccwrtarg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/portable/filepath.h"
#include "tests/support/filelinks.h"
#include "tests/support/namechanges.h"
#include "tests/support/tempfolder.h"

namespace {

// Names as the system compares them: letter case aside on Windows.
std::string Comparable(std::string name) {
#ifdef _WIN32
  std::transform(name.begin(), name.end(), name.begin(), [](char c) { return (char)std::tolower((unsigned char)c); });
#endif
  return name;
}

struct Reach {
  const char* what;
  // {text, link} from the folder, '/' between steps.
  std::vector<std::pair<std::string, std::string>> links;
  const char* name;
  CCWriteTarget::Kind kind;
  // The name it leads to; null: the name as given.
  const char* reached;
};

// Under Wine in the prefix and on the host's own drive (Z:) both: nothing
// marks the host's links as links to a Windows program, on either.
TEST(WriteTargetTest, ANameLeadsWhereItsLinksLeadAndFindingItChangesNothing) {
  const std::vector<Reach> cases = {
      {"a file", {}, "docs/file.txt", CCWriteTarget::FILE_THERE, nullptr},
      {"no file", {}, "docs/new.txt", CCWriteTarget::NO_FILE_YET, nullptr},
      {"no folder", {}, "missing/new.txt", CCWriteTarget::NO_FILE_YET, nullptr},
      {"a link to a file", {{"file.txt", "docs/link.txt"}}, "docs/link.txt", CCWriteTarget::FILE_THERE,
       "docs/file.txt"},
      {"a linked folder", {{"docs", "linked"}}, "linked/file.txt", CCWriteTarget::FILE_THERE, "docs/file.txt"},
      {"a link to a missing file", {{"../other/new.txt", "docs/link.txt"}}, "docs/link.txt",
       CCWriteTarget::NO_FILE_YET, "other/new.txt"},
      {"a chain to a missing file", {{"link.txt", "docs/first.txt"}, {"new.txt", "docs/link.txt"}},
       "docs/first.txt", CCWriteTarget::NO_FILE_YET, "docs/new.txt"},
      {"a loop", {{"two.txt", "docs/one.txt"}, {"one.txt", "docs/two.txt"}}, "docs/one.txt",
       CCWriteTarget::LEADS_NOWHERE, nullptr},
  };
  std::vector<std::string> roots = {TempFolder::SystemTempRoot()};
  if (!HostDriveTempRoot().empty()) roots.push_back(HostDriveTempRoot());
  for (const std::string& root : roots) {
    for (const Reach& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", in " + root);
      TempFolder folder(root);
      SymbolicLinks links;
      ASSERT_TRUE(folder.Created());
      ASSERT_TRUE(folder.MakeFolder("docs") && folder.MakeFolder("other"));
      ASSERT_TRUE(folder.Store(LocalName("docs/file.txt"), "file"));
      std::vector<std::pair<std::string, std::string>> made;
      for (const auto& link : c.links) made.push_back({link.first, NameIn(folder, link.second)});
      ASSERT_TRUE(links.MakeAsWritten(made));
      const auto listing = [&folder]() {
        return std::vector<std::vector<std::string>>{FileNamesIn(NameIn(folder, "docs")),
                                                     FileNamesIn(NameIn(folder, "other"))};
      };
      const std::vector<std::vector<std::string>> before = listing();

      const std::string name = NameIn(folder, c.name);
      const CCWriteTarget target(name.c_str());
      EXPECT_EQ(c.kind, target.GetKind());
      const std::string reached =
          c.reached ? (const char*)filepath::ResolvedPath(NameIn(folder, c.reached).c_str()) : name;
      EXPECT_EQ(Comparable(reached), Comparable(target.GetName()));
      EXPECT_EQ(before, listing()) << "no file made or left";
      EXPECT_EQ("<missing>", folder.Load(LocalName("docs/new.txt")));
      EXPECT_EQ("<missing>", folder.Load(LocalName("other/new.txt")));
    }
  }
}

}  // namespace
