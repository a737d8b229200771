// The edit item: the limit of its text, a text set while its page is hidden
// reported once when the page is shown, text and history index kept in the
// profile, and its answers while the page is hidden.
#include "lib/tabs/cctabedt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/controls/ccedit.h"
#include "lib/controls/ccsupedt.h"
#include "lib/foundation/ccmemclc.h"
#include "lib/foundation/ccutils.h"
#include "lib/tabs/cctabpag.h"
#include "tests/support/diagcapture.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/tabitemtest.h"
#include "tests/support/userinput.h"

namespace {

const short kLatinFont = 1;
const int kEnglish = 2;

// An object that counts the copies of it alive.
class Counted : public CCmdTarget {
 public:
  explicit Counted(int* alive) : m_alive(alive) { ++*m_alive; }
  ~Counted() override { --*m_alive; }

 private:
  int* m_alive;
};

class TabEditTest : public TabItemTest {
 protected:
  void SetUp() override {
    TabItemTest::SetUp();
    NewPage();
    ::SetForegroundWindow(m_host.GetSafeHwnd());
  }
  void TearDown() override {
    m_page.reset();
    TabItemTest::TearDown();
  }
  void NewPage() { m_page.reset(new CCTabPage(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr)); }
  // As the setup builds its folder fields: no history, Latin text.
  CCTabEdit* AddFolderEdit(const char* name, short maxLength = 128) {
    CCTabEdit* item = new CCTabEdit(m_bank.get(), name, 118, 43, 335, 60, kLatinFont, maxLength, 0, 0, 1, 0, kEnglish);
    item->AddListener(&m_listener, 0xFFFF);
    m_page->AddItem(item);
    return item;
  }
  CCEdit* Box(CCTabEdit* item) { return dynamic_cast<CCEdit*>(item->GetWnd()); }
  size_t Heard(WPARAM event) {
    size_t n = 0;
    for (WPARAM code : m_listener.Codes(CCWM_EDIT_NOTIFY)) n += code == event;
    return n;
  }

