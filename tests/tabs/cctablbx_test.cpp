// The list-box item: the rows kept in the profile, the default column, a
// new list box at every showing that shares the item's bit sets and writes
// its rows back, scrolling through the scroll-bar item, the relay of events,
// and the item's own answers while its page is hidden.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lib/controls/cclstbox.h"
#include "lib/foundation/ccmemclc.h"
#include "lib/foundation/ccstcclc.h"
#include "lib/tabs/cctabedt.h"
#include "lib/tabs/cctablbx.h"
#include "lib/tabs/cctabpag.h"
#include "lib/tabs/cctabscr.h"
#include "tests/support/diagcapture.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/tabitemtest.h"

namespace {

const short kLatinFont = 13;
const short kPersianFont = 1;

// "row00", "row01", ...: in order, so that a prefix search finds them.
class Rows : public CCStaticCollect {
 public:
  explicit Rows(int count) : CCStaticCollect(1000, 0, nullptr) {
    for (int i = 0; i < count; ++i) {
      char text[16];
      snprintf(text, sizeof text, "row%02d", i);
      AddString(text);
    }
  }
};

// An item that is heard through a window it holds, as an edit item is.
class EditTarget : public CCInformTarget {
 public:
  explicit EditTarget(CWnd* edit) : m_edit(edit) {}
  CWnd* GetInformWnd() const override { return m_edit; }

 private:
  CWnd* m_edit;
};

// "List" at (10, 10)-(309, 209) of the page (rows of 20: ten show, or nine
// by the rectangle as given), with its scroll-bar item after it on the page,
// as the setup's group page has them.
class TabListBoxTest : public TabItemTest {
 protected:
  void SetUp() override {
    TabItemTest::SetUp();
    m_page.reset(new CCTabPage(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr));
  }
  void TearDown() override {
    m_page.reset();
    TabItemTest::TearDown();
  }
  CCTabListBox* Build(CCSuperList* rows, const char* name = "List") {
    m_bar = new CCTabScrollBar(m_bank.get(), nullptr, 310, 10, 327, 209, FALSE, 0, 100, 10, 0, nullptr);
    m_item = new CCTabListBox(m_bank.get(), 10, 10, 309, 209, name, rows, kLatinFont, m_bar, FALSE, 2, 0,
                              kPersianFont);
    m_item->SetItemHeight(20);
    m_page->AddItem(m_item);
    m_page->AddItem(m_bar);
    return m_item;
  }
  CCListBox* List() { return dynamic_cast<CCListBox*>(m_item->GetWnd()); }
  void BarRange(int* min, int* max) { m_bar->GetRange(min, max); }
  std::vector<int> Selected() {
    std::vector<int> rows;
    for (int row = 0; row < m_item->GetCount(); ++row)
      if (m_item->IsSelected(row)) rows.push_back(row);
    return rows;
  }

