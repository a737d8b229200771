// The chart item: its settings reach a pooled chart window on attach and
// come back on detach, with the colours, the scroll position, the table's
// row and the label group, whose one owner frees it once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchttbl.h"
#include "lib/charts/cchbchrt.h"
#include "lib/charts/cchntwnd.h"
#include "lib/charts/cctabcht.h"
#include "lib/controls/cclstbox.h"
#include "lib/foundation/ccbitset.h"
#include "lib/foundation/ccfntman.h"
#include "lib/tabs/cctabscr.h"
#include "tests/charts/chartdata.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/tabitemtest.h"

namespace {

const int kPersian = 0;
// Hint fonts taller than the item's label font (1), which the hint would
// take in place of a smaller one.
const int kHintFont = 12;
const int kTallerHintFont = 13;

// Sets up one detached chart item with 40 data items and two active scroll bars. Show attaches the
// item to a chart window from the bank, and Hide detaches it. The window stays in the bank after
// Hide, so a test may go on using the pointer from Show until m_bank is reset.
class TabChartTest : public TabItemTest {
 protected:
  void SetUp() override {
    TabItemTest::SetUp();
    ASSERT_TRUE(RegisterChartKinds());
    // Forty items are more than the chart shows at once, so that ScrollToItem(20) has to move the
    // scroll position.
    for (int i = 0; i < 40; ++i) m_data.Add(float(i + 1), 0, {i});
    // The bars come before the item, which is given plain pointers to them.
    m_hBar.reset(new CCTabScrollBar(m_bank.get(), nullptr, 10, 320, 409, 336, TRUE, 0, 100, 10, 11, nullptr));
    m_vBar.reset(new CCTabScrollBar(m_bank.get(), nullptr, 410, 10, 426, 309, FALSE, 0, 100, 10, 12, nullptr));
    m_item.reset(new CCTabChart(m_bank.get(), 10, 10, 409, 309, &m_data, ckHBar, m_hBar.get(), m_vBar.get(), 1,
                                RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), kPersian, 20));
    CCBitSet all(1);
    all.SetAll();
    // Gives the item a label group of its own from the start. The tests that count destroyed
    // groups rely on it: it is the first one they expect to be freed.
    m_item->SetLabelTemplates(&all, &all, "G%0", "h%0");
    m_hBar->Activate(&m_host);
    m_vBar->Activate(&m_host);
  }
  void TearDown() override {
    // The item goes first because it was built with pointers to both bars.
    m_item.reset();
    m_hBar.reset();
    m_vBar.reset();
    TabItemTest::TearDown();
    // The kind is registered on the class and not on one bank, so it is cleared here to keep it
    // from reaching later tests.
    CCItemBank::RegisterKind(ikChart, nullptr);
  }

  CCChart* Show() {
    if (!m_item->Activate(&m_host)) return nullptr;
    return static_cast<CCChart*>(m_item->GetWnd());
  }
  void Hide() { m_item->Deactivate(); }

  CTestChartData m_data{1};
  std::unique_ptr<CCTabScrollBar> m_hBar, m_vBar;
  std::unique_ptr<CCTabChart> m_item;
};

TEST_F(TabChartTest, ADetachedItemPrintsNothingAndLeavesTheContextAlone) {
  HDC handle = ::CreateCompatibleDC(nullptr);
  CDC dc;
  dc.Attach(handle);
  EXPECT_EQ(m_item->Print(&dc, 10, 1000, 1000, 1000, 1000, nullptr, nullptr), 0);
  // GetObjectType gives 0 for a deleted handle, so this shows that Print left the context alive.
  EXPECT_EQ(::GetObjectType(handle), DWORD(OBJ_MEMDC));
}

