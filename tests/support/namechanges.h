// What other programs do to a file's names while a document opened from it
// is still open, one line a case: after "docs/opened.txt" of a test's folder
// was opened, a change, the name a save then goes to, and whether that name
// reaches the file that was opened (the same file whatever its name now) or
// another one (a new file at its old name, another file or a link to one,
// no file yet).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/filelinks.h"
#include "tests/support/tempfolder.h"

// A name of the table ('/' between steps) as the test's system writes it,
// inside the folder and as TempFolder takes it.
inline std::string LocalName(std::string name) {
  std::replace(name.begin(), name.end(), '/', TempFolder::Separator());
  return name;
}
inline std::string NameIn(const TempFolder& folder, const std::string& name) { return folder.Join(LocalName(name)); }

struct NameChange {
  const char* what;
  bool (*change)(const TempFolder& folder, SymbolicLinks& links);
  // Where the save goes.
  const char* target;
  // It reaches the opened file.
  bool reachesOpened;
  // The opened file's name after the change; null when it is gone.
  const char* openedNow;
  // The symbolic link the change made on the way to the target (the target
  // itself or a folder of it), which stays a link whatever the save does;
  // null for none.
  const char* link;
};

// The opened file, with the folders the changes use.
inline bool StoreOpenedFile(const TempFolder& folder, const std::string& bytes) {
  return folder.MakeFolder("docs") && folder.MakeFolder("other") && folder.Store(LocalName("docs/opened.txt"), bytes);
}

inline const std::vector<NameChange>& NameChanges() {
  static const std::vector<NameChange> cases = {
      {"renamed",
       [](const TempFolder& f, SymbolicLinks&) {
         return MoveName(NameIn(f, "docs/opened.txt"), NameIn(f, "docs/renamed.txt"));
       },
       "docs/renamed.txt", true, "docs/renamed.txt", nullptr},
      {"moved to another folder",
       [](const TempFolder& f, SymbolicLinks&) {
         return MoveName(NameIn(f, "docs/opened.txt"), NameIn(f, "other/opened.txt"));
       },
       "other/opened.txt", true, "other/opened.txt", nullptr},
      {"its folder renamed",
       [](const TempFolder& f, SymbolicLinks&) { return MoveName(NameIn(f, "docs"), NameIn(f, "papers")); },
       "papers/opened.txt", true, "papers/opened.txt", nullptr},
      {"another hard link, the opened name removed",
       [](const TempFolder& f, SymbolicLinks&) {
         return MakeHardLink(NameIn(f, "docs/opened.txt"), NameIn(f, "docs/kept.txt")) &&
                RemoveFileName(NameIn(f, "docs/opened.txt"));
       },
       "docs/kept.txt", true, "docs/kept.txt", nullptr},
      {"a symbolic link to it, the opened name removed",
       [](const TempFolder& f, SymbolicLinks& links) {
         return MakeHardLink(NameIn(f, "docs/opened.txt"), NameIn(f, "docs/kept.txt")) &&
                links.Make(NameIn(f, "docs/kept.txt"), NameIn(f, "other/alias.txt")) &&
                RemoveFileName(NameIn(f, "docs/opened.txt"));
       },
       "other/alias.txt", true, "docs/kept.txt", "other/alias.txt"},
      {"a symbolic link to it beside it",
       [](const TempFolder& f, SymbolicLinks& links) {
         return links.Make(NameIn(f, "docs/opened.txt"), NameIn(f, "docs/alias.txt"));
       },
       "docs/alias.txt", true, "docs/opened.txt", "docs/alias.txt"},
      {"a symbolic link to it from another folder",
       [](const TempFolder& f, SymbolicLinks& links) {
         return links.Make(NameIn(f, "docs/opened.txt"), NameIn(f, "other/alias.txt"));
       },
       "other/alias.txt", true, "docs/opened.txt", "other/alias.txt"},
      {"a symbolic link to its folder",
       [](const TempFolder& f, SymbolicLinks& links) {
         return links.Make(NameIn(f, "docs"), NameIn(f, "other/linked"));
       },
       "other/linked/opened.txt", true, "docs/opened.txt", "other/linked"},
      {"a new file at its name, it moved aside",
       [](const TempFolder& f, SymbolicLinks&) {
         return MoveName(NameIn(f, "docs/opened.txt"), NameIn(f, "docs/aside.txt")) &&
                f.Store(LocalName("docs/opened.txt"), "new");
       },
       "docs/opened.txt", false, "docs/aside.txt", nullptr},
      // Not deleted first: a Linux file system (so Wine's too) gives the
      // next new file the number the deleted one had, often at once, and
      // by its number that is the opened file still.
      {"a new file put in its place",
       [](const TempFolder& f, SymbolicLinks&) {
         return f.Store(LocalName("docs/new.tmp"), "new") &&
                ReplaceByMoving(NameIn(f, "docs/new.tmp"), NameIn(f, "docs/opened.txt"));
       },
       "docs/opened.txt", false, nullptr, nullptr},
      {"no file at its name, it moved aside",
       [](const TempFolder& f, SymbolicLinks&) {
         return MoveName(NameIn(f, "docs/opened.txt"), NameIn(f, "docs/aside.txt"));
       },
       "docs/opened.txt", false, "docs/aside.txt", nullptr},
      {"a symbolic link to another file",
       [](const TempFolder& f, SymbolicLinks& links) {
         return f.Store(LocalName("docs/other.txt"), "other") &&
                links.Make(NameIn(f, "docs/other.txt"), NameIn(f, "other/alias.txt"));
       },
       "other/alias.txt", false, "docs/opened.txt", "other/alias.txt"},
      {"another file",
       [](const TempFolder& f, SymbolicLinks&) { return f.Store(LocalName("docs/other.txt"), "other"); },
       "docs/other.txt", false, "docs/opened.txt", nullptr},
  };
  return cases;
}
