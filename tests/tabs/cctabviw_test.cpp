// The view item: the first line and selection kept in the profile and
// repaired when they do not fit the source, a view lent at every showing
// that scrolls through the scroll-bar item and gives its state back, the
// relay of the view's events, copies between items, and the item's own
// answers while its page is hidden.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/textview/ccstrpar.h"
#include "lib/tabs/cctabpag.h"
#include "lib/tabs/cctabscr.h"
#include "lib/tabs/cctabviw.h"
#include "lib/views/ccview.h"
#include "tests/support/diagcapture.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/tabitemtest.h"

namespace {

// Checks a text-view item over a source of numbered paragraphs. The item reads the profile when it
// is built, lends its state to a pooled CCView at Activate, takes it back at Deactivate and writes
// the profile when it is destroyed. Tests therefore fill the profile before Build and read it
// after the page is reset. While no view is lent, the item answers from its stored attributes. The
// order of these keys is also that of the saved and expected values below: two for the top line,
// five for the selection's start and five for its end.
const char* const kKeys[12] = {"FirstParag",      "FirstLine",       "StartSelParagAddr", "StartSelParagNo",
                               "StartSelAbsChNo", "StartSelChNo",    "StartSelLineNo",    "EndSelParagAddr",
                               "EndSelParagNo",   "EndSelAbsChNo",   "EndSelChNo",        "EndSelLineNo"};

// English paragraphs "Paragraph n".
class Paragraphs : public CCStrParag {
 public:
  // The number in the text equals the paragraph's index, so Paragraphs(5) ends with "Paragraph 4".
  explicit Paragraphs(int count) {
    for (int i = 0; i < count; ++i) Add(("\\G\\002Paragraph " + std::to_string(i)).c_str());
  }
};

// All five fields must be -1: one field left over from a dropped selection is enough to fail.
bool IsNone(const CCVPos& pos) {
  return pos.nParagAddr == -1 && pos.nAbsChNo == -1 && pos.nChNo == -1 && pos.nLineNo == -1 && pos.nParagNo == -1;
}

// "View" at (10, 10)-(309, 209) of the page with its scroll-bar item before
// it, as the setup's licence page has them.
class TabViewTest : public TabItemTest {
 protected:
  void SetUp() override {
    TabItemTest::SetUp();
    NewPage();
  }
  // Items still use the base fixture's bank and profile while they are destroyed, so the page goes
  // before the base tears down.
  void TearDown() override {
    m_page.reset();
    TabItemTest::TearDown();
  }
  // The new page is built before the old one is deleted, and deleting the old one makes its items
  // write their state. Profile values meant for the next item must therefore be written after this
  // call.
  void NewPage() { m_page.reset(new CCTabPage(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr)); }
  // The bar comes first because the item takes it in its constructor. The page owns both, so m_bar
  // and m_item dangle from a page reset until the next Build.
  CCTabView* Build(CCParagraph* source, const char* name = "View") {
    m_bar = new CCTabScrollBar(m_bank.get(), nullptr, 310, 10, 327, 209, FALSE, 0, 100, 10, 0, nullptr);
    m_item = new CCTabView(m_bank.get(), 10, 10, 309, 209, name, source, m_bar, 0, 0, 0);
    m_page->AddItem(m_bar);
    m_page->AddItem(m_item);
    return m_item;
  }
  // Looked up at each call, since a view is lent only while the page is shown.
  CCView* View() { return dynamic_cast<CCView*>(m_item->GetWnd()); }
  // The paragraph and line the view showed on top when it was last detached.
  std::pair<int, int> StoredTop() {
    // A go-to made while hidden changes these fields too, so the pair also shows moves made
    // without a view.
    return {m_item->GetAttr().osFirstLine.nParagNo, m_item->GetAttr().osFirstLine.nLineNo};
  }
  // Takes at most twelve values, as each one indexes kKeys; with fewer, the later keys keep what
  // they had.
  void WriteProfile(const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i) m_profile.Write("View", kKeys[i], std::to_string(values[i]).c_str());
  }

  std::unique_ptr<CCTabPage> m_page;
  CCTabScrollBar* m_bar = nullptr;
  CCTabView* m_item = nullptr;
};

// ---------------------------------------------------------------------------
// The profile

