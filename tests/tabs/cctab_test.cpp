// The attach/detach contract of the tab framework in real windows: the
// window pool, pages of items, the page-switching container, and the button
// and scroll-bar items.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lib/controls/ccbmp.h"
#include "lib/controls/ccbutton.h"
#include "lib/controls/ccimgpart.h"
#include "lib/controls/ccimgscr.h"
#include "lib/controls/ccscrbar.h"
#include "lib/controls/cctoltip.h"
#include "lib/tabs/ccitmbnk.h"
#include "lib/tabs/cctab.h"
#include "lib/tabs/cctabbtn.h"
#include "lib/tabs/cctabpag.h"
#include "lib/tabs/cctabscr.h"
#include "lib/tabs/cctabwin.h"
#include "lib/textview/cchptpar.h"
#include "lib/views/cchelp.h"
#include "tests/support/bmpfile.h"
#include "tests/support/diagcapture.h"
#include "tests/support/helpdialog.h"
#include "tests/support/helpfile.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/poisoned.h"
#include "tests/support/skinpicture.h"
#include "tests/support/tabitemtest.h"
#include "tests/support/tempfolder.h"
#include "tests/support/windowshot.h"

namespace {

const CCColor kBlack(0, 0, 0);
const CCColor kGray(128, 128, 128);

// Shared builders for the pages and buttons below. The click points in the tests follow from the
// positions these helpers compute, so a change to them moves the targets.
class TabFrameworkTest : public TabItemTest {
 protected:
  CCTabPage* NewPage(int id, const char* caption = nullptr) {
    // Captions stand in a row, 60 pixels apart: id 0 starts at x = 10, id 1 at 70 and id 2 at 130.
    // Clicks at x = 75 and x = 135 with y = 10 therefore land on pages 1 and 2.
    return new CCTabPage(10 + 60 * id, 0, 60 + 60 * id, 20, static_cast<CCImage*>(nullptr), caption, id, nullptr);
  }
  CCTabButton* NewButton(int left, short command) {
    // Both corners belong to the item, so it measures 50 by 20 pixels. Each button made here has
    // the item id 1; only the command tells them apart.
    return new CCTabButton(m_bank.get(), left, 40, left + 49, 59, nullptr, nullptr, nullptr, command, 1, nullptr,
                           FALSE, 0);
  }
  // Answers -1 for an item that holds no window, which no lent window's id matches here.
  static int IdOf(CCTabItem* item) { return item->GetWnd() ? item->GetWnd()->GetDlgCtrlID() : -1; }
};

// Shows two pages one after the other on the same host and compares window pointers and control
// ids, to tell a window lent again from one newly made.
TEST_F(TabFrameworkTest, PoolLendsWindowsByKindAndReusesThem) {
  CCTabPage first(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr);
  CCTabItem* a = first.GetItem(first.AddItem(NewButton(10, 1)));
  CCTabItem* b = first.GetItem(first.AddItem(NewButton(70, 2)));
  ASSERT_TRUE(first.Activate(&m_host));
  // The pool's first two windows carry the control ids 200 and 201.
  EXPECT_EQ(200, IdOf(a));
  EXPECT_EQ(201, IdOf(b));
  // Kept in a variable because the item answers null once the page is deactivated, while the pool
  // still owns the window.
  CWnd* firstWindow = a->GetWnd();
  EXPECT_EQ(m_host.GetSafeHwnd(), ::GetParent(firstWindow->GetSafeHwnd()));
  ASSERT_TRUE(first.Deactivate());
  EXPECT_EQ(nullptr, a->GetWnd());
  EXPECT_FALSE(firstWindow->IsWindowVisible());

  CCTabPage second(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 2, nullptr);
  CCTabItem* c = second.GetItem(second.AddItem(NewButton(10, 3)));
  ASSERT_TRUE(second.Activate(&m_host));
  EXPECT_EQ(200, IdOf(c));
  // The item is another one, but of the same kind, so it gets the window that the first page gave
  // back.
  EXPECT_EQ(firstWindow, c->GetWnd());
  EXPECT_TRUE(c->GetWnd()->IsWindowVisible());
  second.Deactivate();
  // Three items were served by two windows, since no more than two were shown at once.
  EXPECT_EQ(2, m_bank->GetCount());
  // A kind the pool can't make answers null and adds no entry, so the count stays at 2.
  EXPECT_EQ(nullptr, m_bank->GetWnd(ikReserved, &m_host));
  EXPECT_EQ(nullptr, m_bank->GetWnd(99, &m_host));
  EXPECT_EQ(2, m_bank->GetCount());
  CListenerWindow stranger;
  // A window that the pool never lent is refused.
  EXPECT_FALSE(m_bank->ReleaseWnd(&stranger));
}

// Show and Enable are called before there is a window; the item keeps both states and applies them
// when the page lends it one.
TEST_F(TabFrameworkTest, ItemStateWaitsForTheWindow) {
  CCTabPage page(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr);
  CCTabItem* hidden = page.GetItem(page.AddItem(NewButton(10, 1)));
  CCTabItem* disabled = page.GetItem(page.AddItem(NewButton(70, 2)));
  hidden->Show(FALSE);
  disabled->Enable(FALSE);
  // Both points lie inside their buttons (x 10 to 59 and 70 to 119, y 40 to 59), so it is the
  // state that makes the hit test miss.
  EXPECT_EQ(CC_HIT_NONE, hidden->HitTest(20, 45));
  EXPECT_EQ(CC_HIT_NONE, disabled->HitTest(80, 45));
  ASSERT_TRUE(page.Activate(&m_host));
  EXPECT_FALSE(hidden->GetWnd()->IsWindowVisible());
  EXPECT_FALSE(disabled->GetWnd()->IsWindowEnabled());
  // Taken before the page lets go, to look at the window after its return to the pool.
  CWnd* window = disabled->GetWnd();
  page.Deactivate();
  EXPECT_TRUE(window->IsWindowEnabled());  // given back without WS_DISABLED

  CCTabButton edge(m_bank.get(), 10, 10, 19, 19, nullptr, nullptr, nullptr, 1, 42, nullptr, FALSE, 0);
  // The right and bottom edges still belong to the item: 19, 19 hits and answers the item id 42,
  // while 20, 20 is just outside.
  EXPECT_EQ(42u, edge.HitTest(19, 19));
  EXPECT_EQ(CC_HIT_NONE, edge.HitTest(20, 20));
  RECT tool;
  edge.GetToolRect(&tool);
  EXPECT_EQ(0, tool.right);
}

// Checks the reports of a page switch and their order, then the calls that must change nothing,
// then a switch by mouse and one while the tab is hidden.
TEST_F(TabFrameworkTest, PageSwitchInformsInOrderAndRefusesWhatItMust) {
  std::unique_ptr<CCTab> tab(new CCTab(m_bank.get(), "Wizard", 0, 0, 399, 299, 94, -1, kBlack, kGray));
  for (int i = 0; i < 3; ++i) {
    CCTabPage* page = NewPage(i);
    page->AddItem(NewButton(10, short(i)));
    tab->AddPage(page);
  }
  CListenerWindow listener;
  std::vector<int> pagesSeen;
  // Notes the current page at the moment of each report, which shows where in the sequence the
  // index changes.
  listener.onHeard = [&](const HeardMessage&) { pagesSeen.push_back(tab->GetCurPage()); };
  tab->AddListener(&listener);
  ASSERT_TRUE(tab->Activate(&m_host));
  EXPECT_EQ((std::vector<WPARAM>{teActivating, teActivated}), listener.Codes(CCWM_TAB_NOTIFY));
  EXPECT_EQ(reinterpret_cast<LPARAM>(tab.get()), listener.heard[0].lParam);
  // Clears the reports of the activation, so that the next comparison sees the switch alone.
  listener.heard.clear();
  pagesSeen.clear();

  EXPECT_EQ(1, tab->SetPage(1));
  EXPECT_EQ((std::vector<WPARAM>{8, 32, 2, 4}), listener.Codes(CCWM_TAB_NOTIFY));
  // The first two reports still find page 0 and the last two page 1, so the index moves between
  // the second and the third.
  EXPECT_EQ((std::vector<int>{0, 0, 1, 1}), pagesSeen);
  EXPECT_EQ(1, tab->GetCurPage());
  // The new page's item holds a window and the old page's item has given its own back.
  EXPECT_NE(nullptr, tab->GetPage(1)->GetItem(0)->GetWnd());
  EXPECT_EQ(nullptr, tab->GetPage(0)->GetItem(0)->GetWnd());
  listener.heard.clear();

  // Refused with 0 and without a report: the page already current, an index below 0, the index 3
  // of a tab with pages 0 to 2, and, further down, a switch of a disabled tab.
  EXPECT_EQ(0, tab->SetPage(1));
  EXPECT_EQ(0, tab->SetPage(-1));
  EXPECT_EQ(0, tab->SetPage(3));
  tab->Enable(FALSE);
  EXPECT_EQ(0, tab->SetPage(2));
  tab->Enable(TRUE);
  EXPECT_TRUE(listener.heard.empty());

  // A click on a page's caption switches to it.
  tab->GetWnd()->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(135, 10));
  tab->GetWnd()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(135, 10));
  EXPECT_EQ(2, tab->GetCurPage());
  tab->Deactivate();
  // While hidden a switch only records the index.
  listener.heard.clear();
  EXPECT_EQ(1, tab->SetPage(0));
  EXPECT_TRUE(listener.heard.empty());
  // The page left is recorded even by a hidden switch: the click had led to page 2.
  EXPECT_EQ(2, tab->GetPrevPage());
}

