// The tree view's item in real windows under Wine: the pool lends it a tree
// window, the state comes back when its page is shown again, what is asked
// while the page is hidden, the profile (and what the profile must not be
// trusted with), its events and its bars.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "lib/tabs/cctabscr.h"
#include "lib/trees/cctabtree.h"
#include "lib/trees/cctree.h"
#include "tests/support/diagcapture.h"
#include "tests/support/familyoutline.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/outlinesource.h"
#include "tests/support/tabitemtest.h"

namespace {

const short kPersianFont = 1;

class TabTreeTest : public TabItemTest {
 protected:
  void SetUp() override {
    TabItemTest::SetUp();
    m_horz.reset(new CCTabScrollBar(m_bank.get(), "TreeH", 10, 216, 309, 231, TRUE, 0, 10, 2, 21, nullptr));
    m_vert.reset(new CCTabScrollBar(m_bank.get(), "TreeV", 310, 10, 325, 215, FALSE, 0, 10, 2, 22, nullptr));
    m_item.reset(new CCTabTree(m_bank.get(), "Tree", 10, 10, 309, 215, &m_family, nullptr, m_horz.get(),
                               m_vert.get(), kPersianFont, 0, 20));
  }
  void TearDown() override {
    Hide();
    m_item.reset();
    m_vert.reset();
    m_horz.reset();
    TabItemTest::TearDown();
  }
  // The page shown: the bars first, as they stand before the tree on it.
  CCTree& Show() {
    EXPECT_TRUE(m_horz->Activate(&m_host));
    EXPECT_TRUE(m_vert->Activate(&m_host));
    EXPECT_TRUE(m_item->Activate(&m_host));
    CCTree* view = m_item->View();
    EXPECT_NE(view, nullptr);
    PumpPending();
    return *view;
  }
  void Hide() {
    if (m_item) m_item->Deactivate();
    if (m_vert) m_vert->Deactivate();
    if (m_horz) m_horz->Deactivate();
  }
  std::string Stored(const char* key) { return m_profile.Read("Tree", key); }
  // A record two levels down or deeper.
  int DeepRecord() {
    for (int record = m_family.GetCount(); record > 0; --record)
      if (m_family.DepthOf(record) >= 2) return record;
    return 0;
  }

