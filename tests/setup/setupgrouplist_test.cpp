// The list of existing program groups: read from the Start-menu folders the
// test fills in the prefix, ordered and searched without regard to case.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "setup/setupgrouplist.h"
#include "tests/setup/startgroups.h"
#include "tests/support/diagcapture.h"

namespace {

std::vector<std::string> Names(CSetupGroupList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i));
  return names;
}

// The names of the list that stand for one of the wanted ones, whatever
// their case, in the list's order: the prefix's own groups are left out.
std::vector<std::string> NamesAmong(CSetupGroupList& list, const std::vector<std::string>& wanted) {
  std::vector<std::string> found;
  for (const std::string& name : Names(list))
    for (const std::string& w : wanted)
      if (::lstrcmpiA(name.c_str(), w.c_str()) == 0) found.push_back(name);
  return found;
}

TEST(GroupList, ListsTheSubFoldersOfBothProgramsFoldersOnceInCaseBlindOrder) {
  StartMenuGroups groups;
  ASSERT_TRUE(groups.AddGroup(StartMenuGroups::kUser, "Accessories"));
  ASSERT_TRUE(groups.AddGroup(StartMenuGroups::kAllUsers, "accessories"));
  ASSERT_TRUE(groups.AddGroup(StartMenuGroups::kAllUsers, "zip tools"));
  ASSERT_TRUE(groups.AddGroup(StartMenuGroups::kUser, "Games"));
  ASSERT_TRUE(groups.AddGroup(StartMenuGroups::kAllUsers, "adobe"));
  ASSERT_TRUE(groups.AddFile(StartMenuGroups::kUser, "Uninstall Corvanel.lnk"));
  ASSERT_TRUE(groups.AddFile(StartMenuGroups::kAllUsers, "Notes.lnk"));

  CSetupGroupList list;
  EXPECT_EQ(0, list.GetCount());
  list.Fill();
  EXPECT_EQ((std::vector<std::string>{"Accessories", "adobe", "Games", "zip tools"}),
            NamesAmong(list, {"accessories", "adobe", "games", "zip tools", "Uninstall Corvanel.lnk", "Notes.lnk"}));
  // The whole list, the prefix's groups with ours, is strictly ascending
  // without regard to case: no name twice.
  const std::vector<std::string> all = Names(list);
  EXPECT_EQ(int(all.size()), list.GetCount());
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(::lstrcmpiA(all[i - 1].c_str(), all[i].c_str()), 0) << all[i];

  // Typing finds a group whatever the case typed.
  for (const char* typed : {"ga", "GA"}) {
    int position = -1;
    EXPECT_TRUE(list.FindPrefix(typed, &position)) << typed;
    EXPECT_STREQ("Games", list.GetAt(position)) << typed;
  }
  int position = -1;
  EXPECT_FALSE(list.FindPrefix("Corvanel", &position));

  // A second fill reads the folders again instead of adding to what it has.
  list.Fill();
  EXPECT_EQ(all, Names(list));
}

TEST(GroupList, TheSearchAsYouTypeFindsNamesWhateverTheirCase) {
  CSetupGroupList list;
  for (const char* name : {"zip tools", "Games", "adobe", "Accessories"}) list.InsertSorted(name);
  ASSERT_EQ((std::vector<std::string>{"Accessories", "adobe", "Games", "zip tools"}), Names(list));
  struct {
    const char* typed;
    BOOL found;
    const char* name;
  } const cases[] = {
      {"ga", TRUE, "Games"},        {"GA", TRUE, "Games"},      {"Games", TRUE, "Games"},
      {"ZIP T", TRUE, "zip tools"}, {"a", TRUE, "Accessories"}, {"ado", TRUE, "adobe"},
      {"gx", FALSE, nullptr},       {"Office", FALSE, nullptr}, {"zz", FALSE, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    int position = -1;
    EXPECT_EQ(c.found, list.FindPrefix(c.typed, &position));
    if (c.name) {
      EXPECT_STREQ(c.name, list.GetAt(position));
    }
  }
  EXPECT_TRUE(list.Find("GAMES"));
}

TEST(GroupList, InsertingKeepsTheFirstSpellingOfANameAndTheOrder) {
  CSetupGroupList list;
  struct {
    const char* name;
    int added;
  } const inserts[] = {
      {"Games", 1}, {"games", 0}, {"[Tools]", 1}, {"Zebra", 1}, {"_Old", 1}, {"GAMES", 0},
  };
  for (const auto& insert : inserts) EXPECT_EQ(insert.added, list.InsertSorted(insert.name)) << insert.name;
  // As stricmp orders them, folding to small letters: '[' and '_' lie
  // between the capitals and the small letters, so before every letter.
  EXPECT_EQ((std::vector<std::string>{"[Tools]", "_Old", "Games", "Zebra"}), Names(list));
  EXPECT_EQ(4, list.GetCount());
}

TEST(GroupList, TextsAreBoundedAndAnIndexOutsideGivesAnEmptyText) {
  CSetupGroupList list;
  const std::string longName(300, 'n');
  ASSERT_EQ(1, list.InsertSorted(longName.c_str()));
  EXPECT_EQ(longName.substr(0, CSetupGroupList::TEXT_BUFFER_SIZE - 1), list.GetItemText(0));
  DiagCapture diag;
  EXPECT_STREQ("", list.GetAt(1));
  EXPECT_STREQ("", list.GetItemKey(-1, 0));
  EXPECT_EQ(2, diag.Errors());
  EXPECT_EQ(0, list.InsertSorted(nullptr));
  EXPECT_EQ(1, list.GetCount());
}

}  // namespace
