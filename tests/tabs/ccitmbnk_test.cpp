// The window pool's kinds beyond the controls: the hypertext view it makes
// itself, and the kinds a library above the tab framework registers a maker
// for.
#include <gtest/gtest.h>

#include <memory>

#include "lib/controls/ccstatic.h"
#include "lib/foundation/ccfstrm.h"
#include "lib/tabs/ccitmbnk.h"
#include "lib/tabs/cctabitm.h"
#include "lib/tabs/cctabpag.h"
#include "lib/textview/cchptpar.h"
#include "lib/views/cchtxatr.h"
#include "lib/views/cchyptxt.h"
#include "tests/support/diagcapture.h"
#include "tests/support/helpfile.h"
#include "tests/support/tabitemtest.h"
#include "tests/support/tempfolder.h"

namespace {

// An item that borrows a hypertext view and hands it the topics it keeps,
// as the help viewer's owner of a pooled view does.
class HyperTextItem : public CCTabItem {
 public:
  HyperTextItem(CCSuperItemBank* bank, CCHprTxtParag* topics) : CCTabItem(bank, 10, 10, 309, 209, nullptr, 0, nullptr) {
    m_attr.pTopics = topics;
    m_attr.pParagraph = topics;
    m_attr.nCurrentTopic = 5;
  }
  BOOL CreateWnd(CWnd* parent) override {
    if (!BorrowWnd(parent)) return FALSE;
    m_attr.rect = GetRect();
    m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(static_cast<CCViewAttr*>(&m_attr)));
    return TRUE;
  }
  BOOL ReleaseWnd() override {
    if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(static_cast<CCViewAttr*>(&m_attr)));
    return ReturnWnd();
  }
  int GetKind() override { return ikHyperText; }

 private:
  CCHyperTextAttr m_attr;
};

// An item of any kind that only borrows and returns its window.
class KindItem : public CCTabItem {
 public:
  KindItem(CCSuperItemBank* bank, int kind) : CCTabItem(bank, 0, 0, 49, 19, nullptr, 0, nullptr), m_kind(kind) {}
  BOOL CreateWnd(CWnd* parent) override { return BorrowWnd(parent); }
  BOOL ReleaseWnd() override { return ReturnWnd(); }
  int GetKind() override { return m_kind; }

 private:
  int m_kind;
};

int g_made = 0;

// What a chart library would register: a window the pool owns afterwards.
CWnd* MakeStandIn(CWnd* parent, const RECT& rect, UINT id) {
  CCStatic* label = new CCStatic();
  if (!label->Create(0, rect, parent, id)) {
    delete label;
    return nullptr;
  }
  ++g_made;
  return label;
}

class ItemBankTest : public TabItemTest {
 protected:
  void TearDown() override {
    CCItemBank::RegisterKind(ikChart, nullptr);
    TabItemTest::TearDown();
  }
};

}  // namespace

TEST_F(ItemBankTest, LendsAHyperTextViewToAHyperTextItem) {
  TempFolder folder;
  ASSERT_TRUE(folder.Store("pool.hlp", BuildHelpFile({"\\G\\002home", "\\G\\002five"},
                                                     {{1000, 1000, 1000, 0, 1}, {5, 5, 5, 1, 1}})));
  CCFileStream file(folder.Join("pool.hlp").c_str(), CCFileStream::kRead | CCFileStream::kNameUnchanged);
  CCHprTxtParag topics(&file);
  CCTabPage page(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr);
  CCTabItem* item = page.GetItem(page.AddItem(new HyperTextItem(m_bank.get(), &topics)));

  ASSERT_TRUE(page.Activate(&m_host));
  CCHyperText* view = dynamic_cast<CCHyperText*>(item->GetWnd());
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(m_host.GetSafeHwnd(), ::GetParent(view->GetSafeHwnd()));
  EXPECT_TRUE(view->IsWindowVisible());
  EXPECT_EQ(&topics, view->GetTopics());
  EXPECT_EQ(5, view->GetCurrentTopic());
  CRect placed;
  view->GetWindowRect(&placed);
  EXPECT_EQ(300, placed.Width());

  page.Deactivate();
  EXPECT_FALSE(view->IsWindowVisible());
  ASSERT_TRUE(page.Activate(&m_host));
  EXPECT_EQ(view, item->GetWnd());
  EXPECT_EQ(1, m_bank->GetCount());
  page.Deactivate();
}