  COutlineSource m_family{g_pszFamilyOutline};
  std::unique_ptr<CCTabScrollBar> m_horz, m_vert;
  std::unique_ptr<CCTabTree> m_item;
};

TEST_F(TabTreeTest, TheBankLendsATreeAndAFirstRunStartsAtRecordOne) {
  CCTree& view = Show();
  EXPECT_EQ(m_item->GetKind(), ikTree);
  EXPECT_EQ(view.GetDataSource(), &m_family);
  EXPECT_EQ(view.GetCurRec(), 1);
  EXPECT_EQ(view.Rows().GetCurrentRow(), 1);
  EXPECT_EQ(view.Rows().GetFirstRow(), 0);
  // The view works on the item's flags and scrolls with the bar items'
  // windows.
  EXPECT_EQ(view.Rows().GetOpenFlags(), m_item->GetOpenFlags());
  EXPECT_EQ(view.Rows().GetEnabledFlags(), m_item->GetEnabledFlags());
  EXPECT_EQ(view.GetVertBar(), m_vert->Bar());
  EXPECT_EQ(view.GetHorzBar(), m_horz->Bar());
  EXPECT_EQ(m_item->GetEnabledFlags()->GetSize(), m_family.GetCount() + 1);
  EXPECT_TRUE(m_item->GetEnabledFlags()->IsFull());
}

TEST_F(TabTreeTest, ShownAgainItKeepsStartAndOffsetAndOpensOnlyThePathToTheCurrentRecord) {
  const int deep = DeepRecord();
  ASSERT_GT(deep, 0);
  // A row wider than the window, so that there is an offset to keep.
  m_family.SetText(deep, std::string(200, 'w'));
  int offset = 0;
  {
    CCTree& view = Show();
    view.ExpandAll();
    ASSERT_TRUE(view.SetCurRec(deep));
    // Right to left: a page left shows more of the row's end.
    m_horz->Inform(SB_PAGELEFT);
    offset = view.GetHorzOffset();
    ASSERT_GT(offset, 0);
  }
  Hide();
  EXPECT_EQ(Stored("CurRec"), std::to_string(deep));
  EXPECT_EQ(Stored("Start"), "1");
  EXPECT_EQ(Stored("DeltaH"), std::to_string(offset));
  CCTree& view = Show();
  EXPECT_EQ(view.GetCurRec(), deep);
  EXPECT_EQ(view.Rows().GetStartRecord(), 1);
  EXPECT_EQ(m_item->GetOpenFlags()->GetSetCount(), m_family.DepthOf(deep));
  EXPECT_EQ(view.GetHorzOffset(), offset);
  // The current row stands on the page.
  const int row = view.Rows().GetCurrentRow();
  EXPECT_GT(row, view.Rows().GetFirstRow());
  EXPECT_LE(row, view.Rows().GetFirstRow() + view.GetPageRows());
}

TEST_F(TabTreeTest, WhatIsAskedWhileHiddenReachesTheProfileAndTheNextShowing) {
  Show();
  Hide();
  const int deep = DeepRecord();
  ASSERT_TRUE(m_item->SetCurRec(deep));
  // A program that ends now still starts there next time.
  EXPECT_EQ(Stored("CurRec"), std::to_string(deep));
  EXPECT_EQ(m_item->GetCurRec(), deep);
  m_item->ExpandAll();
  EXPECT_TRUE(m_item->IsExpandPending());
  m_item->SetCloseLevel(2);
  EXPECT_EQ(Stored("CloseLevel"), "2");
  // Without a view the view's operations answer their neutral values.
  EXPECT_EQ(m_item->GetChildCount(1), -1);
  EXPECT_EQ(m_item->GetCurrentPath(), nullptr);
  EXPECT_EQ(m_item->FindText("x", TRUE), 0);
  EXPECT_FALSE(m_item->ToggleBranch());

  CCTree& view = Show();
  EXPECT_FALSE(m_item->IsExpandPending());
  EXPECT_EQ(view.Rows().GetRowCount(), m_family.GetCount());
  EXPECT_EQ(view.Rows().GetCloseLevel(), 2);

  Hide();
  m_item->CollapseAll();
  CCTree& again = Show();
  EXPECT_EQ(m_item->GetOpenFlags()->GetSetCount(), 0);
  EXPECT_LT(again.Rows().GetRowCount(), m_family.GetCount());
}

TEST_F(TabTreeTest, SetStartRecordWhileHiddenMakesItCurrentToo) {
  Show();
  Hide();
  // The family has one top-level record: start at its first child.
  const int top = m_family.GetFirstChild(1);
  ASSERT_GT(top, 0);
  m_item->SetStartRecord(top);
  EXPECT_EQ(Stored("Start"), std::to_string(top));
  EXPECT_EQ(Stored("CurRec"), std::to_string(top));
  CCTree& view = Show();
  EXPECT_EQ(view.Rows().GetStartRecord(), top);
  EXPECT_EQ(view.GetCurRec(), top);
}

// The profile is the user's file: values no record, row or walk can have
// give the defaults.
TEST_F(TabTreeTest, ProfileValuesOutOfRangeGiveTheDefaults) {
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {{"Start", "99999"},   {"Start", "0"},  {"CurRec", "-5"},     {"CurRec", "99999"},
               {"Rbn", "70000"},     {"Rbn", "-1"},   {"CloseLevel", "5000"}, {"CloseLevel", "-3"},
               {"DeltaV", "-40"},    {"DeltaH", "-9"}, {"Item", "123456"}};
  for (const Case& one : cases) {
    SCOPED_TRACE(std::string(one.key) + "=" + one.value);
    m_profile.Write("Tree", one.key, one.value);
    CCTree& view = Show();
    EXPECT_EQ(view.GetCurRec(), 1);
    EXPECT_EQ(view.Rows().GetStartRecord(), 1);
    EXPECT_EQ(view.Rows().GetCurrentRow(), 1);
    EXPECT_EQ(view.Rows().GetFirstRow(), 0);
    EXPECT_EQ(view.Rows().GetCloseLevel(), 0);
    EXPECT_EQ(view.GetHorzOffset(), 0);
    Hide();
  }
  // All at once, as the lead's case gives them.
  m_profile.Write("Tree", "Start", "99999");
  m_profile.Write("Tree", "CurRec", "-5");
  m_profile.Write("Tree", "Rbn", "70000");
  m_profile.Write("Tree", "CloseLevel", "5000");
  CCTree& view = Show();
  EXPECT_EQ(view.GetCurRec(), 1);
  EXPECT_EQ(view.Rows().GetCloseLevel(), 0);
}

TEST_F(TabTreeTest, EventsReachTheItemsListenersByMaskWithTheItem) {
  CListenerWindow all, currentOnly;
  m_item->AddListener(&all, 0x7FFF);
  m_item->AddListener(&currentOnly, treCurrent);
  CCTree& view = Show();
  all.heard.clear();
  currentOnly.heard.clear();
  view.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  view.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  ASSERT_FALSE(all.heard.empty());
  for (const auto& message : all.heard)
    if (message.message == CCWM_TREE_NOTIFY) {
      EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(m_item.get()));
    }
  // Enter on a row with children, then Down: a current-row event each; the
  // masked listener hears only those.
  const std::vector<WPARAM> current = currentOnly.Codes(CCWM_TREE_NOTIFY);
  EXPECT_FALSE(current.empty());
  EXPECT_EQ(current, std::vector<WPARAM>(current.size(), WPARAM(treCurrent)));
  EXPECT_GT(all.Codes(CCWM_TREE_NOTIFY).size(), 0u);
  EXPECT_EQ(view.GetCurRec(), m_family.GetFirstChild(1));
}

