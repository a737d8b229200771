// The standard control wrappers and menus, through the messages their
// members send: what a control reports back is what was put in.
#include <gtest/gtest.h>

#include "tests/support/testtopwindow.h"

namespace {

TEST(Controls, ListBoxKeepsItsItemsAndData) {
  CTestTopWindow parent;
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | LBS_NOTIFY, CRect(0, 0, 100, 100), &parent, 1));
  EXPECT_EQ(0, list.AddString("alpha"));
  EXPECT_EQ(1, list.AddString("gamma"));
  // Without LBS_SORT, AddString appends and positions stay as given. Inserting "beta" at 1 moves
  // "gamma" from 1 to 2, the index used below.
  EXPECT_EQ(1, list.InsertString(1, "beta"));
  EXPECT_EQ(3, list.GetCount());
  int marker = 0;
  EXPECT_NE(LB_ERR, list.SetItemDataPtr(2, &marker));
  EXPECT_EQ(&marker, list.GetItemDataPtr(2));
  CString text;
  list.GetText(1, text);
  EXPECT_STREQ("beta", text);
  // Index 99 does not exist: the string must come back empty and not keep "beta" from the call
  // before.
  list.GetText(99, text);
  EXPECT_STREQ("", text);
  EXPECT_EQ(2, list.FindStringExact(-1, "gamma"));
  EXPECT_EQ(LB_ERR, list.FindStringExact(-1, "delta"));
  EXPECT_NE(LB_ERR, list.SetCurSel(1));
  EXPECT_EQ(1, list.GetCurSel());
  // DeleteString returns the number of items left, 3 - 1 = 2, not an index.
  EXPECT_EQ(2, list.DeleteString(0));
  list.ResetContent();
  EXPECT_EQ(0, list.GetCount());
}

TEST(Controls, ComboBoxKeepsItsItemsAndSelection) {
  CTestTopWindow parent;
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 120), &parent, 2));
  combo.AddString("one");
  combo.AddString("two");
  EXPECT_EQ(2, combo.GetCount());
  // SelectString matches the beginning of an item, and -1 starts the search at the top: "tw" finds
  // "two" at index 1 and selects it.
  EXPECT_EQ(1, combo.SelectString(-1, "tw"));
  EXPECT_EQ(1, combo.GetCurSel());
  CString text;
  combo.GetLBText(0, text);
  EXPECT_STREQ("one", text);
  // The window text of a drop-down list is its selected item.
  combo.GetWindowText(text);
  EXPECT_STREQ("two", text);
  EXPECT_NE(CB_ERR, combo.SetItemData(0, 1234));
  EXPECT_EQ(1234u, combo.GetItemData(0));
}

TEST(Controls, ProgressBarMovesWithinItsRange) {
  CTestTopWindow parent;
  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(WS_CHILD, CRect(0, 0, 100, 16), &parent, 3));
  progress.SetRange32(0, 200);
  int lower = -1;
  int upper = -1;
  progress.GetRange(lower, upper);
  EXPECT_EQ(0, lower);
  EXPECT_EQ(200, upper);
  // SetPos, OffsetPos and StepIt return the position before the move. The bar goes from 0 to 50,
  // by 25 to 75 and by a step of 10 to 85, while the calls return 0, 50 and 75.
  EXPECT_EQ(0, progress.SetPos(50));
  EXPECT_EQ(50, progress.OffsetPos(25));
  progress.SetStep(10);
  EXPECT_EQ(75, progress.StepIt());
  EXPECT_EQ(85, progress.GetPos());
  // 500 lies above the upper limit, so the bar stops at 200.
  progress.SetPos(500);
  EXPECT_EQ(200, progress.GetPos());
}

TEST(Controls, ButtonCheckState) {
  CTestTopWindow parent;
  CButton check;
  ASSERT_TRUE(check.Create("Option", WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 100, 20), &parent, 4));
  EXPECT_EQ(BST_UNCHECKED, check.GetCheck());
  // BS_AUTOCHECKBOX makes the button toggle itself on a click; the parent has no part in it.
  check.SendMessage(BM_CLICK);
  EXPECT_EQ(BST_CHECKED, check.GetCheck());
  check.SetCheck(BST_UNCHECKED);
  EXPECT_EQ((UINT)BST_UNCHECKED, parent.IsDlgButtonChecked(4));
}

TEST(Menus, PopupMenuOwnsItsItems) {
  HMENU handle = nullptr;
  {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    handle = menu.m_hMenu;
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 10, "&Open"));
    ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING | MF_GRAYED, 11, "E&xit"));
    EXPECT_EQ(3, menu.GetMenuItemCount());
    // Positions count from 0 and include the separator: "&Open" is 0, the separator 1 and "E&xit"
    // 2.
    EXPECT_EQ(11u, menu.GetMenuItemID(2));
    CString text;
    // The length includes the ampersand: "&Open" has 5 characters.
    EXPECT_EQ(5, menu.GetMenuString(10, text, MF_BYCOMMAND));
    EXPECT_STREQ("&Open", text);
    EXPECT_TRUE(menu.GetMenuState(11, MF_BYCOMMAND) & MF_GRAYED);
    // A wrapper of the handle, not the owner.
    CMenu* wrapper = CMenu::FromHandle(handle);
    EXPECT_NE(&menu, wrapper);
    EXPECT_EQ(handle, wrapper->m_hMenu);
  }
  // The menu was never attached to a window, so only its owner's destructor could have destroyed
  // the handle.
  EXPECT_FALSE(::IsMenu(handle));
}

}  // namespace