TEST_F(TabChartTest, ColoursAddedOnEitherSideReachTheOther) {
  ASSERT_TRUE(m_item->AddColour(RGB(1, 2, 3)));
  CCChart* chart = Show();
  ASSERT_NE(nullptr, chart);
  EXPECT_TRUE(chart->IsReady());
  // The built-in colours take indexes 0 to 14, so the first added colour is 15 and the second 16,
  // which makes the count 17.
  EXPECT_EQ(RGB(1, 2, 3), chart->GetColour(15));
  ASSERT_TRUE(m_item->AddColour(RGB(4, 5, 6)));
  EXPECT_EQ(17, chart->m_settings.nColourCount);
  Hide();
  EXPECT_EQ(17, m_item->GetSettings().nColourCount);
  EXPECT_EQ(RGB(4, 5, 6), m_item->GetColour(16));
  // Fills the slots from 17 up to the limit, so that the next colour has no room and is refused.
  for (int i = 17; i < CCChartAttr::kMaxColours; ++i) EXPECT_TRUE(m_item->AddColour(RGB(i, 0, 0)));
  EXPECT_FALSE(m_item->AddColour(RGB(9, 9, 9)));
}

TEST_F(TabChartTest, AttachDetachAndAttachAgainRestoreTheScrollPositionAndTheRow) {
  CCChart* chart = Show();
  ASSERT_NE(nullptr, chart);
  m_item->ScrollToItem(20);
  const int position = chart->m_nScrollPos;
  ASSERT_GT(position, 0);
  Hide();
  EXPECT_EQ(position, m_item->GetSettings().nSavedScrollPos);
  chart = Show();
  ASSERT_NE(nullptr, chart);
  EXPECT_EQ(position, chart->m_nScrollPos);
  EXPECT_EQ(position, m_vBar->GetPos());

  // The kind changes while attached, so the same window now has a table. Row 7, selected in its
  // list, must pass through nSavedRow on detach and be selected again on the next attach.
  EXPECT_EQ(1, m_item->SetKind(ckTable));
  CCListBox* list = chart->GetTable()->GetListBox();
  ASSERT_NE(nullptr, list);
  list->SetCurSel(7, 1, 0);
  Hide();
  EXPECT_EQ(7, m_item->GetSettings().nSavedRow);
  chart = Show();
  ASSERT_NE(nullptr, chart);
  ASSERT_NE(nullptr, chart->GetTable());
  EXPECT_EQ(7, chart->GetTable()->GetListBox()->GetCurSel());
  // Setting the kind while detached starts the next showing at the top.
  Hide();
  m_item->SetKind(ckHBar3D);
  chart = Show();
  ASSERT_NE(nullptr, chart);
  EXPECT_EQ(0, chart->m_nScrollPos);
}

// A window procedure's calling convention, which a lambda cannot take on
// 32-bit Windows.
BOOL CALLBACK CountIfHintWindow(HWND window, LPARAM counter) {
  // Zeroed, so that a window without a title compares as an empty string.
  char text[32] = {};
  ::GetWindowTextA(window, text, sizeof text);
  if (std::string(text) == "ChartHintWnd") ++*reinterpret_cast<int*>(counter);
  // TRUE keeps the enumeration going; FALSE would stop it at the first window.
  return TRUE;
}