// A listener may delete the tab as a click changes its page (a wizard that
// closes at the page the user clicks to); it lets the tab's window go first,
// as an owner does. The switch stops at that report: the listeners after it
// hear only the letting go, nothing of the deleted tab is written, and a
// new tab switches as before.
TEST_F(TabFrameworkTest, AListenerThatDeletesTheTabEndsThePageSwitchThere) {
  // With poisoned set, the tab lives in a CPoisoned block, which PoisonedBlocksIntact examines
  // later for writes made after the deletion.
  auto makeTab = [&](bool poisoned) {
    CCTab* tab = poisoned ? new CPoisoned<CCTab>(m_bank.get(), "Wizard", 0, 0, 399, 299, 94, -1, kBlack, kGray)
                          : new CCTab(m_bank.get(), "Wizard", 0, 0, 399, 299, 94, -1, kBlack, kGray);
    for (int i = 0; i < 3; ++i) {
      CCTabPage* page = NewPage(i);
      page->AddItem(NewButton(10, short(i)));
      tab->AddPage(page);
    }
    return tab;
  };
  // Each case names the report at which the first listener deletes the tab, and all that the
  // second listener hears. For teActivated the second has heard three reports of the switch when
  // the first deletes the tab; the last two come from the Deactivate call before the deletion, and
  // teActivated itself never reaches it.
  const struct {
    WPARAM at;
    std::vector<WPARAM> heardAfter;
  } cases[] = {{teDeactivating, {teDeactivating, teDeactivated}},
               {teActivated, {teDeactivating, teDeactivated, teActivating, teDeactivating, teDeactivated}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    CCTab* tab = makeTab(true);
    CListenerWindow closer, after;
    // The order matters: the listener that deletes the tab has to be told before the one that
    // watches what still arrives.
    tab->AddListener(&closer);
    tab->AddListener(&after);
    ASSERT_TRUE(tab->Activate(&m_host));
    // The window belongs to the pool and outlives the tab, so the messages and checks below use
    // this pointer and not the tab.
    CWnd* window = tab->GetWnd();
    closer.heard.clear();
    after.heard.clear();
    bool deleted = false;
    closer.onHeard = [&](const HeardMessage& m) {
      if (deleted || m.wParam != c.at) return;
      // Set before Deactivate, which reports teDeactivating to this same listener again; without
      // the flag that nested report would start a second deletion.
      deleted = true;
      tab->Deactivate();
      delete tab;
    };
    window->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(75, 10));
    window->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(75, 10));
    ASSERT_TRUE(deleted);
    // Handles the messages still waiting before the memory is examined, so that a late write to
    // the deleted tab would show too.
    PumpPending();
    EXPECT_TRUE(PoisonedBlocksIntact()) << "the deleted tab was written to";
    EXPECT_FALSE(window->IsWindowVisible()) << "the window went back to the pool";
    EXPECT_EQ(c.heardAfter, after.Codes(CCWM_TAB_NOTIFY));

    // The second tab uses the same pool, so it also proves that the broken-off switch left the
    // pool and its window usable.
    std::unique_ptr<CCTab> next(makeTab(false));
    CListenerWindow fresh;
    next->AddListener(&fresh);
    ASSERT_TRUE(next->Activate(&m_host));
    fresh.heard.clear();
    // The last page: the new tab starts where the deleted one stood.
    next->GetWnd()->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(135, 10));
    next->GetWnd()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(135, 10));
    // An undisturbed switch delivers all four reports, the measure for the shortened lists above.
    EXPECT_EQ((std::vector<WPARAM>{teDeactivating, teDeactivated, teActivating, teActivated}),
              fresh.Codes(CCWM_TAB_NOTIFY));
    next->Deactivate();
  }
}