TEST_F(ItemBankTest, RegisteredKindIsLentReturnedAndLentAgain) {
  g_made = 0;
  ASSERT_TRUE(CCItemBank::RegisterKind(ikChart, &MakeStandIn));
  KindItem chart(m_bank.get(), ikChart);
  ASSERT_TRUE(chart.Activate(&m_host));
  CWnd* first = chart.GetWnd();
  ASSERT_NE(nullptr, dynamic_cast<CCStatic*>(first));
  EXPECT_EQ(200, first->GetDlgCtrlID());
  EXPECT_EQ(m_host.GetSafeHwnd(), ::GetParent(first->GetSafeHwnd()));
  EXPECT_TRUE(first->IsWindowVisible());

  ASSERT_TRUE(chart.Deactivate());
  EXPECT_FALSE(first->IsWindowVisible());
  EXPECT_FALSE(m_bank->IsInUse(0));
  ASSERT_TRUE(chart.Activate(&m_host));
  EXPECT_EQ(first, chart.GetWnd());
  EXPECT_EQ(1, g_made);

  // A second chart shown at the same time gets a window of its own.
  KindItem other(m_bank.get(), ikChart);
  ASSERT_TRUE(other.Activate(&m_host));
  EXPECT_NE(first, other.GetWnd());
  EXPECT_EQ(2, g_made);
  chart.Deactivate();
  other.Deactivate();
}

TEST_F(ItemBankTest, KindWithoutAMakerAnswersNullWithAReport) {
  ASSERT_TRUE(CCItemBank::RegisterKind(ikChart, &MakeStandIn));
  DiagCapture diag;
  for (int kind : {int(ikTree), int(ikEditor), int(ikReserved), 99}) {
    SCOPED_TRACE(kind);
    diag.Clear();
    KindItem item(m_bank.get(), kind);
    EXPECT_FALSE(item.Activate(&m_host));
    EXPECT_EQ(nullptr, item.GetWnd());
    EXPECT_EQ(1, diag.Errors());
    EXPECT_TRUE(diag.Contains("Kind : " + std::to_string(kind)));
  }
  EXPECT_EQ(0, m_bank->GetCount());

  // The kinds the pool makes itself take no maker; a maker taken away
  // leaves its kind without a window again.
  diag.Clear();
  EXPECT_FALSE(CCItemBank::RegisterKind(ikButton, &MakeStandIn));
  EXPECT_FALSE(CCItemBank::RegisterKind(ikReserved, &MakeStandIn));
  EXPECT_EQ(2, diag.Errors());
  ASSERT_TRUE(CCItemBank::RegisterKind(ikChart, nullptr));
  EXPECT_EQ(nullptr, m_bank->GetWnd(ikChart, &m_host));
}

// The pool goes while a page still shows its items: it destroys the windows
// the items hold. An item learns of it by its window's handle and lets go,
// so deactivating the page, and the item's own end, touch neither the
// destroyed window nor the pool that went with it.
TEST_F(ItemBankTest, AWindowThePoolDestroysWhileLentIsLetGoByItsItem) {
  ASSERT_TRUE(CCItemBank::RegisterKind(ikChart, &MakeStandIn));
  CCTabPage page(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr);
  CCTabItem* item = page.GetItem(page.AddItem(new KindItem(m_bank.get(), ikChart)));
  ASSERT_TRUE(page.Activate(&m_host));
  const HWND lent = item->GetWnd() ? item->GetWnd()->GetSafeHwnd() : nullptr;
  ASSERT_TRUE(::IsWindow(lent));

  m_bank.reset();
  EXPECT_FALSE(::IsWindow(lent));
  DiagCapture diag;
  EXPECT_TRUE(page.Deactivate());
  EXPECT_EQ(nullptr, item->GetWnd());
  EXPECT_FALSE(item->IsActive());
  EXPECT_TRUE(diag.Contains("destroyed while the item held it"));
  // Again, and as the item goes: nothing more to let go.
  EXPECT_TRUE(item->Deactivate());
}