int CountHintWindows(CWnd* chart) {
  int count = 0;
  ::EnumChildWindows(chart->GetSafeHwnd(), CountIfHintWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST_F(TabChartTest, AHundredShowingsLeaveOneHintWindowAndTheFontLocksAsTheyWere) {
  m_item->SetHint(kHintFont, RGB(0, 0, 0), RGB(255, 255, 255));
  const int locksBefore = g_pFontManager->GetLockCount(kHintFont, kPersian);
  CCChart* chart = Show();
  ASSERT_NE(nullptr, chart);
  const int locksShown = g_pFontManager->GetLockCount(kHintFont, kPersian);
  EXPECT_EQ(1, CountHintWindows(chart));
  Hide();
  for (int i = 0; i < 100; ++i) {
    // The bank must hand out the same window each time, or the counts below would look at a window
    // that was not shown a hundred times.
    ASSERT_EQ(chart, Show());
    Hide();
  }
  EXPECT_EQ(1, CountHintWindows(chart));
  chart = Show();
  // A lock taken on every attach and not given back would leave this count about a hundred too
  // high.
  EXPECT_EQ(locksShown, g_pFontManager->GetLockCount(kHintFont, kPersian));
  // A new hint font takes its own lock and gives the old one back.
  m_item->SetHint(kTallerHintFont, RGB(0, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(locksShown - 1, g_pFontManager->GetLockCount(kHintFont, kPersian));
  EXPECT_EQ(1, CountHintWindows(chart));
  Hide();
  m_bank.reset();
  EXPECT_EQ(locksBefore, g_pFontManager->GetLockCount(kHintFont, kPersian));
  // The item still exists here and was last set to this font, so a count of 0 shows that the lock
  // belonged to the chart window and went with it.
  EXPECT_EQ(0, g_pFontManager->GetLockCount(kTallerHintFont, kPersian));
}

TEST_F(TabChartTest, TemplatesSetThroughTheAttachedItemAreTheItemsAfterDetach) {
  CCChart* chart = Show();
  ASSERT_NE(nullptr, chart);
  // Attaching moves the group to the chart and leaves the item's pointer null, so that there is
  // one owner at a time.
  EXPECT_EQ(nullptr, m_item->GetSettings().pGroup);
  // The count runs over the whole program, so tests compare with a value taken at their start and
  // not with 0.
  const int freed = CCGroup::GetDestroyedCount();
  CCBitSet none(1);
  m_item->SetLabelTemplates(&none, &none, "all", "h");
  // The group from SetUp is freed as the new one replaces it in the chart.
  EXPECT_EQ(freed + 1, CCGroup::GetDestroyedCount());
  CCGroup* group = chart->GetGroup();
  ASSERT_NE(nullptr, group);
  EXPECT_STREQ("all", group->GetList()->next->text);
  Hide();
  // The same pointer comes back on detach and the chart's becomes null. Destroying the item then
  // frees this second group, hence freed + 2.
  EXPECT_EQ(group, m_item->GetSettings().pGroup);
  EXPECT_EQ(nullptr, chart->GetGroup());
  m_item.reset();
  EXPECT_EQ(freed + 2, CCGroup::GetDestroyedCount());
}

TEST_F(TabChartTest, AWindowDestroyedWhileAttachedAndThenItsItemFreeTheGroupOnce) {
  ASSERT_NE(nullptr, Show());
  const int freed = CCGroup::GetDestroyedCount();
  m_bank.reset();  // destroys the pooled chart with the item still attached
  EXPECT_EQ(freed + 1, CCGroup::GetDestroyedCount());
  m_item.reset();
  // The group went with the window that owned it, so the item must have nothing left to free.
  EXPECT_EQ(freed + 1, CCGroup::GetDestroyedCount());
}

TEST_F(TabChartTest, AnItemDestroyedWhileAttachedAndThenItsWindowFreeTheGroupOnce) {
  ASSERT_NE(nullptr, Show());
  const int freed = CCGroup::GetDestroyedCount();
  m_item.reset();
  // The opposite order: the item's end frees the group although the chart held it, and the window
  // destroyed after it must not free it again.
  EXPECT_EQ(freed + 1, CCGroup::GetDestroyedCount());
  m_bank.reset();
  EXPECT_EQ(freed + 1, CCGroup::GetDestroyedCount());
}

TEST_F(TabChartTest, TheItemRelaysTheChartsEventsToItsListeners) {
  CListenerWindow listener;
  m_item->AddListener(&listener);
  CCChart* chart = Show();
  ASSERT_NE(nullptr, chart);
  m_item->ScrollToItem(0);
  chart->GetHBar()->ScrollBy(5);
  // Exactly one event is expected: ScrollToItem(0) at the top moves nothing and sends none, and
  // the ScrollBy sends one.
  ASSERT_EQ(std::vector<WPARAM>{ceScrolled}, listener.Codes(CCWM_CHART_NOTIFY));
  // Listeners get the item as the sender, not the pooled chart window, which can change hands.
  EXPECT_EQ(reinterpret_cast<LPARAM>(m_item.get()), listener.heard.back().lParam);
  // A detached item has no window to ask and answers -1.
  EXPECT_EQ(-1, [&] {
    Hide();
    return m_item->GetFirstVisibleItem();
  }());
}

}  // namespace