// The stored index 3 is one past the last of the pages 0 to 2. The tab keeps it until it is
// activated, then turns to page 0, and the profile holds the corrected index once the tab is gone.
TEST_F(TabFrameworkTest, CurrentPageFromTheProfileFallsBackToTheFirst) {
  m_profile.Write("Wizard", "CurPage", "3");
  std::unique_ptr<CCTab> tab(new CCTab(m_bank.get(), "Wizard", 0, 0, 399, 299, 94, -1, kBlack, kGray));
  for (int i = 0; i < 3; ++i) tab->AddPage(NewPage(i));
  EXPECT_EQ(3, tab->GetCurPage());
  ASSERT_TRUE(tab->Activate(&m_host));
  EXPECT_EQ(0, tab->GetCurPage());
  tab->Deactivate();
  tab.reset();
  EXPECT_EQ("0", m_profile.Read("Wizard", "CurPage"));
}

// Follows a click from the pooled button through the item to a listener, then checks the disabled
// item and pictures set while there is no window.
TEST_F(TabFrameworkTest, ButtonItemRelaysTheCommandIdUnderItsMask) {
  CCTabPage page(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr);
  CCTabButton* item = NewButton(10, -5);
  page.AddItem(item);
  CListenerWindow listener;
  // The mask lets through only these two events; the list compared below must hold nothing else,
  // whatever the other messages cause.
  item->AddListener(&listener, beDown | beClick);
  ASSERT_TRUE(page.Activate(&m_host));
  CCButton* button = dynamic_cast<CCButton*>(item->GetWnd());
  ASSERT_NE(nullptr, button);
  // The window works on the item's own attribute record, not a copy, which is how the item's
  // settings reach it.
  EXPECT_EQ(&item->GetAttr(), button->GetAttr());
  button->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(3, 3));
  button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  // Passed straight to PreTranslateMessage because SendMessage doesn't go through that step of the
  // message loop.
  MSG left = {button->GetSafeHwnd(), WM_KEYDOWN, VK_LEFT, 0, 0, {0, 0}};
  button->PreTranslateMessage(&left);
  ASSERT_EQ((std::vector<WPARAM>{beDown, beClick}), listener.Codes(CCWM_BUTTON_NOTIFY));
  // The command is a short, and its sign has to survive the widening to LPARAM.
  EXPECT_EQ(LPARAM(-5), listener.heard[0].lParam);

  // Disabled through the item: nothing is sent.
  listener.heard.clear();
  item->Enable(FALSE);
  button->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(3, 3));
  button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_TRUE(listener.heard.empty());
  // Enabled again before the page goes, as the next activation would otherwise show a disabled
  // button.
  item->Enable(TRUE);
  page.Deactivate();

  // Pictures changed while hidden show at the next attach.
  std::unique_ptr<CCImage> face(MakeSolidImage(50, 20, RGB(0, 128, 255)));
  EXPECT_EQ(0, item->SetImages(face.get(), face.get(), face.get()));
  ASSERT_TRUE(page.Activate(&m_host));
  HDC dc = ::GetDC(item->GetWnd()->GetSafeHwnd());
  // The point 5, 5 lies inside the 50 by 20 picture, which has one colour throughout.
  EXPECT_EQ(RGB(0, 128, 255), ::GetPixel(dc, 5, 5));
  ::ReleaseDC(item->GetWnd()->GetSafeHwnd(), dc);
  page.Deactivate();
}