TEST_F(TabTreeTest, TheVerticalBarItemScrollsTheRows) {
  CCTree& view = Show();
  view.ExpandAll();
  ASSERT_GT(view.Rows().GetRowCount(), view.GetPageRows());
  int low = 0, high = 0;
  m_vert->GetRange(&low, &high);
  EXPECT_GT(high, 0);
  // The bar's window tells its item, which relays to the tree.
  m_vert->Inform(SB_PAGEDOWN);
  EXPECT_GT(view.Rows().GetFirstRow(), 0);
}

TEST_F(TabTreeTest, SettingsStoredInTheItemReachTheViewAtTheNextAttach) {
  m_item->SetColors(RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12));
  EXPECT_EQ(COLORREF(m_item->GetAttr().clrSelTextFocus), RGB(10, 11, 12));
  EXPECT_EQ(COLORREF(m_item->GetAttr().clrSelTextNoFocus), RGB(10, 11, 12));
  m_item->ToggleIndent();
  EXPECT_EQ(m_item->GetAttr().nIndent, 0);
  m_item->ToggleIndent();
  EXPECT_EQ(m_item->GetAttr().nIndent, 20);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(m_item->AddLevelColor(RGB(i, 0, 0)));
  {
    DiagCapture diag;
    EXPECT_FALSE(m_item->AddLevelColor(RGB(0, 0, 1)));
    EXPECT_EQ(diag.Errors(), 1);
  }
  m_item->SetEnabled(3, FALSE);
  CCTree& view = Show();
  EXPECT_FALSE(view.Rows().IsEnabled(3));
  EXPECT_TRUE(view.Rows().IsEnabled(4));
}

TEST_F(TabTreeTest, ExpandAllClearEnabledLeavesTheFlagsClearShownOrHidden) {
  m_item->ExpandAllClearEnabled();
  EXPECT_TRUE(m_item->GetEnabledFlags()->IsEmpty());
  CCTree& view = Show();
  EXPECT_EQ(view.Rows().GetRowCount(), m_family.GetCount());
  m_item->GetEnabledFlags()->SetAll();
  m_item->ExpandAllClearEnabled();
  EXPECT_TRUE(m_item->GetEnabledFlags()->IsEmpty());
}