  std::unique_ptr<CCTabPage> m_page;
  CCTabScrollBar* m_bar = nullptr;
  CCTabListBox* m_item = nullptr;
};

TEST_F(TabListBoxTest, SavedRowsAreRepairedAndWrittenBack) {
  Rows rows(5);
  m_profile.Write("List", "CrtIdx", "5");  // the count: no such row
  m_profile.Write("List", "TopIdx", "7");
  Build(&rows);
  EXPECT_EQ(0, m_item->GetCurSel());
  EXPECT_EQ(0, m_item->GetTopIndex());
  m_page.reset();
  EXPECT_EQ("0", m_profile.Read("List", "CrtIdx"));
  m_profile.Write("List", "CrtIdx", "3");
  m_profile.Write("List", "TopIdx", "4");
  m_page.reset(new CCTabPage(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr));
  Build(&rows);
  EXPECT_EQ(3, m_item->GetCurSel());
  EXPECT_EQ(3, m_item->GetTopIndex());  // never above the current row
  ASSERT_TRUE(m_page->Activate(&m_host));
  EXPECT_EQ(3, List()->GetCurSel());
  List()->SetCurSel(1, 1, 0);
  m_page->Deactivate();
  m_page.reset();
  EXPECT_EQ("1", m_profile.Read("List", "CrtIdx"));
  EXPECT_EQ("0", m_profile.Read("List", "TopIdx"));
}

TEST_F(TabListBoxTest, TheBarGetsTheRowsBeyondWhatShows) {
  Rows few(3);
  Build(&few);
  ASSERT_TRUE(m_page->Activate(&m_host));
  int min = -1, max = -1;
  BarRange(&min, &max);
  EXPECT_EQ(0, min);
  EXPECT_EQ(0, max);
  Rows many(25);
  m_item->SetCollection(&many);
  BarRange(&min, &max);
  EXPECT_EQ(15, max);  // the window shows ten rows of 20
  m_bar->SetPos(7, TRUE);
  EXPECT_EQ(7, List()->GetTopIndex());
  List()->SendMessage(WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(24, List()->GetCurSel());
  EXPECT_EQ(15, m_bar->GetPos());
  m_page->Deactivate();
  EXPECT_EQ(15, m_item->GetTopIndex());
  EXPECT_EQ(24, m_item->GetCurSel());
}

TEST_F(TabListBoxTest, AnItemWithoutColumnsGetsOneRightAlignedColumn) {
  Rows rows(3);
  Build(&rows);
  ASSERT_TRUE(m_page->Activate(&m_host));
  ASSERT_EQ(1, m_item->GetColumnCount());
  EXPECT_EQ(CCListColumn::kRight, List()->GetColumn(0).nAlignment);  // also in English
  EXPECT_EQ(299, List()->GetColumn(0).nWidth);
  EXPECT_EQ(9, m_item->GetVisibleRows());
  m_page->Deactivate();
  const COLORREF white = RGB(255, 255, 255);
  for (int i = 1; i < 9; ++i)
    EXPECT_TRUE(m_item->AddColumn(1, 20, short(0x8000), 2, white, 0, 0, white, 0, 0, white, 0, 0, white, 0, 0,
                                  short(0x8000)));
  EXPECT_FALSE(m_item->AddColumn(1, 20, 13, 2, white, 0, 0, white, 0, 0, white, 0, 0, white, 0, 0, 1));
  EXPECT_EQ(9, m_item->GetColumnCount());
  EXPECT_EQ(kLatinFont, m_item->GetAttr().columns[8].englishFont.nFontNumber);
  EXPECT_EQ(kPersianFont, m_item->GetAttr().columns[8].persianFont.nFontNumber);
  ASSERT_TRUE(m_page->Activate(&m_host));
  EXPECT_EQ(9, List()->GetColumnCount());
  EXPECT_EQ(CCListColumn::kRight, List()->GetColumn(0).nAlignment);
  m_page->Deactivate();
}

TEST_F(TabListBoxTest, EachShowingLendsANewListBoxThatSharesTheItemsBits) {
  Rows rows(20);
  Build(&rows);
  m_item->EnableChecks(1, nullptr);
  m_item->SetCheck(2, 0);
  ASSERT_TRUE(m_page->Activate(&m_host));
  CCListBox* first = List();
  ASSERT_NE(nullptr, first);
  const HWND firstWindow = first->GetSafeHwnd();
  const int firstId = first->GetDlgCtrlID();
  EXPECT_EQ(&m_item->GetAttr(), first->GetAttr());
  EXPECT_FALSE(first->IsChecked(2));
  EXPECT_TRUE(first->IsChecked(3));
  first->SetCheck(3, 0);  // lands in the item's own bits
  EXPECT_FALSE(m_item->IsChecked(3));
  EXPECT_EQ(18, m_item->GetCheckCount());
  first->SetAutoSelect(1);
  first->SetCurSel(4, 1, 0);
  m_page->Deactivate();
  EXPECT_FALSE(::IsWindowVisible(firstWindow));
  EXPECT_EQ(4, m_item->GetCurSel());
  EXPECT_TRUE(m_item->GetAttr().bAutoSelect);
  EXPECT_EQ(nullptr, first->GetAttr());

  ASSERT_TRUE(m_page->Activate(&m_host));
  EXPECT_FALSE(::IsWindow(firstWindow));
  EXPECT_NE(firstWindow, List()->GetSafeHwnd());
  EXPECT_EQ(firstId, List()->GetDlgCtrlID());
  EXPECT_EQ(4, List()->GetCurSel());
  EXPECT_FALSE(List()->IsChecked(3));
  m_page->Deactivate();
}

TEST_F(TabListBoxTest, EventsReachEveryListenerWithTheItem) {
  Rows rows(20);
  Build(&rows);
  CListenerWindow listener;
  m_item->AddListener(&listener);
  ASSERT_TRUE(m_page->Activate(&m_host));  // the rows arrive, and the page gives the list the focus
  List()->EnableChecks(1, nullptr);
  List()->SetCheck(1, 0);
  List()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ((std::vector<WPARAM>{lbeChanged, lbeFocus, lbeChecks, lbeEnter}), listener.Codes(CCWM_LISTBOX_NOTIFY));
  EXPECT_EQ(LPARAM(m_item), listener.heard[0].lParam);
  m_page->Deactivate();
}

TEST_F(TabListBoxTest, TypingInALinkedEditItemFindsTheRow) {
  Rows rows(40);
  Build(&rows);
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{10, 250, 200, 270}, &m_host, 9));
  EditTarget editItem(&edit);
  m_item->SetSearchEditKind(0);
  ASSERT_TRUE(m_page->Activate(&m_host));
  edit.SetFocus();  // the list follows the edit only while the edit has the focus
  edit.SetWindowText("row3");
  List()->SendMessage(CCWM_EDIT_NOTIFY, 1, reinterpret_cast<LPARAM>(static_cast<CCInformTarget*>(&editItem)));
  EXPECT_EQ(30, List()->GetCurSel());
  EXPECT_EQ(30, List()->GetTopIndex());
  EXPECT_STREQ("row30", m_item->GetCurText());
  m_page->Deactivate();
}