// Items are numbered in the order they were added, here 0 to 2. The test moves the focus to the
// last one, hides and shows the page, and then steps past both ends.
TEST_F(TabFrameworkTest, PageRemembersTheFocusedItemAndMovesTheFocus) {
  CCTabPage page(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr);
  CCTabItem* a = page.GetItem(page.AddItem(NewButton(10, 1)));
  CCTabItem* b = page.GetItem(page.AddItem(NewButton(70, 2)));
  CCTabItem* c = page.GetItem(page.AddItem(NewButton(130, 3)));
  ASSERT_TRUE(page.Activate(&m_host));
  // With nothing remembered yet, the first item gets the focus.
  EXPECT_TRUE(a->HasFocus());
  EXPECT_TRUE(c->SetFocus(TRUE));
  ASSERT_TRUE(c->HasFocus());
  page.Deactivate();
  // The index is noted as the page is deactivated, while the item still has its window, and used
  // at the next activation.
  EXPECT_EQ(2, page.GetRememberedFocus());
  ASSERT_TRUE(page.Activate(&m_host));
  EXPECT_TRUE(c->HasFocus());
  // The first argument chooses forward or backward, the second whether to go round at the ends.
  EXPECT_TRUE(page.MoveFocus(TRUE, TRUE));  // wraps from the last item
  EXPECT_TRUE(a->HasFocus());
  EXPECT_TRUE(page.MoveFocus(FALSE, TRUE));
  EXPECT_TRUE(c->HasFocus());
  // Without going round there is no item after the last one, so the call fails and the focus
  // stays.
  EXPECT_FALSE(page.MoveFocus(TRUE, FALSE));
  EXPECT_TRUE(c->HasFocus());
  EXPECT_EQ(c, page.GetFocusItem());
  EXPECT_FALSE(b->HasFocus());
  page.Deactivate();
  EXPECT_EQ(nullptr, page.GetItem(-1));
  EXPECT_EQ(nullptr, page.GetItem(3));
}

