// The radio item: the choice kept in the profile, a choice made while the
// page is hidden reported when it is shown, and the group let go on return.
#include <gtest/gtest.h>

#include <memory>

#include "lib/controls/ccradbtn.h"
#include "lib/tabs/cctabpag.h"
#include "lib/tabs/cctabrad.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/tabitemtest.h"

namespace {

class TabRadioTest : public TabItemTest {
 protected:
  CCTabRadioBtn* NewRadio(const char* name) {
    CCTabRadioBtn* item = new CCTabRadioBtn(m_bank.get(), 10, 10, 309, 39, name, nullptr, nullptr, -3, 3, 1, 3,
                                            FALSE, -1, 0, FALSE, FALSE, nullptr, 0);
    for (const char* caption : {"one", "two", "three"}) item->AddString(caption);
    return item;
  }
};

TEST_F(TabRadioTest, StoredChoiceIsShownAndTheNewOneWrittenBack) {
  m_profile.Write("Choice", "CurItem", "2");
  std::unique_ptr<CCTabPage> page(new CCTabPage(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr));
  CCTabRadioBtn* item = NewRadio("Choice");
  EXPECT_EQ(ikRadioBtn, item->GetKind());
  page->AddItem(item);
  CListenerWindow listener;
  item->AddListener(&listener);
  ASSERT_TRUE(page->Activate(&m_host));
  CCRadioBtn* group = dynamic_cast<CCRadioBtn*>(item->GetWnd());
  ASSERT_NE(nullptr, group);
  EXPECT_EQ(2, group->GetCurSel());
  EXPECT_TRUE(listener.heard.empty());  // nothing changed
  group->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(150, 10));
  EXPECT_EQ(1, item->GetAttr().nCurSel);
  ASSERT_EQ(1u, listener.heard.size());
  EXPECT_EQ(1u, listener.heard[0].wParam);
  EXPECT_EQ(LPARAM(-3), listener.heard[0].lParam);
  EXPECT_FALSE(item->SetFocus(TRUE));  // a page never focuses a radio item
  page->Deactivate();
  EXPECT_EQ(nullptr, group->GetAttr());  // the group lets the item go
  page.reset();  // deletes the item, which writes its choice
  EXPECT_EQ("1", m_profile.Read("Choice", "CurItem"));
}

TEST_F(TabRadioTest, ChoiceMadeWhileHiddenIsReportedOnceWhenShown) {
  CCTabPage page(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr);
  CCTabRadioBtn* item = NewRadio(nullptr);
  page.AddItem(item);
  CListenerWindow listener;
  item->AddListener(&listener);
  for (short index : {0, -1, 3}) EXPECT_EQ(index, item->SetCurSel(index));
  EXPECT_EQ(1, item->SetCurSel(1));
  EXPECT_TRUE(listener.heard.empty());
  ASSERT_TRUE(page.Activate(&m_host));
  EXPECT_EQ((std::vector<WPARAM>{1}), listener.Codes(CCWM_RADIO_NOTIFY));
  EXPECT_EQ(1, dynamic_cast<CCRadioBtn*>(item->GetWnd())->GetCurSel());
  page.Deactivate();
  ASSERT_TRUE(page.Activate(&m_host));
  EXPECT_EQ(1u, listener.heard.size());
  item->SetCurSel(2);  // shown: the group reports at once
  EXPECT_EQ((std::vector<WPARAM>{1, 2}), listener.Codes(CCWM_RADIO_NOTIFY));
  page.Deactivate();
}

}  // namespace
