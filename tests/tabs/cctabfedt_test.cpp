// The Windows edit box and its item in real windows: what a borrowed box
// takes from the item, its colours on screen, the cut of long texts, the
// change events of key releases, and following a list box.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/controls/ccfredit.h"
#include "lib/controls/cclstbox.h"
#include "lib/foundation/ccstcclc.h"
#include "lib/tabs/cctabfedt.h"
#include "lib/tabs/cctabpag.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/tabitemtest.h"

namespace {

const short kLatinFont = 13;
// Colours go to the constructors background first, then text: the tests expect green on screen and
// yellow from GetTextColor.
const COLORREF kGreen = RGB(0, 128, 0);
const COLORREF kYellow = RGB(255, 255, 0);

// Asks the window itself, so a test can tell what the box holds from what the item has stored.
std::string WindowText(CWnd* window) {
  CString text;
  window->GetWindowText(text);
  return std::string(text);
}

// The colour the box shows near its right edge, where no text reaches.
COLORREF BackgroundShown(CWnd* box) {
  // UpdateWindow paints before it returns, so GetPixel below reads the current colours and not
  // what an earlier paint left on screen.
  box->Invalidate();
  box->UpdateWindow();
  CRect client;
  box->GetClientRect(&client);
  HDC dc = ::GetDC(box->GetSafeHwnd());
  // Reads the real screen surface, so the box must be visible here; for a clipped point GetPixel
  // returns CLR_INVALID.
  const COLORREF colour = ::GetPixel(dc, client.right - 3, client.Height() / 2);
  ::ReleaseDC(box->GetSafeHwnd(), dc);
  return colour;
}

class TabFedtTest : public TabItemTest {
 protected:
  void SetUp() override {
    TabItemTest::SetUp();
    m_page.reset(new CCTabPage(0, 0, 10, 10, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr));
    // The corners are inclusive, giving a box of 200 by 20 pixels. The text limit is 10, which
    // leaves room for nine characters.
    m_item = new CCTabFedt(m_bank.get(), 20, 30, 219, 49, kLatinFont, 10, kGreen, kYellow, nullptr, 5);
    m_page->AddItem(m_item);
  }
  void TearDown() override {
    // Hands the box back before the item goes. A test that has already hidden the page merely
    // repeats the call.
    m_page->Deactivate();
    m_page.reset();
    TabItemTest::TearDown();
  }
  // Null while the page is hidden, since the item then has no window; fetch it again after each
  // Activate.
  CCFrEdit* Box() { return dynamic_cast<CCFrEdit*>(m_item->GetWnd()); }