// Compares a help pick beside every item with one on an item. Beside the items the mode lasts
// until the button comes up; on an item it has ended as soon as the button is down.
TEST_F(TabFrameworkTest, HelpPickOnEmptySpaceInformsNoTopic) {
  std::unique_ptr<CCTab> tab(new CCTab(m_bank.get(), nullptr, 0, 0, 399, 299, 94, -1, kBlack, kGray));
  CCTabPage* page = NewPage(0);
  page->AddItem(NewButton(10, 1));
  tab->AddPage(page);
  CListenerWindow listener;
  tab->AddListener(&listener);
  ASSERT_TRUE(tab->Activate(&m_host));
  listener.heard.clear();
  CCTabWin* window = tab->GetTabWin();
  ASSERT_NE(nullptr, window);
  tab->EnterHelpMode();
  EXPECT_EQ(1, window->GetMode());
  // The point 300, 200 is far from the only button, which covers x 10 to 59 and y 40 to 59.
  window->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(300, 200));
  EXPECT_EQ((std::vector<WPARAM>{teHelpNoTopic}), listener.Codes(CCWM_TAB_NOTIFY));
  EXPECT_EQ(1, window->GetMode());
  window->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
  EXPECT_EQ(0, window->GetMode());
  tab->EnterHelpMode();
  window->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(20, 45));  // on the button item
  EXPECT_EQ(0, window->GetMode());
  window->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 45));
  // Still the one report from the empty spot: the pick on the button added none.
  EXPECT_EQ(1u, listener.heard.size());
  EXPECT_EQ(1u, tab->HitTest(20, 45));
  tab->Deactivate();
}

// A help viewer that notes the topic it was opened at and closes at once.
class CTopicRecorder : public CCHelp {
 public:
  using CCHelp::CCHelp;
  // Runs inside the modal loop's start, so ending the dialog here makes the call that opened it
  // return without anyone to close it; otherwise the test would wait for input.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    opened.push_back(GetMainSource()->GetCurrentTopic());
    EndDialog(-1);
    return TRUE;
  }
  std::vector<int> opened;
};