TEST_F(TabViewTest, SavedStateThatDoesNotFitTheSourceIsRepaired) {
  // The source has paragraphs 0 to 4, so a saved 5 is just out of range. A bad first paragraph
  // also drops a selection that would fit by itself, such as (1, 2)-(2, 3). A bad end drops both
  // ends of the selection but leaves the first paragraph, 3, alone.
  struct Case {
    const char* what;
    std::vector<int> saved;  // the twelve keys in order
    int firstParag;
    bool selectionKept;
  } cases[] = {
      {"a fitting state stays", {3, 1, -1, 1, 2, -1, -1, -1, 2, 3, -1, -1}, 3, true},
      {"a first paragraph at the count", {5, 1, -1, 1, 2, -1, -1, -1, 2, 3, -1, -1}, 0, false},
      {"a negative first paragraph", {-1, 0, -1, 1, 2, -1, -1, -1, 2, 3, -1, -1}, 0, false},
      {"only the start valid", {3, 0, -1, 1, 2, -1, -1, -1, -1, -1, -1, -1}, 3, false},
      {"only the end valid", {3, 0, -1, -1, -1, -1, -1, -1, 2, 3, -1, -1}, 3, false},
      {"an end beyond the source", {3, 0, -1, 1, 2, -1, -1, -1, 5, 0, -1, -1}, 3, false},
  };
  Paragraphs five(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewPage();  // the last case's item writes its state first
    WriteProfile(c.saved);
    Build(&five);
    const CCViewAttr& attr = m_item->GetAttr();
    EXPECT_EQ(c.firstParag, attr.osFirstLine.nParagNo);
    if (c.firstParag == 0) {
      EXPECT_EQ(0, attr.osFirstLine.nLineNo);
    }
    if (c.selectionKept) {
      EXPECT_EQ(1, attr.osSelStart.nParagNo);
      EXPECT_EQ(2, attr.osSelStart.nAbsChNo);
      EXPECT_EQ(3, attr.osSelEnd.nAbsChNo);
    } else {
      EXPECT_TRUE(IsNone(attr.osSelStart));
      EXPECT_TRUE(IsNone(attr.osSelEnd));
    }
  }
}

TEST_F(TabViewTest, AnEmptySourceGivesTheBarNoRangeAndDropsTheSelection) {
  // The saved selection lies in paragraph 0, the lowest there can be, and still does not fit a
  // source without paragraphs.
  WriteProfile({0, 0, -1, 0, 1, -1, -1, -1, 0, 4, -1, -1});
  CCStrParag empty;
  Build(&empty);
  int min = -1, max = -1;
  m_bar->GetRange(&min, &max);
  EXPECT_EQ(0, min);
  EXPECT_EQ(0, max);
  EXPECT_TRUE(IsNone(m_item->GetAttr().osSelStart));
  // Nothing is checked after this; an empty source only has to get through being shown and hidden.
  ASSERT_TRUE(m_page->Activate(&m_host));
  m_page->Deactivate();
}

