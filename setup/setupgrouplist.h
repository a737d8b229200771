// The Start-menu program groups that already exist on the machine: the
// sub-folders of the current user's Programs folder and of the all-users
// one, each name once, in ascending order without regard to case. The group
// page's list box shows it and searches it as the user types a name.
//
// Sorting and the list box's type-ahead search go through one comparison,
// the base list's collated one with a table that folds ASCII letters to
// lower case: the prefix search is a binary search, and it finds a name only
// in a list ordered by the comparison it searches with.
#pragma once

#include <string>
#include <vector>

#include "lib/foundation/ccsprlst.h"

class CSetupGroupList : public CCSuperList {
 public:
  enum { TEXT_BUFFER_SIZE = 260 };

  // Empty until Fill.
  CSetupGroupList();
  ~CSetupGroupList() override;

  // Reads the groups again from the Start-menu folders of the current user
  // and then of all users (neither is created). A folder that cannot be had
  // or read adds nothing; an empty path for a folder ends the reading there.
  void Fill();

  // Adds the name in its place: 1 when added, 0 when a name equal to it
  // without regard to case is listed already (the first one met stays).
  int InsertSorted(const char* name);

  // The name at the index, in the list's text buffer, valid until the next
  // call; an index outside the list gives an empty text after a report.
  const char* GetAt(int nIndex) override;
  const char* GetItemText(int nIndex) override { return GetAt(nIndex); }
  const char* GetItemKey(int nIndex, int nKeyLen) override {
    (void)nKeyLen;
    return GetAt(nIndex);
  }

 private:
  // The sub-folders of the folder; false when its path is empty.
  bool AddGroupsOf(const char* folder);

  std::vector<std::string> m_names;
  char m_szText[TEXT_BUFFER_SIZE];
};