// Picks the same button first without and then with a viewer in g_pHelp, and counts the topics at
// which the recorder was opened.
TEST_F(TabFrameworkTest, HelpPickOpensTheItemsTopicInTheHelpViewer) {
  TempFolder folder;
  ASSERT_TRUE(folder.Store("tab.hlp", BuildHelpFile({"home", "five"}, {{1000, 1000, 1000, 0, 1}, {5, 5, 5, 1, 1}})));
  CTopicRecorder viewer(IDD_HELP_TEST, folder.Join("tab.hlp").c_str(), CRect(0, 0, 300, 200), nullptr, 256, 2, "Help",
                        0);
  ASSERT_TRUE(viewer.IsOpen());
  std::unique_ptr<CCTab> tab(new CCTab(m_bank.get(), nullptr, 0, 0, 399, 299, 94, -1, kBlack, kGray));
  CCTabPage* page = NewPage(0);
  // An item id of 0 or below names a topic of the viewer: -id.
  page->AddItem(new CCTabButton(m_bank.get(), 10, 40, 59, 59, nullptr, nullptr, nullptr, 1, -5, nullptr, FALSE, 0));
  tab->AddPage(page);
  ASSERT_TRUE(tab->Activate(&m_host));
  CCTabWin* window = tab->GetTabWin();
  ASSERT_NE(nullptr, window);

  // Without a viewer the pick ends and opens nothing.
  tab->EnterHelpMode();
  // The viewer object exists already, but g_pHelp doesn't point to it yet, so the recorder must
  // stay empty.
  window->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(20, 45));
  window->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 45));
  EXPECT_TRUE(viewer.opened.empty());

  g_pHelp = &viewer;
  tab->EnterHelpMode();
  window->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(20, 45));
  EXPECT_EQ(0, window->GetMode());
  window->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 45));
  // Context help of the item with the focus.
  page->GetItem(0)->GetWnd()->SetFocus();
  tab->ShowItemHelp();
  // The viewer is a local object, so the global pointer must not keep its address after the test.
  g_pHelp = nullptr;
  // One entry from the pick and one from ShowItemHelp, both leading from the item id -5 to topic
  // 5.
  EXPECT_EQ((std::vector<int>{5, 5}), viewer.opened);
  tab->Deactivate();
}

// The parameter chooses the bar: true for the one drawn from pictures, false for the Windows
// control. Both have to pass the same checks.
class ScrollItemTest : public TabFrameworkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScrollItemTest, PositionSetWhileHiddenReachesTheWindowAndIsSaved) {
  const bool pictures = GetParam();
  std::unique_ptr<CCImage> barPicture(MakeSolidImage(16, 200, RGB(60, 60, 60)));
  std::unique_ptr<CCImage> thumbPicture(MakeSolidImage(16, 20, RGB(250, 250, 0)));
  m_profile.Write("Bar", "Pos", "4");
  // Held by pointer so that the test can end the page, and its item with it, before it reads the
  // profile.
  std::unique_ptr<CCTabPage> page(new CCTabPage(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr));
  CCTabScrollBar* item =
      pictures ? new CCTabScrollBar(m_bank.get(), "Bar", 300, 10, 315, 209, 16, barPicture.get(), thumbPicture.get(),
                                    FALSE, 0, 10, 2, 7, nullptr)
               : new CCTabScrollBar(m_bank.get(), "Bar", 300, 10, 315, 209, FALSE, 0, 10, 2, 7, nullptr);
  page->AddItem(item);
  EXPECT_EQ(pictures ? ikImgScrollBar : ikScrollBar, item->GetKind());
  // The position stored in the profile is in force as soon as the item is made, without a window.
  EXPECT_EQ(4, item->GetPos());
  CListenerWindow listener;
  item->AddListener(&listener);

  // The range is 0 to 10, so 50 becomes 10. With no window to pass it to, the item marks the
  // position as pending.
  item->SetPos(50, TRUE);
  EXPECT_EQ(10, item->GetPos());
  EXPECT_TRUE(item->IsPosPending());
  EXPECT_EQ(0, item->PageDown());  // no window: nothing
  ASSERT_TRUE(page->Activate(&m_host));
  ASSERT_NE(nullptr, item->Bar());
  EXPECT_EQ(10, item->Bar()->GetPos());
  // The pool makes its Windows bars horizontal; a vertical item turns it.
  if (!pictures) {
    EXPECT_NE(0u, item->GetWnd()->GetStyle() & SBS_VERT);
  }
  // The report of the position set earlier arrives only now, once, as the bar takes it over.
  EXPECT_EQ((std::vector<WPARAM>{SB_THUMBPOSITION}), listener.Codes(CCWM_SCROLL_NOTIFY));
  EXPECT_EQ(reinterpret_cast<LPARAM>(item), listener.heard[0].lParam);
  EXPECT_FALSE(item->IsPosPending());