  std::unique_ptr<CCTabPage> m_page;
  CCTabFedt* m_item;
};

TEST_F(TabFedtTest, BorrowedBoxTakesTheItemsSettingsTextAndPlace) {
  EXPECT_EQ(ikFrEdit, m_item->GetKind());
  m_item->SetText("C:\\Work");
  ASSERT_TRUE(m_page->Activate(&m_host));
  CCFrEdit* box = Box();
  ASSERT_NE(nullptr, box);
  // The box points at the item's own settings and holds no copy, which is how later changes to the
  // item reach it.
  EXPECT_EQ(&m_item->GetAttr(), box->GetAttr());
  EXPECT_EQ("C:\\Work", WindowText(box));
  EXPECT_EQ(kLatinFont, box->GetFontNumber());
  EXPECT_NE(nullptr, box->GetFontInfo().pFont);
  EXPECT_EQ(kYellow, box->GetTextColor());
  CRect placed;
  box->GetWindowRect(&placed);
  m_host.ScreenToClient(&placed);
  // CRect excludes its right and bottom edges, so the item's inclusive 219 and 49 become 220 and
  // 50.
  EXPECT_EQ(CRect(20, 30, 220, 50), placed);
  EXPECT_EQ(kGreen, BackgroundShown(box));

  m_item->SetColors(RGB(0, 0, 200), kYellow);
  EXPECT_EQ(RGB(0, 0, 200), BackgroundShown(box));
}

TEST_F(TabFedtTest, TypedTextIsReadWhileShownAndTheStoredTextReturnsAfterAHide) {
  m_item->SetText("abc");
  ASSERT_TRUE(m_page->Activate(&m_host));
  // Writes to the window behind the item's back, as typing would, so the stored text stays "abc".
  Box()->SetWindowText("typed");
  char buffer[64];
  EXPECT_EQ(5, m_item->GetText(buffer, sizeof buffer));
  EXPECT_STREQ("typed", buffer);

  ASSERT_TRUE(m_page->Deactivate());
  EXPECT_EQ(nullptr, m_item->GetWnd());
  EXPECT_EQ(3, m_item->GetText(buffer, sizeof buffer));
  EXPECT_STREQ("abc", buffer);  // the box wrote nothing back
  ASSERT_TRUE(m_page->Activate(&m_host));
  EXPECT_EQ("abc", WindowText(Box()));
}

TEST_F(TabFedtTest, LongTextIsCutToTheLimitLessOneInItemAndBox) {
  ASSERT_TRUE(m_page->Activate(&m_host));
  m_item->SetText("0123456789ABCDEF");
  EXPECT_EQ("012345678", m_item->GetAttr().text);
  EXPECT_EQ("012345678", WindowText(Box()));
  // A small buffer takes what fits and stays terminated.
  char small[4];
  // Four bytes hold three characters and the terminator; the result counts the characters copied,
  // not the stored nine.
  EXPECT_EQ(3, m_item->GetText(small, sizeof small));
  EXPECT_STREQ("012", small);
}

TEST_F(TabFedtTest, ItemWithoutLimitKeepsUpTo199Characters) {
  // Never added to a page, so the test owns this item and must free it.
  std::unique_ptr<CCTabFedt> item(new CCTabFedt(m_bank.get(), 0, 0, 9, 9, kLatinFont, 0, kGreen, kYellow, nullptr, 6));
  item->SetText(std::string(500, 'x').c_str());
  EXPECT_EQ(199u, item->GetAttr().text.size());
}

TEST_F(TabFedtTest, PooledBoxKeepsItsOwnLimitNotTheItems) {
  ASSERT_TRUE(m_page->Activate(&m_host));
  CCFrEdit* box = Box();
  box->SetWindowText("");
  box->SetFocus();
  // WM_CHAR is subject to the edit control's typing limit, which SetWindowText ignores. Fifteen
  // characters get in although the item's limit of 10 would stop at nine.
  for (int i = 0; i < 15; ++i) box->SendMessage(WM_CHAR, 'a' + i, 1);
  EXPECT_EQ(15, box->GetWindowTextLength());
}

TEST_F(TabFedtTest, EveryKeyReleaseReachesListenersWhoseMaskHasEventOne) {
  CListenerWindow hearsChanges, hearsOther;
  // The mask is tested by bits: 1 & 1 lets event 1 through, 2 & 1 does not.
  m_item->AddListener(&hearsChanges, 1);
  m_item->AddListener(&hearsOther, 2);
  ASSERT_TRUE(m_page->Activate(&m_host));
  CCFrEdit* box = Box();
  // Posted, not sent, so that it passes through the message loop as a real key does. The lParam is
  // that of a release: repeat count 1, with the previous-state and transition bits set.
  box->PostMessage(WM_KEYUP, 'A', 0xC0000001);
  box->PostMessage(WM_KEYUP, VK_LEFT, 0xC0000001);  // no change, still an event
  PumpPending();
  EXPECT_EQ((std::vector<WPARAM>{1, 1}), hearsChanges.Codes(CCWM_EDIT_NOTIFY));
  ASSERT_FALSE(hearsChanges.heard.empty());
  EXPECT_EQ(LPARAM(m_item), hearsChanges.heard[0].lParam);
  EXPECT_TRUE(hearsOther.heard.empty());

  ASSERT_TRUE(m_page->Deactivate());
  hearsChanges.heard.clear();
  // The pointer is still good after the hide, because the pool keeps the window for the next
  // borrower.
  box->PostMessage(WM_KEYUP, 'A', 0xC0000001);  // the returned box has no item
  PumpPending();
  EXPECT_TRUE(hearsChanges.heard.empty());
}

// A box of its own, without an item.
class FrEditTest : public ::testing::Test {
 protected:
  void Make(short maxLength) {
    m_box.reset(new CCFrEdit(kLatinFont, maxLength, kGreen, kYellow));
    // A failed ASSERT here leaves only this helper; the calling test would run on.
    ASSERT_TRUE(m_box->Create(0, RECT{10, 10, 210, 30}, &m_host, 9));
  }
  CHostWindow m_host;
  // Declared after the host so that it is destroyed first, while its parent window still exists.
  std::unique_ptr<CCFrEdit> m_box;
};

TEST_F(FrEditTest, OwnListenersHearEveryEventWhateverTheirMask) {
  Make(20);
  CListenerWindow listener;
  // A mask of 0 would shut out an item's listener; the box's own list does not filter.
  m_box->AddInform(&listener, 0);
  m_box->PostMessage(WM_KEYUP, 'A', 0xC0000001);
  PumpPending();
  ASSERT_EQ(1u, listener.heard.size());
  EXPECT_EQ(CCWM_EDIT_NOTIFY, listener.heard[0].message);
  EXPECT_EQ(1u, listener.heard[0].wParam);
  EXPECT_EQ(LPARAM(m_box.get()), listener.heard[0].lParam);
}

TEST_F(FrEditTest, CreationLimitsTypingAndAppendStaysBelowTheLimit) {
  Make(6);
  EXPECT_EQ(5u, m_box->GetLimitText());
  EXPECT_EQ(0, m_box->GetStyle() & ES_RIGHT);
  EXPECT_NE(0, m_box->GetStyle() & ES_AUTOHSCROLL);
  m_box->SetText("abc");
  // 3 + 2 = 5 stays below 6 and is accepted; the next call would reach 6 and must leave the text
  // as it is.
  EXPECT_TRUE(m_box->AppendText("de"));
  EXPECT_FALSE(m_box->AppendText("f"));  // six characters would not stay below 6
  EXPECT_EQ("abcde", WindowText(m_box.get()));
}

TEST_F(FrEditTest, SendKeyTypesThroughTheControlsOwnHandling) {
  Make(20);
  m_box->SendKey('q');
  // With the high bit set no character is produced, so "z" must not appear in the text.
  m_box->SendKey(0x80000000u | 'z');  // key down and up only
  EXPECT_EQ("q", WindowText(m_box.get()));
}

// Rows of a list box, one string a row.
class Rows : public CCStaticCollect {
 public:
  explicit Rows(const std::vector<std::string>& rows) : CCStaticCollect(5000, 0, nullptr) {
    for (const std::string& row : rows) AddString(row.c_str());
  }
};

TEST_F(FrEditTest, ListGainingTheFocusFillsTheBoxWithItsRowWhateverItsLength) {
  Make(4);  // a row text far longer than the box's own limit
  const std::string longRow(120, 'r');
  Rows rows({"first", longRow});
  CCListBox list(&rows, kLatinFont, nullptr, FALSE, 2, 0, 1);
  ASSERT_TRUE(list.Create(0, RECT{10, 40, 210, 200}, &m_host, 7));
  list.SetCurSel(1, 0, 0);
  const LPARAM sender = reinterpret_cast<LPARAM>(&list);

  // The notifications are sent by hand, with the list as lParam, so each event is tried alone and
  // no real focus change interferes.
  m_box->SendMessage(CCWM_LISTBOX_NOTIFY, lbeChanged, sender);
  EXPECT_EQ("", WindowText(m_box.get()));  // moving within the list changes nothing
  m_box->SendMessage(CCWM_LISTBOX_NOTIFY, lbeFocus, sender);
  EXPECT_EQ(longRow, WindowText(m_box.get()));

  // Row 0 now differs from the box's text, so a box that wrongly followed the list would show
  // "first".
  list.SetCurSel(0, 0, 0);
  m_box->SetFocus();
  m_box->SendMessage(CCWM_LISTBOX_NOTIFY, lbeFocus, sender);
  EXPECT_EQ(longRow, WindowText(m_box.get()));  // the box follows only without the focus
}

}  // namespace