  CListenerWindow m_listener;
  std::unique_ptr<CCTabPage> m_page;
};

TEST_F(TabEditTest, AMaximumLengthOfNothingTakesAtMost199TypedCodes) {
  CCTabEdit* item = AddFolderEdit("Folder", 0);
  ASSERT_TRUE(m_page->Activate(&m_host));
  ASSERT_NE(nullptr, Box(item));
  Box(item)->SetFocus();
  for (int i = 0; i < 205; ++i) PressKey('A');
  PumpUntil([&] { return std::string(item->GetText()).size() >= 199; });
  PumpUntil([] { return false; }, 200);  // whatever keys are left
  EXPECT_EQ(std::string(199, 'a'), std::string(item->GetText()));
  m_page->Deactivate();
  EXPECT_EQ(std::string(199, 'a'), std::string(item->GetText()));
  // Set while hidden, the text is cut to the same length.
  item->SetText(std::string(300, 'b').c_str());
  EXPECT_EQ(199u, std::string(item->GetText()).size());
}

TEST_F(TabEditTest, ATextSetWhileThePageIsHiddenIsShownAndReportedOnceWhenItIsShown) {
  CCTabEdit* item = AddFolderEdit("Folder");
  item->SetText("C:\\Program Files\\Tavo\\CorvanelNotes");
  EXPECT_TRUE(m_listener.Codes(CCWM_EDIT_NOTIFY).empty());
  ASSERT_TRUE(m_page->Activate(&m_host));
  PumpPending();
  // The page gives the item the focus as well, which is reported too.
  EXPECT_EQ(1u, Heard(eeChanged));
  for (const HeardMessage& message : m_listener.heard) {
    if (message.message == CCWM_EDIT_NOTIFY) {
      EXPECT_EQ(LPARAM(item), message.lParam);
    }
  }
  EXPECT_EQ("C:\\Program Files\\Tavo\\CorvanelNotes", std::string(Box(item)->GetLine()->GetText(FALSE)));
  m_page->Deactivate();
  ASSERT_TRUE(m_page->Activate(&m_host));  // nothing new to report
  EXPECT_EQ(1u, Heard(eeChanged));
}

TEST_F(TabEditTest, TypingReachesTheItemsListenersAsTheBoxsEvents) {
  CCTabEdit* item = AddFolderEdit("Folder");
  ASSERT_TRUE(m_page->Activate(&m_host));
  Box(item)->SetFocus();
  PressKey('X');
  PressKey(VK_RETURN);
  PumpUntil([&] { return Heard(eeEnter) > 0; });
  EXPECT_EQ(1u, Heard(eeChanged));
  EXPECT_EQ(1u, Heard(eeEnter));
  EXPECT_EQ("x", std::string(item->GetText()));
  item->Enable(FALSE);  // a disabled item relays nothing
  item->SetText("y");
  EXPECT_EQ(1u, Heard(eeChanged));
}

TEST_F(TabEditTest, TextAndHistoryIndexOutliveTheItemInTheProfile) {
  CCMemCollect choices(10, 0, nullptr);
  choices.AddToFront("beta", TRUE);
  choices.AddToFront("alpha", TRUE);
  CCTabEdit* item = AddFolderEdit("GroupEdt");
  CCTabEdit* selector = new CCTabEdit(m_bank.get(), "Kind", 10, 80, 200, 97, 3, kLatinFont, 0, 0, 0, 1, &choices,
                                      FALSE, 2, 2, -1, -1, 0, kEnglish);
  m_page->AddItem(selector);
  ASSERT_TRUE(m_page->Activate(&m_host));
  Box(item)->SetFocus();
  PressKey('T');
  PressKey('A');
  PumpUntil([&] { return std::string(item->GetText()) == "ta"; });
  selector->SelectHistoryItem(1);
  m_page->Deactivate();
  m_page.reset();
  EXPECT_EQ("ta", m_profile.Read("GroupEdt", "Text"));
  EXPECT_EQ("1", m_profile.Read("Kind", "HistIdx"));

  NewPage();
  CCTabEdit* again = AddFolderEdit("GroupEdt");
  CCTabEdit* selectorAgain = new CCTabEdit(m_bank.get(), "Kind", 10, 80, 200, 97, 3, kLatinFont, 0, 0, 0, 1,
                                           &choices, FALSE, 2, 2, -1, -1, 0, kEnglish);
  m_page->AddItem(selectorAgain);
  EXPECT_EQ("ta", std::string(again->GetText()));
  EXPECT_EQ(1, selectorAgain->GetHistoryIndex());
  ASSERT_TRUE(m_page->Activate(&m_host));
  EXPECT_EQ("ta", std::string(Box(again)->GetText()));
  EXPECT_EQ("beta", std::string(Box(selectorAgain)->GetText()));
}

TEST_F(TabEditTest, WhileHiddenTheItemAnswersFromWhatItKeeps) {
  CCMemCollect history(10, 0, nullptr);
  history.AddToFront("\xC1\xC2\xC3", TRUE);
  CCTabEdit* item = new CCTabEdit(m_bank.get(), "Persian", 10, 10, 200, 27, 0, kLatinFont, 0, 1, 1, 1, &history,
                                  FALSE, 2, 2, -1, -1, 0, 0);
  m_page->AddItem(item);
  EXPECT_EQ(-1, item->GetSelectedIndex());
  item->SelectHistoryItem(-1);
  EXPECT_EQ(-1, item->GetHistoryIndex());
  EXPECT_EQ("", std::string(item->GetText()));
  item->SelectHistoryItem(0);
  EXPECT_EQ("\xC1\xC2\xC3", std::string(item->GetText()));  // reading order, as the box answers
  EXPECT_EQ("\xC1\xC2\xC3", std::string(history.GetItemKey(0, 1000)));
  EXPECT_EQ(0, item->SetTextMode(1));  // stored only: no box to pass it to
  ASSERT_TRUE(m_page->Activate(&m_host));
  EXPECT_EQ(1, item->SetTextMode(1));
  EXPECT_EQ("\xC3\xC2\xC1", std::string(Box(item)->GetLine()->GetText(FALSE)));  // shown right to left
  EXPECT_EQ("\xC1\xC2\xC3", std::string(item->GetText()));
}

// A history entry chosen while the page is hidden: the item answers in its
// own code what the box answers once the page is shown, and in the other
// code the text converted as the items convert it (76, as the tree's edit
// item does). Choosing is no edit of the user's: no change is heard when
// the page is shown.
TEST_F(TabEditTest, AHistoryEntryChosenWhileHiddenReadsAsTheShownBoxReadsIt) {
  struct Row {
    const char* what;
    int language;
    int textMode;
    std::string entry;      // reading order
    std::string converted;  // into the library's code; empty: not checked here
  };
  // The items' conversion keeps each lam-alef one letter and writes each
  // Allah word as its four.
  std::string ligatures, ligaturesConverted;
  for (int i = 0; i < 60; ++i) {
    ligatures += "\x88\xea";
    ligaturesConverted += "\xf0\xf1\xf1\x0c\xf6";
  }
  const Row rows[] = {
      {"Persian, right to left", 0, 1, "\xC1\xC2\xC3", ""},
      {"English, left to right", kEnglish, 0, "abc", ""},
      {"a lam-alef, split by the conversion", 0, 1, "\x28\x88", ""},
      {"a line of ligatures, longer converted", 0, 1, ligatures, ligaturesConverted},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    NewPage();
    m_listener.heard.clear();
    CCMemCollect history(10, 0, nullptr);
    history.AddToFront(row.entry.c_str(), TRUE);
    CCTabEdit* item = new CCTabEdit(m_bank.get(), "Chosen", 10, 10, 200, 27, 0, kLatinFont, 0, row.textMode, 1, 1,
                                    &history, FALSE, 2, 2, -1, -1, 0, row.language);
    item->AddListener(&m_listener, 0xFFFF);
    m_page->AddItem(item);
    item->SelectHistoryItem(0);
    EXPECT_EQ(row.entry, std::string(item->GetText()));
    const std::string hiddenConverted = item->GetTextAs(0);
    EXPECT_EQ(ConvertText(row.entry, 76).value_or(row.entry), hiddenConverted);
    if (!row.converted.empty()) {
      EXPECT_EQ(row.converted, hiddenConverted);
    }
    EXPECT_TRUE(m_listener.Codes(CCWM_EDIT_NOTIFY).empty());
    ASSERT_TRUE(m_page->Activate(&m_host));
    PumpPending();
    EXPECT_EQ(0u, Heard(eeChanged));
    EXPECT_EQ(row.entry, std::string(Box(item)->GetText()));
    m_page->Deactivate();
    m_page.reset();
  }
}

TEST_F(TabEditTest, AHistoryKeptInTheProfileUsesTheSectionNamedAfterTheItem) {
  CCTabEdit* item = new CCTabEdit(m_bank.get(), "Group", 10, 10, 200, 27, 2, kLatinFont, 0, 0, 0, 1, nullptr, FALSE,
                                  2, 2, -1, -1, 0, kEnglish);
  m_page->AddItem(item);
  item->SetText("Tavo");
  ASSERT_TRUE(m_page->Activate(&m_host));
  item->AddToHistory();
  ASSERT_EQ(1, item->GetHistory()->GetCount());
  m_page->Deactivate();
  m_page.reset();
  EXPECT_EQ("Tavo", m_profile.Read("HistGroup", "00001"));  // the first slot
}

TEST_F(TabEditTest, AskingForTheSameHistoryKindAgainEmptiesTheHistoryItHas) {
  CCTabEdit* item = new CCTabEdit(m_bank.get(), "Group", 10, 10, 200, 27, 0, kLatinFont, 0, 0, 0, 1, nullptr, FALSE,
                                  2, 2, -1, -1, 0, kEnglish);
  m_page->AddItem(item);
  CCSuperCollect* history = item->GetHistory();
  ASSERT_NE(nullptr, history);
  history->AddToFront("Tavo", TRUE);
  item->SetHistory(0, nullptr, FALSE);
  EXPECT_EQ(history, item->GetHistory());
  EXPECT_EQ(0, history->GetCount());
  DiagCapture diagnostics;
  item->SetHistory(3, nullptr, FALSE);  // a selector needs its list
  EXPECT_EQ(1, diagnostics.Errors());
  EXPECT_EQ(history, item->GetHistory());
}

TEST_F(TabEditTest, ThePoolLendsTheSameBoxAgainOnceItIsReturned) {
  CCTabEdit* first = AddFolderEdit("One");
  ASSERT_TRUE(m_page->Activate(&m_host));
  CWnd* box = first->GetWnd();
  ASSERT_NE(nullptr, dynamic_cast<CCEdit*>(box));
  m_page->Deactivate();
  EXPECT_FALSE(::IsWindowVisible(box->GetSafeHwnd()));
  NewPage();
  CCTabEdit* second = AddFolderEdit("Two");
  ASSERT_TRUE(m_page->Activate(&m_host));
  EXPECT_EQ(box, second->GetWnd());
  EXPECT_EQ(1, m_bank->GetCount());
}

TEST_F(TabEditTest, TheItemOwnsItsObjectAndLendsItToTheShownBox) {
  int alive = 0;
  CCTabEdit* item = AddFolderEdit("Folder");
  item->SetValue(new Counted(&alive));
  Counted* second = new Counted(&alive);
  item->SetValue(second);  // the first one goes
  EXPECT_EQ(1, alive);
  ASSERT_TRUE(m_page->Activate(&m_host));
  EXPECT_EQ(second, Box(item)->GetValue());
  Counted* third = new Counted(&alive);
  item->SetValue(third);
  EXPECT_EQ(third, Box(item)->GetValue());
  EXPECT_EQ(1, alive);
  CCEdit* box = Box(item);
  m_page->Deactivate();
  EXPECT_EQ(nullptr, box->GetValue());  // the pool's box keeps nothing of the item's
  EXPECT_EQ(third, item->GetValue());
  m_page.reset();
  EXPECT_EQ(0, alive);
}

TEST_F(TabEditTest, ABoxOfItsOwnOwnsItsObject) {
  int alive = 0;
  {
    CCEdit box(kLatinFont, 0, 0, 0, 1, 0, kEnglish);
    box.SetValue(new Counted(&alive));
    box.SetValue(new Counted(&alive));
    EXPECT_EQ(1, alive);
  }
  EXPECT_EQ(0, alive);
}

}  // namespace