  // Page steps of the item move either kind of bar, and report through it.
  EXPECT_EQ(1, item->PageUp());
  EXPECT_EQ(8, item->GetPos());
  EXPECT_EQ(1, item->PageDown());
  EXPECT_EQ(10, item->GetPos());
  EXPECT_EQ(1, item->LineUp());
  EXPECT_EQ((std::vector<WPARAM>{SB_THUMBPOSITION, SB_PAGEUP, SB_PAGEDOWN, SB_LINEUP}),
            listener.Codes(CCWM_SCROLL_NOTIFY));
  page->Deactivate();
  // The item took the position over from the bar, so it still answers 9 without a window.
  EXPECT_EQ(9, item->GetPos());
  page.reset();  // deletes the item, which writes its position
  EXPECT_EQ("9", m_profile.Read("Bar", "Pos"));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ScrollItemTest, ::testing::Values(true, false));

// Changes kind and range of an item that never gets a window, so the answers come from the item's
// own record alone.
TEST_F(TabFrameworkTest, ScrollItemRangeWhileDetached) {
  CCTabScrollBar item(m_bank.get(), nullptr, 0, 0, 15, 99, FALSE, 0, 10, 2, 1, nullptr);
  EXPECT_EQ(ikScrollBar, item.GetKind());
  std::unique_ptr<CCImage> bar(MakeSolidImage(16, 100, RGB(1, 1, 1)));
  // The bar picture alone turns the item into the picture kind; the thumb may be missing.
  item.SetPictures(bar.get(), nullptr);
  EXPECT_EQ(ikImgScrollBar, item.GetKind());
  item.SetRange(0, -5, TRUE);
  // Both start at a value the range can't have, so a result left unwritten would show.
  int low = -1, high = -1;
  item.GetRange(&low, &high);
  // An upper end below the lower one is raised to it: 0 to -5 becomes 0 to 0.
  EXPECT_EQ(0, high);
  item.SetRange(0, 30, FALSE);
  item.SetPos(20, FALSE);
  item.SetRange(0, 10, FALSE);
  // A position that falls outside the new range goes back to 0 and not to the nearest end: 20 in 0
  // to 10 gives 0, unlike SetPos, which limits 50 to 10.
  EXPECT_EQ(0, item.GetPos());
  item.SetPos(7, FALSE);
  item.SetRange(0, 10, FALSE);
  // A position that still fits is kept.
  EXPECT_EQ(7, item.GetPos());
}