// The library's own edit box: its text is in its line, not its window text.
TEST_F(TabListBoxTest, TypingInALinkedEditBoxItemFindsTheRow) {
  Rows rows(40);
  Build(&rows);
  CCTabEdit* edit = new CCTabEdit(m_bank.get(), "Find", 10, 250, 200, 267, kLatinFont, 128, 0, 0, 0, 0, 2);
  edit->AddListenerItem(m_item, 0x7FFF);
  m_page->AddItem(edit);
  ASSERT_TRUE(m_page->Activate(&m_host));
  edit->GetWnd()->SetFocus();
  edit->SetText("row3");
  EXPECT_EQ(30, List()->GetCurSel());
  edit->SetText("row9");  // no such row: the list stays
  EXPECT_EQ(30, List()->GetCurSel());
  m_page->Deactivate();
}

TEST_F(TabListBoxTest, RowsWithoutAFontAreOnePixelHigh) {
  Rows rows(500);
  DiagCapture fontsMissing;
  m_bar = new CCTabScrollBar(m_bank.get(), nullptr, 310, 10, 327, 209, FALSE, 0, 100, 10, 0, nullptr);
  m_item = new CCTabListBox(m_bank.get(), 10, 10, 309, 209, nullptr, &rows, 999, m_bar, FALSE, 2, 0, 999);
  m_page->AddItem(m_bar);
  m_page->AddItem(m_item);
  ASSERT_TRUE(m_page->Activate(&m_host));
  EXPECT_EQ(199, m_item->GetVisibleRows());
  EXPECT_EQ(200, List()->GetVisibleRows());
  int min = -1, max = -1;
  BarRange(&min, &max);
  EXPECT_EQ(300, max);
  m_page->Deactivate();
}

// ---------------------------------------------------------------------------
// While the page is hidden