TEST_F(TabViewTest, TheTwelveKeysAreWrittenAtDestructionAndShowTheSameViewAgain) {
  Paragraphs forty(40);
  Build(&forty);
  int min = -1, max = -1;
  m_bar->GetRange(&min, &max);
  // The range counts paragraphs and is set before any view exists: forty of them, numbered from 0,
  // give 39.
  EXPECT_EQ(39, max);
  ASSERT_TRUE(m_page->Activate(&m_host));
  ASSERT_NE(nullptr, View());
  m_bar->SetPos(12, TRUE);  // the bar's move reaches the view through the item
  EXPECT_EQ(12, View()->GetCaretParag());
  ASSERT_TRUE(m_item->SetSelection(13, 2, 14, 5));
  m_page->Deactivate();
  EXPECT_EQ(std::make_pair(12, 0), StoredTop());
  m_page.reset();

  // Each end of the selection is saved by its paragraph number and absolute character, here (13,
  // 2) and (14, 5); the address, character and line fields go out as -1.
  const std::vector<std::string> expected = {"12", "0", "-1", "13", "2", "-1", "-1", "-1", "14", "5", "-1", "-1"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(expected[i], m_profile.Read("View", kKeys[i])) << kKeys[i];

  NewPage();
  Build(&forty);
  ASSERT_TRUE(m_page->Activate(&m_host));
  int startParag = -1, startChar = -1, endParag = -1, endChar = -1;
  ASSERT_TRUE(m_item->GetSelection(startParag, startChar, endParag, endChar));
  EXPECT_EQ((std::vector<int>{13, 2, 14, 5}), (std::vector<int>{startParag, startChar, endParag, endChar}));
  m_page->Deactivate();
  // Nothing scrolled the second view, so the 12 can only have come through the profile.
  EXPECT_EQ(std::make_pair(12, 0), StoredTop());
}

TEST_F(TabViewTest, WithoutRestoringTheViewStartsAtTheTopButTheItemKeepsItsState) {
  WriteProfile({12, 0, -1, 13, 2, -1, -1, -1, 14, 5, -1, -1});
  Paragraphs forty(40);
  Build(&forty);
  // This changes what the view is given at Activate, not what the item has already read, so it
  // must come before the page is shown.
  m_item->SetRestoreState(0);
  ASSERT_TRUE(m_page->Activate(&m_host));
  int a, b;
  // The answer is false without a selection, so a and b are not read.
  EXPECT_FALSE(m_item->GetSelParagraphs(a, b));
  EXPECT_EQ(0, View()->GetCaretParag());
  // The item still holds what it read.
  EXPECT_EQ(12, m_item->GetAttr().osFirstLine.nParagNo);
  EXPECT_EQ(13, m_item->GetAttr().osSelStart.nParagNo);
  m_page->Deactivate();
}

// ---------------------------------------------------------------------------
// Showing and hiding

TEST_F(TabViewTest, AnItemDestroyedWhileShownGivesItsViewBackToThePool) {
  Paragraphs ten(10);
  // The items stand without a page so that the view item can be deleted while it is shown; the bar
  // is declared first because it must outlive the item that points to it.
  std::unique_ptr<CCTabScrollBar> bar(
      new CCTabScrollBar(m_bank.get(), nullptr, 310, 10, 327, 209, FALSE, 0, 100, 10, 0, nullptr));
  std::unique_ptr<CCTabView> item(new CCTabView(m_bank.get(), 10, 10, 309, 209, nullptr, &ten, bar.get(), 0, 0, 0));
  ASSERT_TRUE(bar->Activate(&m_host));
  ASSERT_TRUE(item->Activate(&m_host));
  CCView* view = dynamic_cast<CCView*>(item->GetWnd());
  ASSERT_NE(nullptr, view);
  item.reset();
  short index = -1;
  // The item is gone and cannot name its view, so the pool is searched by pointer; an index still
  // at -1 would mean that the view had left the pool.
  for (short i = 0; i < m_bank->GetCount(); ++i)
    if (m_bank->GetPooledWnd(i) == view) index = i;
  ASSERT_GE(index, 0);
  EXPECT_FALSE(m_bank->IsInUse(index));
  EXPECT_FALSE(::IsWindowVisible(view->GetSafeHwnd()));
  // Neither reports to nor reads from the deleted item.
  view->SendMessage(WM_SETFOCUS, 0, 0);
  // Page Down asks the view to scroll, the path on which it would move the bar and report to its
  // item.
  view->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  bar->Deactivate();
}

TEST_F(TabViewTest, SettingsGivenWhileHiddenReachTheViewAndTablesSurviveASwitch) {
  Paragraphs forty(40);
  Build(&forty);
  // The last index before the test adds its own, so the checks hold however many palettes the
  // tables start with.
  const int rows = m_item->GetInfo().GetLastPalette();
  m_item->SetTopBottomMargins(5, 5);
  m_item->SetSideMargins(5, 5);
  m_item->EnableSelection(0);
  EXPECT_FALSE(m_item->GetAttr().bCaretOn);  // no selection, no caret
  ASSERT_TRUE(m_page->Activate(&m_host));
  m_item->AddPalette(0, 0, 0, 0, 0, 0, 0, RGB(185, 209, 250), 0, 0, 0, 0);
  EXPECT_EQ(rows + 1, m_item->GetInfo().GetLastPalette());
  // The row returned here is what SetFontGroup stores for group 2, and it must come back unchanged
  // in the state after the view is released.
  const int row = m_item->AddFontGroup(1, 1, 2);
  EXPECT_TRUE(m_item->SetFontGroup(row, 2));
  m_page->Deactivate();
  // What the view wrote back is the state the item set, with its margins.
  EXPECT_EQ(5, m_item->GetState().GetTopBorder());
  EXPECT_EQ(5, m_item->GetState().GetLeftMargin());
  EXPECT_EQ(row, m_item->GetState().GetFontGroup(2));
  EXPECT_EQ(rows + 1, m_item->GetInfo().GetLastPalette());
}

// ---------------------------------------------------------------------------
// Events

TEST_F(TabViewTest, EveryListenerHearsTheViewsEventsWithTheItem) {
  Paragraphs forty(40);
  Build(&forty);
  CListenerWindow window;
  CListenerWindow otherPagesWindow;
  // This page is never activated, so its item is a listener without a window of its own on show.
  // It still counts in the answer of 2 below.
  CCTabPage otherPage(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 2, nullptr);
  CCTabScrollBar* hiddenItem =
      new CCTabScrollBar(m_bank.get(), nullptr, 400, 10, 417, 209, FALSE, 0, 100, 10, 0, nullptr);
  otherPage.AddItem(hiddenItem);
  m_item->AddListener(&window);
  m_item->AddListenerItem(hiddenItem);
  ASSERT_TRUE(m_page->Activate(&m_host));
  const std::vector<WPARAM> shown = window.Codes(CCWM_VIEW_NOTIFY);
  ASSERT_FALSE(shown.empty());
  // Showing may raise more than one event; only the first is fixed.
  EXPECT_EQ(WPARAM(veContentShown), shown.front());
  EXPECT_EQ(LPARAM(m_item), window.heard.front().lParam);
  // Cleared so that the next comparison sees the focus event alone.
  window.heard.clear();
  View()->SendMessage(WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(std::vector<WPARAM>{WPARAM(veFocusLost)}, window.Codes(CCWM_VIEW_NOTIFY));
  EXPECT_EQ(2, m_item->Inform(veWordChanged));  // answered with the number of listeners
  m_page->Deactivate();
}

// ---------------------------------------------------------------------------
// Copies

TEST_F(TabViewTest, ACopyBetweenTwoShownItemsLeavesBothShowingTheCopiedState) {
  Paragraphs forty(40);
  Build(&forty);
  CCTabView* first = m_item;
  CCTabScrollBar* otherBar = new CCTabScrollBar(m_bank.get(), nullptr, 640, 10, 657, 209, FALSE, 0, 100, 10, 0,
                                                nullptr);
  // This item has no name, so it does not share the "View" keys with the first.
  CCTabView* second = new CCTabView(m_bank.get(), 340, 10, 639, 209, nullptr, &forty, otherBar, 0, 0, 0);
  m_page->AddItem(otherBar);
  m_page->AddItem(second);
  ASSERT_TRUE(m_page->Activate(&m_host));
  first->GotoParagraph(20, 0, 1);
  first->SetSelection(21, 0, 21, 4);
  second->CopyFrom(first);
  // Both items must still hold a view after the copy, and the loop below relies on it.
  ASSERT_NE(nullptr, first->GetWnd());
  ASSERT_NE(nullptr, second->GetWnd());
  int a = -1, b = -1, c = -1, d = -1;
  ASSERT_TRUE(second->GetSelection(a, b, c, d));
  EXPECT_EQ(21, a);
  EXPECT_EQ(4, d);
  EXPECT_TRUE(first->GetSelection(a, b, c, d));  // the source keeps its own
  // The top paragraph is copied along with the selection, and the source item must not have moved:
  // both views stand at 20.
  for (CCTabView* item : {first, second}) {
    CCView* view = dynamic_cast<CCView*>(item->GetWnd());
    EXPECT_EQ(&forty, view->GetParagraphSource());
    EXPECT_EQ(20, view->GetCaretParag());
  }
  m_page->Deactivate();
  EXPECT_EQ(20, second->GetAttr().osFirstLine.nParagNo);
}

// ---------------------------------------------------------------------------
// While the page is hidden

TEST_F(TabViewTest, HiddenOperationsAnswerFromTheStoredState) {
  Paragraphs ten(10);
  Build(&ten);
  // No mark is set without a view, and the answer is 0; a shown item answers with something else.
  EXPECT_EQ(0, m_item->AddMarkA());
  EXPECT_FALSE(m_item->SetSelection(-1, 0, 2, 3));
  EXPECT_TRUE(m_item->SetSelection(1, 0, 2, 3));
  int a = -1, b = -1;
  ASSERT_TRUE(m_item->GetSelParagraphs(a, b));
  EXPECT_EQ(1, a);
  EXPECT_EQ(2, b);
  EXPECT_TRUE(m_item->GotoParagraph(6, 0, 0));
  EXPECT_EQ(std::make_pair(6, 0), StoredTop());
  // The odd starting values show that the hidden call leaves its arguments untouched.
  CPoint point(7, 7);
  int height = 9;
  m_item->GetCaretPoint(point, height);
  EXPECT_EQ(CPoint(7, 7), point);
  EXPECT_EQ(9, height);

  // Two yellow highlights and a red one, read one by one.
  CCVDataManager& data = m_item->GetData();
  data.AddHighlight(CCVPos(1, 0), CCVPos(1, 4), CCColor(255, 255, 0), 1);
  data.AddHighlight(CCVPos(2, 0), CCVPos(2, 4), CCColor(255, 0, 0), 2);
  data.AddHighlight(CCVPos(3, 0), CCVPos(3, 4), CCColor(255, 255, 0), 3);
  // The search by colour chooses what the loop below walks, one highlight per call until the
  // answer is false. It has to skip the red one between the two yellow ones, which gives 2.
  ASSERT_TRUE(m_item->FindHighlightByColor(RGB(255, 255, 0)));
  char text[64];
  int found = 0;
  while (m_item->GetCurrentHighlightText(text, sizeof text, 0, 0)) ++found;
  EXPECT_EQ(2, found);

  // Removing the highlights at the caret leaves the others.
  ASSERT_TRUE(m_item->GotoPos(1, 2, 0));
  // A short showing lets a real view put its caret at paragraph 1, character 2, inside the first
  // highlight (characters 0 to 4). Deactivate brings that caret back into the item, where the
  // hidden removal finds it and leaves two of the three highlights.
  m_page->Activate(&m_host);
  View()->GotoPos(1, 2, true);
  m_page->Deactivate();
  EXPECT_EQ(1, m_item->GetCaretParag());
  m_item->RemoveHighlightsAtCaret();
  EXPECT_EQ(2, data.GetHighlights().GetSize());
}

TEST_F(TabViewTest, ANewSourceWhileHiddenKeepsTheBarWhereItFits) {
  Paragraphs forty(40), twenty(20), three(3);
  Build(&forty);
  m_bar->SetPos(10, TRUE);
  // Position 10 lies within the new range of 0 to 19 and stays. Three paragraphs end at 2, so the
  // next source sends the same position back to 0.
  m_item->SetSource(&twenty, 0, 1);
  EXPECT_EQ(10, m_bar->GetPos());
  int min = -1, max = -1;
  m_bar->GetRange(&min, &max);
  EXPECT_EQ(19, max);
  m_item->SetSource(&three, 0, 1);  // past the new end: back to the top
  EXPECT_EQ(0, m_bar->GetPos());
  m_item->SetSource(nullptr, 1, 0);  // no new source: the range only
  EXPECT_EQ(&three, m_item->GetSource());
  // A source given while hidden reaches a view only when one is lent.
  ASSERT_TRUE(m_page->Activate(&m_host));
  EXPECT_EQ(&three, View()->GetParagraphSource());
  m_page->Deactivate();
}

// ---------------------------------------------------------------------------
// Marks, go-to and caret operations through the item

TEST_F(TabViewTest, MarksAndGotoOperationsAnswerHiddenAndMoveTheShownView) {
  Paragraphs many(300);
  Build(&many);
  // Hidden: nothing moves and the neutral answers come back.
  EXPECT_FALSE(m_item->NextMarkA(1));
  EXPECT_EQ(0, m_item->NextMarkForwardA());
  EXPECT_EQ(0, m_item->NextMarkAtCaretA());
  EXPECT_EQ(-1, m_item->GetCaretLineIndex());
  EXPECT_EQ(-1, m_item->LineCharToAbsChar(0, 0));
  // Unlike GetCaretPoint, this call does write its argument while hidden, and the 5s make the
  // zeros visible.
  CPoint origin(5, 5);
  EXPECT_EQ(CPoint(0, 0), m_item->GetViewOrigin(origin));
  EXPECT_EQ(CPoint(0, 0), origin);
  EXPECT_FALSE(m_item->SelectBetweenCarets());
  // These calls have no answer to check; they only have to run without a view.
  m_item->ClearFoundFlag();
  m_item->ListStop();
  m_item->RedrawCaretLine(1);
  m_item->FindHighlightAtCaret(RGB(255, 255, 0));
  EXPECT_TRUE(m_item->GotoLineChar(7, 1, 2));
  EXPECT_EQ(std::make_pair(7, 0), StoredTop());
  EXPECT_TRUE(m_item->GotoLineCharNoScroll(9, 0, 0));
  EXPECT_EQ(std::make_pair(9, 0), StoredTop());
  m_item->SetIndent(RGB(255, 0, 0), 5, 0);
  EXPECT_EQ(3, m_item->GetState().GetUnderlinePen().nWidth);

  ASSERT_TRUE(m_page->Activate(&m_host));
  // The origin is not in pixels: x is the top paragraph and y its line, so this is the place set
  // while hidden.
  EXPECT_EQ(CPoint(9, 0), m_item->GetViewOrigin(origin));
  // The two kinds of marks alternate, at 20, 40, 60 and at 30, 50, so a walk that mixed them up
  // would stop at a wrong paragraph.
  for (int parag : {20, 40, 60}) {
    ASSERT_TRUE(m_item->GotoPos(parag, 0, 1));
    ASSERT_NE(0, m_item->AddMarkA());
  }
  for (int parag : {30, 50}) {
    ASSERT_TRUE(m_item->GotoPos(parag, 0, 1));
    ASSERT_NE(0, m_item->AddMarkC());
  }
  // The forward walk starts from the caret, which the last mark left at 50.
  ASSERT_TRUE(m_item->GotoParagraph(0, 0, 1));
  std::vector<int> visited;
  // Three marks are expected; the limit of five steps ends the loop if the walk should go round or
  // stand still.
  for (int step = 0; step < 5 && m_item->NextMarkForwardA() != 0; ++step) visited.push_back(m_item->GetCaretParag());
  EXPECT_EQ((std::vector<int>{20, 40, 60}), visited);
  EXPECT_EQ(0, m_item->NextMarkForwardA());
  ASSERT_TRUE(m_item->GotoParagraph(240, 0, 1));
  EXPECT_TRUE(m_item->NextMarkA(2));
  EXPECT_EQ(40, m_item->GetCaretParag());
  // A jump to a mark moves the caret, the top of the view and the bar together, all to 40.
  EXPECT_EQ(CPoint(40, 0), m_item->GetViewOrigin(origin));
  EXPECT_EQ(40, m_bar->GetPos());
  EXPECT_TRUE(m_item->NextMarkC(1));
  EXPECT_EQ(30, m_item->GetCaretParag());

  // Lines and characters; the second go-to keeps the first shown line.
  ASSERT_TRUE(m_item->GotoLineChar(100, 0, 2));
  EXPECT_EQ(CPoint(100, 0), m_item->GetViewOrigin(origin));
  EXPECT_EQ(3, m_item->LineCharToAbsChar(0, 3));
  const int line = m_item->GetCaretLineIndex();
  ASSERT_TRUE(m_item->GotoLineCharNoScroll(101, 0, 3));
  EXPECT_EQ(CPoint(100, 0), m_item->GetViewOrigin(origin));
  // Paragraph 100 fills one line, so the caret in 101 stands one line lower while the top stays at
  // 100.
  EXPECT_EQ(line + 1, m_item->GetCaretLineIndex());
  // The selection runs between the last two caret places, (100, 2) from the first go-to and (101,
  // 3) from the second.
  ASSERT_TRUE(m_item->SelectBetweenCarets());
  int a = -1, b = -1, c = -1, d = -1;
  ASSERT_TRUE(m_item->GetSelection(a, b, c, d));
  EXPECT_EQ(100, a);
  EXPECT_EQ(2, b);
  EXPECT_EQ(101, c);
  EXPECT_EQ(3, d);

  // New side margins lay the shown text out again: the caret of an English
  // paragraph stands at the new left margin.
  ASSERT_TRUE(m_item->GotoPos(101, 0, 0));
  CPoint caret;
  int height = 0;
  // Two margins are compared so that any fixed inset cancels out: 120 less 20 moves the caret by
  // 100.
  m_item->SetMargins(5, 20);
  m_item->GetCaretPoint(caret, height);
  const int before = caret.x;
  m_item->SetMargins(5, 120);
  m_item->GetCaretPoint(caret, height);
  EXPECT_EQ(before + 100, caret.x);
  EXPECT_EQ(120, m_item->GetState().GetLeftMargin());

  m_page->Deactivate();
  // The marks set through the view stay in the item's data after it is released, each kind in its
  // own list.
  EXPECT_EQ(3, m_item->GetData().GetMarksA().GetSize());
  EXPECT_EQ(2, m_item->GetData().GetMarksC().GetSize());
  // The caret ended in paragraph 101, but the go-to calls that put it there did not scroll, so 100
  // is stored.
  EXPECT_EQ(std::make_pair(100, 0), StoredTop());
}

}  // namespace