// A page of three picture buttons in their three states and a picture
// scroll bar, drawn from a skin sheet file, written out for a look.
TEST_F(TabFrameworkTest, ScreenshotOfASkinnedPage) {
  const COLORREF faces[3] = {RGB(40, 70, 160), RGB(70, 140, 230), RGB(20, 35, 90)};
  std::vector<COLORREF> sheetPixels(size_t(180) * 24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 180; ++x) {
      // The sheet holds three faces of 60 pixels side by side: x = 125 is column 5 of face 2.
      const int face = x / 60, fx = x % 60;
      const bool border = fx == 0 || fx == 59 || y == 0 || y == 23;
      sheetPixels[size_t(y) * 180 + x] = border ? RGB(230, 230, 240) : faces[face];
    }
  }
  std::string sheetPath = WriteTempFile("skn", MakeBmp24(180, 24, sheetPixels));
  CCBmp sheet(sheetPath.c_str(), 0, 0, false);
  // The corners are inclusive, so each part is 60 by 24 pixels and ends one column before the next
  // begins.
  CCImagePart normal(&sheet, 0, 0, 59, 23), focused(&sheet, 60, 0, 119, 23), pressed(&sheet, 120, 0, 179, 23);

  std::vector<COLORREF> backPixels(size_t(420) * 320);
  // The background darkens downwards, from 235, 238, 245 in the top row to 196, 207, 245 in row
  // 319.
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 420; ++x) backPixels[size_t(y) * 420 + x] = RGB(235 - y / 8, 238 - y / 10, 245);
  std::string backPath = WriteTempFile("bck", MakeBmp24(420, 320, backPixels));
  CCBmp background(backPath.c_str(), 0, 0, true);
  std::unique_ptr<CCImage> bar(MakeSolidImage(16, 200, RGB(180, 185, 200)));
  // Colours the 16 rows at each end differently from the track between. RGBQUAD lists blue first,
  // so this is red 90, green 100, blue 120.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 16; ++x)
      if (y < 16 || y >= 184) bar->SetPixelColor(x, y, RGBQUAD{120, 100, 90, 0});
  std::unique_ptr<CCImage> thumb(MakeSolidImage(16, 24, RGB(70, 140, 230)));

  std::unique_ptr<CCTab> tab(new CCTab(m_bank.get(), "Shot", 0, 0, 419, 319, &background, 94, -1, CCColor(20, 20, 60),
                                       CCColor(90, 90, 110)));
  tab->SetShadow(1, 1, CCColor(255, 255, 255), CCColor(255, 255, 255));
  CCTabPage* page = NewPage(0, "Buttons");
  CCTabButton* buttons[3];
  for (int i = 0; i < 3; ++i) {
    static const char* const captions[3] = {"Back", "Next", "Cancel"};
    // The tops are 50, 90 and 130, and each button has exactly the size of a face on the sheet, so
    // the pixels checked below can be counted from its corner.
    buttons[i] = new CCTabButton(m_bank.get(), 30, 50 + 40 * i, 89, 73 + 40 * i, &normal, &focused, &pressed,
                                 short(i), captions[i], 0, CCColor(255, 255, 255), CCColor(255, 255, 160), 1, 1,
                                 10 + i, nullptr, FALSE, 2);
    page->AddItem(buttons[i]);
  }
  CCTabScrollBar* scroll = new CCTabScrollBar(m_bank.get(), nullptr, 380, 50, 395, 249, 16, bar.get(), thumb.get(),
                                              FALSE, 0, 100, 10, 20, nullptr);
  page->AddItem(scroll);
  tab->AddPage(page);
  tab->AddPage(NewPage(1, "Other"));
  ASSERT_TRUE(tab->Activate(&m_host));
  scroll->SetPos(30, TRUE);
  // Pressing the third button takes the real focus; the second is then shown
  // in its focused state by the message alone.
  buttons[2]->GetWnd()->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  buttons[1]->GetWnd()->SendMessage(WM_SETFOCUS, 0, 0);
  // The condition never holds, so messages are pumped until the time limit ends and the windows
  // have had their chance to paint.
  PumpUntil([] { return false; }, 300);
  // Painted directly, so that the three states and the thumb are on the screen before the picture
  // is taken.
  for (CCTabButton* button : buttons) static_cast<CCButton*>(button->GetWnd())->Paint();
  static_cast<CCImgScrollBar*>(scroll->GetWnd())->PaintThumb();

  const std::string shot = ProgramFolder() + "\\tabs_screenshot.bmp";
  ASSERT_TRUE(SaveWindowBitmap(m_host.GetSafeHwnd(), shot));
  HDC dc = ::GetDC(m_host.GetSafeHwnd());
  // Each point is 3 pixels in from its button's corner: past the one-pixel border, on the plain
  // face colour.
  EXPECT_EQ(faces[0], ::GetPixel(dc, 33, 53));
  EXPECT_EQ(faces[1], ::GetPixel(dc, 33, 93));
  EXPECT_EQ(faces[2], ::GetPixel(dc, 33, 133));
  // The bar starts at y = 50 with an end of 16 rows, and the track has 200 - 32 = 168. A thumb of
  // 24 can travel 144, so position 30 of 100 puts it about 43 down, near rows 109 to 132; row 116
  // lies within.
  EXPECT_EQ(RGB(70, 140, 230), ::GetPixel(dc, 387, 50 + 16 + 50));  // thumb near 30 %
  ::ReleaseDC(m_host.GetSafeHwnd(), dc);
  // Ends the press begun above before the button's window goes back to the pool.
  buttons[2]->GetWnd()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  tab->Deactivate();
  tab.reset();
  ::DeleteFileA(sheetPath.c_str());
  ::DeleteFileA(backPath.c_str());
}

}  // namespace