TEST_F(TabListBoxTest, HiddenChecksAndSourcesFollowTheirOwnRules) {
  Rows rows(12);
  Build(&rows);
  EXPECT_EQ(1, m_item->EnableChecks(1, nullptr));
  EXPECT_EQ(12, m_item->GetCheckCount());  // every row checked
  Rows other(6);
  m_item->SetCollection(&other);
  EXPECT_EQ(0, m_item->GetCheckCount());  // a new source while hidden: every row unchecked
  m_item->SetCheck(5, 1);
  other.SetCapacity(8);
  other.AddString("six");
  other.AddString("seven");
  m_item->SyncWithCollection();
  EXPECT_EQ(3, m_item->GetCheckCount());  // rows a resync adds come checked
  m_item->CheckAll(3);
  EXPECT_EQ(5, m_item->GetCheckCount());
  ASSERT_TRUE(m_page->Activate(&m_host));
  m_item->SetCollection(&rows);
  EXPECT_EQ(12, m_item->GetCheckCount());  // while shown, the list box checks every row
  m_page->Deactivate();
  m_item->EnableChecks(0, nullptr);
  EXPECT_EQ(0, m_item->GetCheckCount());
  DiagCapture diag;
  CCBitSet out(1);
  m_item->GetChecks(out);
  EXPECT_TRUE(diag.Contains("Check Box is not active"));
}

TEST_F(TabListBoxTest, HiddenSelectionAndRowsFollowTheirOwnRules) {
  Rows rows(30);
  Build(&rows);
  ASSERT_TRUE(m_page->Activate(&m_host));  // the visible rows are counted
  m_page->Deactivate();
  m_item->SetCurSel(4, 1, 0);
  m_item->SetSelectStyle(1, 0);
  EXPECT_EQ((std::vector<int>{4}), Selected());
  m_item->SelectRange(3, 2, 6);
  EXPECT_EQ((std::vector<int>{2, 3, 5, 6}), Selected());
  m_item->SelectRange(1, -1, 6);  // only one end given: nothing
  EXPECT_EQ(4, m_item->GetSelCount());
  m_item->SetSelectStyle(2, 1);
  EXPECT_EQ(4, m_item->GetSelCount());  // between the multiple styles the bits stay
  m_item->SetSelectStyle(0, 0);
  m_item->SetSelectStyle(1, 1);
  EXPECT_TRUE(Selected().empty());
  DiagCapture diag;
  m_item->SetAutoSelect(1);
  EXPECT_TRUE(diag.Contains("AutoSelect when Select Style is not ssSingle"));
  m_item->SetTopIndex(21);  // thirty rows, nine by the rectangle
  EXPECT_EQ(21, m_item->GetTopIndex());
  m_item->SetTopIndex(22);
  EXPECT_EQ(21, m_item->GetTopIndex());
  m_item->SetCaretIndex(7);
  EXPECT_STREQ("row07", m_item->GetCurText());
  char buffer[8] = "keep";
  m_item->GetItemText(7, buffer, sizeof buffer, "|");
  EXPECT_STREQ("", buffer);
  // The list box takes the style and selects its current row itself.
  m_item->SetSelectStyle(0, 0);
  ASSERT_TRUE(m_page->Activate(&m_host));
  m_item->SetSelectStyle(1, 0);
  EXPECT_EQ((std::vector<int>{7}), Selected());
  m_page->Deactivate();
}

// A source that shrinks, and remembers every row it was asked for.
class ShrinkingRows : public CCMemCollect {
 public:
  explicit ShrinkingRows(int count) : CCMemCollect(100, 0, nullptr) { Fill(count); }
  void Fill(int count) {
    RemoveAll();
    for (int i = 0; i < count; ++i) Add(("row" + std::to_string(i)).c_str(), FALSE);
  }
  const char* GetItemKey(int index, int length) override {
    asked.push_back(index);
    return CCMemCollect::GetItemKey(index, length);
  }
  std::vector<int> asked;
};

TEST_F(TabListBoxTest, HiddenCurrentTextIsTheCurrentRowsWhileTheSourceHasIt) {
  ShrinkingRows rows(30);
  Build(&rows);
  ASSERT_TRUE(m_page->Activate(&m_host));  // the visible rows are counted
  m_page->Deactivate();
  m_item->SetCaretIndex(4);
  rows.Fill(3);  // the source lost the current row; the top row 0 is still there
  rows.asked.clear();
  EXPECT_STREQ("", m_item->GetCurText());
  EXPECT_TRUE(rows.asked.empty());
  rows.Fill(30);
  m_item->SetCaretIndex(1);
  m_item->SetTopIndex(20);  // a top row the shrunk source will not have
  rows.Fill(3);
  EXPECT_STREQ("row1", m_item->GetCurText());
}

}  // namespace
