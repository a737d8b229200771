// Where a write to a name lands, links followed as the system follows
// them: the file a link or a chain leads to, there or not yet, no file at
// all for a loop or too long a chain, and a file no write reaches where the
// system refuses the way there; finding it leaves every file and link as
// it was.
#include "platform/portable/ccwrtarg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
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
  // A folder whose right of entry is taken from the user first.
  const char* closed = nullptr;
};

#ifdef _WIN32
const bool kWindows = true;
#else
const bool kWindows = false;
#endif

// A name no system keeps: longer than one step may be.
const std::string kTooLong(300, 'n');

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
      {"a chain of 40 to a file", ChainOfLinks(40, "docs", "c", "file.txt"), "docs/c0.txt",
       CCWriteTarget::FILE_THERE, "docs/file.txt"},
      {"a chain of 41 to a file", ChainOfLinks(41, "docs", "c", "file.txt"), "docs/c0.txt",
       CCWriteTarget::LEADS_NOWHERE, nullptr},
      {"a chain of 40 to a missing file", ChainOfLinks(40, "docs", "c", "new.txt"), "docs/c0.txt",
       CCWriteTarget::NO_FILE_YET, "docs/new.txt"},
      {"a chain of 41 to a missing file", ChainOfLinks(41, "docs", "c", "new.txt"), "docs/c0.txt",
       CCWriteTarget::LEADS_NOWHERE, nullptr},
      // The system refuses the way: the name as given, and no write there.
      {"a link through a file", {{"file.txt/new.txt", "docs/link.txt"}}, "docs/link.txt",
       CCWriteTarget::CANNOT_BE_WRITTEN, nullptr},
      {"a link to a name too long", {{kTooLong, "docs/link.txt"}}, "docs/link.txt", CCWriteTarget::CANNOT_BE_WRITTEN,
       nullptr},
      {"a link into a folder closed to the user", {{"../other/file.txt", "docs/link.txt"}}, "docs/link.txt",
       CCWriteTarget::CANNOT_BE_WRITTEN, nullptr, "other"},
      // Windows drops a dot or a blank at a name's end: no Windows name
      // reaches these files, which are the host's under Wine.
      {"a link to a missing name ending in a dot", {{"new.", "docs/link.txt"}}, "docs/link.txt",
       kWindows ? CCWriteTarget::CANNOT_BE_WRITTEN : CCWriteTarget::NO_FILE_YET, kWindows ? nullptr : "docs/new."},
      {"a link to a missing name ending in a blank", {{"new ", "docs/link.txt"}}, "docs/link.txt",
       kWindows ? CCWriteTarget::CANNOT_BE_WRITTEN : CCWriteTarget::NO_FILE_YET, kWindows ? nullptr : "docs/new "},
      {"a link to a file whose name ends in a dot", {{"dotted.", "docs/link.txt"}}, "docs/link.txt",
       kWindows ? CCWriteTarget::CANNOT_BE_WRITTEN : CCWriteTarget::FILE_THERE, kWindows ? nullptr : "docs/dotted."},
  };
  std::vector<std::string> roots = {TempFolder::SystemTempRoot()};
  if (!HostDriveTempRoot().empty()) roots.push_back(HostDriveTempRoot());
  for (const std::string& root : roots) {
    // Each case in a folder of its own, the links of all made in one go and
    // read in one go: under Wine each is a run of a host program.
    TempFolder folder(root);
    SymbolicLinks links;
    ASSERT_TRUE(folder.Created());
    std::vector<std::pair<std::string, std::string>> made;
    std::vector<std::string> names, texts;
    std::vector<size_t> owners;
    const auto in = [&folder](size_t n, const std::string& name) {
      return NameIn(folder, "case" + std::to_string(n) + "/" + name);
    };
    for (size_t n = 0; n < cases.size(); ++n) {
      ASSERT_TRUE(folder.MakeFolder("case" + std::to_string(n)));
      ASSERT_TRUE(folder.MakeFolder(LocalName("case" + std::to_string(n) + "/docs")) &&
                  folder.MakeFolder(LocalName("case" + std::to_string(n) + "/other")));
      ASSERT_TRUE(StoreExact(in(n, "docs/file.txt"), "file") && StoreExact(in(n, "other/file.txt"), "file"));
      ASSERT_TRUE(StoreExact(in(n, "docs/dotted."), "dotted"));
      for (const auto& link : cases[n].links) {
        made.push_back({link.first, in(n, link.second)});
        names.push_back(in(n, link.second));
        owners.push_back(n);
        texts.push_back(link.first);
      }
    }
    ASSERT_TRUE(links.MakeAsWritten(made));

    for (size_t n = 0; n < cases.size(); ++n) {
      const Reach& c = cases[n];
      SCOPED_TRACE(std::string(c.what) + ", in " + root);
      const auto listing = [&in, n]() {
        return std::vector<std::vector<std::string>>{FileNamesIn(in(n, "docs")), FileNamesIn(in(n, "other"))};
      };
      const std::vector<std::vector<std::string>> before = listing();
      const std::string name = in(n, c.name);
      {
        std::unique_ptr<FolderClosed> closed(c.closed ? new FolderClosed(in(n, c.closed)) : nullptr);
        if (closed && !closed->Refuses("file.txt")) {
          NoteRightNotTaken(c.what);
          continue;
        }
        const CCWriteTarget target(name.c_str());
        EXPECT_EQ(c.kind, target.GetKind());
        const std::string reached = c.reached ? (const char*)filepath::ResolvedPath(in(n, c.reached).c_str()) : name;
        EXPECT_EQ(Comparable(reached), Comparable(target.GetName()));
        EXPECT_EQ(c.kind == CCWriteTarget::CANNOT_BE_WRITTEN, *target.GetCause() != '\0') << target.GetCause();
      }
      EXPECT_EQ(before, listing()) << "no file made or left";
      for (const char* missing : {"docs/new.txt", "other/new.txt", "docs/new.", "docs/new", "docs/new ", "docs/dotted"})
        EXPECT_EQ("<missing>", LoadExact(in(n, missing))) << missing;
      EXPECT_EQ("dotted", LoadExact(in(n, "docs/dotted.")));
    }
    const std::vector<std::string> now = LinkTexts(names);
    ASSERT_EQ(names.size(), now.size());
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(texts[i], now[i]) << "every link as it was made: " << cases[owners[i]].what << ", " << names[i];
  }
}

}  // namespace