TEST_F(TabTreeTest, ANewSourceGivesNewFlagsToTheAttachedView) {
  CCTree& view = Show();
  COutlineSource small("a\n\tb\nc\n");
  m_item->SetDataSource(&small);
  EXPECT_GE(small.ResetCalls(), 1);
  EXPECT_EQ(view.GetDataSource(), &small);
  EXPECT_EQ(m_item->GetEnabledFlags()->GetSize(), 4);
  EXPECT_EQ(view.Rows().GetEnabledFlags(), m_item->GetEnabledFlags());
  EXPECT_EQ(view.Rows().GetRowCount(), 2);
  Hide();
  m_item->SetDataSource(&m_family);
}

// A source that lost the records its cursor stood on: restarted while the
// page is hidden or shown, the item starts at the first record that is
// left, stores that and not the lost one, and neither the restart nor the
// showing nor keys ask the source about a record it no longer holds.
TEST_F(TabTreeTest, ARestartAfterTheSourceLostItsCurrentRecordStartsAtItsFirst) {
  COutlineSource shrinking("a\n\ta1\n\ta2\n\t\ta21\nb\n\tb1\nc\nd\n\td1\ne\n");
  m_item->SetDataSource(&shrinking);
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "restarted while shown" : "restarted while hidden");
    CCTree& view = Show();
    view.ExpandAll();
    ASSERT_TRUE(view.SetCurRec(shrinking.GetCount()));
    if (!shown) Hide();
    shrinking.Truncate(3);
    shrinking.SetCurrent(9);
    m_item->Restart();
    if (!shown) {
      EXPECT_EQ(Stored("Start"), "1");
      EXPECT_EQ(Stored("CurRec"), "1");
    }
    CCTree& again = shown ? *m_item->View() : Show();
    EXPECT_EQ(again.Rows().GetStartRecord(), 1);
    EXPECT_EQ(again.GetCurRec(), 1);
    EXPECT_EQ(again.Rows().GetRowCount(), 1);
    for (UINT key : {VK_DOWN, VK_END, VK_RETURN, VK_HOME, VK_LEFT, VK_RIGHT})
      again.SendMessage(WM_KEYDOWN, key, 0);
    again.UpdateWindow();
    EXPECT_EQ(0, shrinking.StrayCalls());
    Hide();
    // The records back for the other round.
    shrinking.Truncate(0);
    shrinking.AddOutline("a\n\ta1\n\ta2\n\t\ta21\nb\n\tb1\nc\nd\n\td1\ne\n");
    shrinking.SetCurrent(1);
    m_item->Restart();
  }
  m_item->SetDataSource(&m_family);
}

// A source that keeps a place (a database cursor) is restarted when it is
// bound and when the tree restarts, once each, and never by showing the
// page: every showing attaches the view to the item again.
TEST_F(TabTreeTest, OnlyBindingAndRestartResetTheSource) {
  struct Step {
    const char* what;
    std::function<void()> action;
    int resets;
  };
  CCTree own(&m_family, nullptr, nullptr, nullptr, kPersianFont, 0, 0);
  const Step steps[] = {
      {"showing the page", [&] { Show(); }, 0},
      {"showing it again", [&] { Hide(); Show(); }, 0},
      {"binding while shown", [&] { m_item->SetDataSource(&m_family); }, 1},
      {"restarting while shown", [&] { m_item->Restart(); }, 1},
      {"restarting while hidden", [&] { Hide(); m_item->Restart(); }, 1},
      {"binding while hidden", [&] { m_item->SetDataSource(&m_family); }, 1},
      {"showing after that", [&] { Show(); }, 0},
      {"a view of its own made", [&] { ASSERT_TRUE(own.Create(0, RECT{400, 10, 600, 200}, &m_host, 9)); }, 0},
      {"binding a view of its own", [&] { own.SetDataSource(&m_family); }, 1},
      {"restarting it", [&] { own.Restart(); }, 1},
  };
  for (const Step& step : steps) {
    const int before = m_family.ResetCalls();
    step.action();
    EXPECT_EQ(step.resets, m_family.ResetCalls() - before) << step.what;
  }
}

}  // namespace
