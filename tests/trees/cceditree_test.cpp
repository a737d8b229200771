// The search box bound to a tree, its item and its drop-down, in real
// windows under Wine: the family typed on the keyboard in language 0 (the
// edit holds the screen glyph code, as the tree's texts are stored), entries
// chosen with the mouse, Enter, the keys, the drop-down's mouse rules, the
// item's text, history and events across showings, and the mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccautocmp.h"
#include "lib/controls/ccedit.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccsprscr.h"
#include "lib/controls/ccsupedt.h"
#include "lib/foundation/ccregclc.h"
#include "lib/tabs/cctabscr.h"
#include "lib/trees/cceditree.h"
#include "lib/trees/ccgenea.h"
#include "lib/trees/cctabetr.h"
#include "lib/trees/cctabtree.h"
#include "lib/trees/cctree.h"
#include "tests/support/diagcapture.h"
#include "tests/support/familyoutline.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/outlinesource.h"
#include "tests/support/tabitemtest.h"
#include "tests/support/userinput.h"

namespace {

const short kPersianFont = 1;
const short kLatinFont = 13;
const char kSearchName[] = "Search";

// A Persian text as the edit holds it in reading order: the tree's stored
// text turned round.
std::string Reading(const std::string& utf8) {
  std::string text = COutlineSource::ToTreeText(utf8);
  std::reverse(text.begin(), text.end());
  return text;
}

// The codes of a text, for the messages of failed checks.
std::string Hex(const std::string& text) {
  std::string hex;
  for (unsigned char c : text) {
    char code[4];
    std::snprintf(code, sizeof code, "%02X ", c);
    hex += code;
  }
  return hex;
}

std::string Path(const std::vector<std::string>& parts) {
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "\\") + Reading(part);
  return path;
}

class EditTreeTest : public TabItemTest {
 protected:
  void SetUp() override {
    TabItemTest::SetUp();
    Build(&m_family, kPersianFont, 1, 1);
  }
  // Items keep the items they listen to by address: the page is made anew,
  // whole, rather than one item replaced.
  void Build(CCTreeSource* source, short fontNumber, int textMode, int inputMode, short searchFont = -1,
             int language = 0) {
    m_other.reset();
    m_search.reset();
    m_tree.reset();
    m_vert.reset();
    m_horz.reset(new CCTabScrollBar(m_bank.get(), "TreeH", 10, 246, 309, 261, TRUE, 0, 10, 2, 21, nullptr));
    m_vert.reset(new CCTabScrollBar(m_bank.get(), "TreeV", 310, 40, 325, 245, FALSE, 0, 10, 2, 22, nullptr));
    m_tree.reset(new CCTabTree(m_bank.get(), "Tree", 10, 40, 309, 245, source, nullptr, m_horz.get(),
                               m_vert.get(), fontNumber, language, 20));
    m_search = MakeSearch(kSearchName, searchFont < 0 ? fontNumber : searchFont, textMode, inputMode, language);
  }
  void TearDown() override {
    Hide();
    m_other.reset();
    m_search.reset();
    m_tree.reset();
    m_vert.reset();
    m_horz.reset();
    TabItemTest::TearDown();
  }
  std::unique_ptr<CCTabEditTree> MakeSearch(const char* name, short fontNumber = kPersianFont, int textMode = 1,
                                            int inputMode = 1, int language = 0) {
    std::unique_ptr<CCTabEditTree> item(new CCTabEditTree(m_bank.get(), m_tree.get(), name, 10, 10, 309, 33,
                                                          fontNumber, 100, textMode, inputMode, 2, 1, 30, language));
    item->AddListener(&m_listener, 0x7FFF);
    return item;
  }
  // The page shown, the search box first: the order of the page does not
  // matter to it, the tree is looked up when needed.
  CCEditTree& Show(bool typeable = true) {
    EXPECT_TRUE(m_search->Activate(&m_host));
    EXPECT_TRUE(m_horz->Activate(&m_host));
    EXPECT_TRUE(m_vert->Activate(&m_host));
    EXPECT_TRUE(m_tree->Activate(&m_host));
    CCEditTree* box = m_search->Box();
    EXPECT_NE(box, nullptr);
    PumpPending();
    if (typeable) {
      ClickWindow(box->GetEdit()->GetSafeHwnd());
      EXPECT_TRUE(PumpUntil([&] { return box->HasFocus() != FALSE; }));
      m_listener.heard.clear();
    }
    return *box;
  }
  void Hide() {
    if (m_search) m_search->Deactivate();
    if (m_tree) m_tree->Deactivate();
    if (m_vert) m_vert->Deactivate();
    if (m_horz) m_horz->Deactivate();
  }
  // Types a Persian text on the keyboard, letter by letter.
  void Type(const std::string& utf8) {
    const std::string keys = COutlineSource::KeysOf(utf8);
    ASSERT_FALSE(keys.empty()) << utf8;
    TypeText(keys.c_str());
  }
  // Waits until the edit's text (reading order) has the length.
  bool WaitForLength(CCEditTree& box, size_t length) {
    return PumpUntil([&] { return std::string(box.GetEdit()->GetText(TRUE)).size() == length; });
  }
  bool WaitOpen(CCEditTree& box) { return PumpUntil([&] { return box.IsDropDownOpen() != FALSE; }); }
  bool WaitClosed(CCEditTree& box) { return PumpUntil([&] { return box.IsDropDownOpen() == FALSE; }); }
  // The entries of the drop-down's collection, in order.
  std::vector<std::string> Entries(CCEditTree& box) {
    std::vector<std::string> entries;
    CCSuperCollect* collection = box.GetCollection();
    for (int i = 0; collection && i < collection->GetCount(); ++i) entries.push_back(collection->GetItemKey(i, 1000));
    return entries;
  }
  std::vector<WPARAM> Heard() {
    std::vector<WPARAM> codes = m_listener.Codes(CCWM_EDIT_NOTIFY);
    m_listener.heard.clear();
    return codes;
  }
  // A screen point in a row of the drop-down's list.
  CPoint ListRowPoint(CCEditTree& box, int visibleRow) {
    CCListBox* list = box.GetDropDownList();
    CRect row = list->GetRowRect(visibleRow);
    CPoint point(row.CenterPoint());
    list->ClientToScreen(&point);
    return point;
  }
  // The record of the family with the text (language 2), 0 for none.
  int RecordOf(const char* english) {
    for (int record = 1; record <= m_family.GetCount(); ++record)
      if (m_family.TextOf(record, 2) == english) return record;
    return 0;
  }

  COutlineSource m_family{g_pszFamilyOutline};
  // Its items outlive the test body: the source must too.
  COutlineSource m_english{"Arash\nBahram\n\tParvin\n\t\tPeyman\n\tPari\n\tRoya\nArdeshir\n"};
  // Filled by the test that needs it empty first.
  COutlineSource m_empty;
  std::unique_ptr<CCTabScrollBar> m_horz, m_vert;
  std::unique_ptr<CCTabTree> m_tree;
  std::unique_ptr<CCTabEditTree> m_search, m_other;
  CListenerWindow m_listener;
};

TEST_F(EditTreeTest, TypedPartsListTheMatchingRecordsOfEachLevel) {
  CCEditTree& box = Show();
  // The family has one top-level record; its first letter lists it.
  Type("ب");
  ASSERT_TRUE(WaitOpen(box));
  EXPECT_EQ(Entries(box), std::vector<std::string>{Reading("بهرام")});
  EXPECT_EQ(box.GetDropDownList()->GetRowCount(), 1);
  // The whole name and a separator (the slash's key: the backslash's types
  // peh on the Persian keyboard): every child of it.
  Type("هرام");
  TypeText("/");
  ASSERT_TRUE(PumpUntil([&] { return box.GetMatchedDepth() == 1; }, 5000))
      << Hex(box.GetText()) << "/ " << Hex(Reading("بهرام"));
  ASSERT_TRUE(WaitOpen(box));
  EXPECT_EQ(Entries(box), (std::vector<std::string>{Reading("پروين"), Reading("جمشيد"), Reading("مهرداد")}));
  // A child's first letter: the children that begin with it.
  Type("پ");
  ASSERT_TRUE(PumpUntil([&] { return Entries(box).size() == 1; }, 5000)) << Hex(box.GetText());
  EXPECT_EQ(Entries(box), std::vector<std::string>{Reading("پروين")});
  EXPECT_TRUE(box.IsDropDownOpen());
}

// English texts are stored in reading order: a typed part is compared as
// typed, the matches are listed as they stand, and the jeh's code of the
// Persian-script code is the letter P here, no separator.
TEST_F(EditTreeTest, InEnglishTypedPartsAreComparedAsTypedAndPIsALetter) {
  Build(&m_english, kLatinFont, 0, 0, -1, 2);
  CCEditTree& box = Show();
  auto sorted = [&] {
    std::vector<std::string> entries = Entries(box);
    std::sort(entries.begin(), entries.end());
    return entries;
  };
  TypeText("Ar");
  ASSERT_TRUE(PumpUntil([&] { return std::string(box.GetText()) == "Ar" && box.IsDropDownOpen(); })) << box.GetText();
  EXPECT_EQ(sorted(), (std::vector<std::string>{"Arash", "Ardeshir"}));
  m_search->SetText("");
  TypeText("Bahram/Pa");
  ASSERT_TRUE(PumpUntil([&] { return box.GetMatchedDepth() == 1 && Entries(box).size() == 2; }))
      << box.GetText();
  EXPECT_EQ(sorted(), (std::vector<std::string>{"Pari", "Parvin"}));
  TypeText("rvin/P");
  ASSERT_TRUE(PumpUntil([&] { return box.GetMatchedDepth() == 2 && Entries(box).size() == 1; }))
      << box.GetText();
  EXPECT_EQ(Entries(box), std::vector<std::string>{"Peyman"});
  ASSERT_TRUE(WaitOpen(box));
  // Enter goes to the record the path names, and the tree writes its path
  // back from the top level, as it reads.
  TypeText("eyman");
  ASSERT_TRUE(PumpUntil([&] { return std::string(box.GetText()) == "Bahram\\Parvin\\Peyman"; })) << box.GetText();
  ASSERT_TRUE(WaitOpen(box));
  PressKey(VK_RETURN);
  CCTree* tree = m_tree->View();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return tree->GetCurRec() == 4; })) << tree->GetCurRec();
  EXPECT_EQ(std::string(box.GetText()), "Bahram\\Parvin\\Peyman");
}

// A source without records shows an empty tree: no row and no current
// record, and every key, typed letter and search does nothing, in the tree,
// the genealogy view and the search box bound to the tree. Filled and
// restarted, both views show its records and the box lists them.
TEST_F(EditTreeTest, AnEmptySourceShowsNothingUntilItIsFilledAndRestarted) {
  DiagCapture quiet;
  m_empty.SetCurrent(0);
  Build(&m_empty, kLatinFont, 0, 0, -1, 2);
  CCGenealogy genealogy(&m_empty, nullptr, nullptr, nullptr, kLatinFont, 2);
  ASSERT_TRUE(genealogy.Create(0, RECT{340, 40, 630, 245}, &m_host, 30));
  CCEditTree& box = Show();
  CCTree* tree = m_tree->View();
  ASSERT_NE(tree, nullptr);
  auto expectEmpty = [&](const char* where) {
    EXPECT_EQ(0, tree->Rows().GetRowCount()) << where;
    EXPECT_EQ(0, tree->GetCurRec()) << where;
    EXPECT_EQ(0, m_tree->GetCurRec()) << where;
    EXPECT_EQ(0, genealogy.Rows().GetRowCount()) << where;
    EXPECT_EQ(0, genealogy.Rows().GetCurRec()) << where;
    EXPECT_EQ(-1, genealogy.GetCurrentRecord(nullptr)) << where;
  };
  expectEmpty("shown");
  EXPECT_EQ(-1, tree->FindPath(""));
  EXPECT_EQ(-1, tree->FindPath("Arash"));

  CListenerWindow treeEvents;
  m_tree->AddListener(&treeEvents, 0x7FFF);
  genealogy.AddInform(&treeEvents, 0x7FFF);
  for (UINT key : {VK_DOWN, VK_UP, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT, VK_RETURN, VK_SPACE,
                   VK_ADD, VK_SUBTRACT}) {
    tree->SendMessage(WM_KEYDOWN, key, 0);
    genealogy.SendMessage(WM_KEYDOWN, key, 0);
  }
  tree->SendMessage(WM_CHAR, 'A', 0);
  genealogy.SendMessage(WM_CHAR, 'A', 0);
  EXPECT_TRUE(treeEvents.Codes(CCWM_TREE_NOTIFY).empty());
  m_tree->ExpandAll();
  tree->ExpandLevel();
  tree->ToggleLevel();
  tree->ToggleBranch();
  tree->NextBranch(0);
  tree->BranchHead(0);
  tree->CollapseLevel();
  genealogy.ExpandAll();
  genealogy.OpenSiblings();
  genealogy.ToggleSiblings();
  genealogy.ToggleSubtree();
  genealogy.GoToBranch(0);
  genealogy.GoToNextBranch(0);
  genealogy.SelectRecord(1);
  EXPECT_FALSE(tree->SetCurRec(1));
  EXPECT_EQ(0, tree->FindText("", TRUE));
  EXPECT_EQ(0, tree->FindVisibleText("", TRUE));
  EXPECT_EQ(-1, tree->FindPrefix("A", 1, CCTreeRows::kPrefixStart));
  EXPECT_EQ(0, genealogy.FindText("", TRUE));
  tree->UpdateWindow();
  genealogy.UpdateWindow();
  expectEmpty("after keys and searches");
  // Typed into the box: nothing to list, and Enter names no record.
  TypeText("A");
  ASSERT_TRUE(WaitForLength(box, 1));
  PumpPending();
  EXPECT_FALSE(box.IsDropDownOpen());
  EXPECT_TRUE(Entries(box).empty());
  PressKey(VK_RETURN);
  PumpPending();
  expectEmpty("after typing");
  // Focus on the empty tree tells of no current record: the typed text stays.
  ClickWindow(tree->GetSafeHwnd());
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == tree->GetSafeHwnd(); }));
  PumpPending();
  EXPECT_EQ("A", std::string(box.GetText()));
  EXPECT_TRUE(treeEvents.Codes(CCWM_TREE_NOTIFY).empty());
  // The page left and shown again: still nothing current.
  Hide();
  EXPECT_EQ(0, m_tree->GetCurRec());
  Show(false);
  tree = m_tree->View();
  ASSERT_NE(tree, nullptr);
  expectEmpty("shown again");

  m_empty.AddOutline("Arash\nBahram\n\tParvin\nArdeshir\n");
  m_empty.SetCurrent(1);
  m_tree->Restart();
  genealogy.Restart();
  EXPECT_EQ(3, tree->Rows().GetRowCount());
  EXPECT_EQ(1, tree->GetCurRec());
  EXPECT_EQ(3, genealogy.Rows().GetRowCount());
  EXPECT_EQ(1, genealogy.GetCurrentRecord(nullptr));
  EXPECT_EQ(3, tree->FindPath("Bahram\\Parvin"));
  tree->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(2, tree->GetCurRec());
  m_search->SetText("");
  ClickWindow(box.GetEdit()->GetSafeHwnd());
  ASSERT_TRUE(PumpUntil([&] { return box.HasFocus() != FALSE; }));
  TypeText("Ar");
  ASSERT_TRUE(PumpUntil([&] { return box.IsDropDownOpen() != FALSE && Entries(box).size() == 2; })) << box.GetText();
  for (const DiagCapture::Report& report : quiet.Reports())
    if (!DiagCapture::IsMissingFontFile(report)) {
      EXPECT_EQ(DIAG_TRACE, report.level) << report.text;
    }
}

TEST_F(EditTreeTest, AFirstPartThatNamesNobodyClosesTheListAndKeepsTheText) {
  CCEditTree& box = Show();
  Type("ب");
  ASSERT_TRUE(WaitOpen(box));
  m_search->SetText("");
  Type("سيمين");
  TypeText("/");
  ASSERT_TRUE(WaitClosed(box));
  ASSERT_TRUE(WaitForLength(box, 6));
  EXPECT_TRUE(Entries(box).empty());
  EXPECT_EQ(box.GetMatchedDepth(), 0);
}

TEST_F(EditTreeTest, AnIsolatedJehSeparatesPartsAsTheBackslashDoes) {
  // In the screen glyph code the edit types, 0x50 is the isolated jeh: a
  // part that begins with it is cut there. Zhaleh, the only child of
  // Fereydoun, is listed until her first letter is typed.
  CCEditTree& box = Show();
  for (const char* part : {"بهرام", "پروين", "کورش", "فريدون"}) {
    Type(part);
    TypeText("/");
  }
  ASSERT_TRUE(PumpUntil([&] { return box.GetMatchedDepth() == 4 && box.IsDropDownOpen(); }));
  EXPECT_EQ(Entries(box), std::vector<std::string>{Reading("ژاله")});
  ASSERT_EQ(BYTE(Reading("ژاله")[0]), 0x50);
  Type("ژ");
  ASSERT_TRUE(WaitClosed(box));
  EXPECT_TRUE(Entries(box).empty());
}

TEST_F(EditTreeTest, AReleaseOnAnEntryWritesThePrefixAndTheEntryInReadingOrder) {
  CCEditTree& box = Show();
  CListenerWindow dropDownListener;
  box.GetDropDown()->AddInform(&dropDownListener, 0xFFFF);
  Type("بهرام");
  TypeText("/");
  ASSERT_TRUE(PumpUntil([&] { return box.GetMatchedDepth() == 1 && box.IsDropDownOpen(); }));
  ASSERT_TRUE(PumpUntil([&] { return box.GetDropDown()->IsWindowVisible() != FALSE; }));
  const CPoint second = ListRowPoint(box, 1);
  PressLeftAt(second.x, second.y);
  ReleaseLeftAt(second.x, second.y);
  ASSERT_TRUE(WaitClosed(box));
  ASSERT_TRUE(PumpUntil([&] { return !dropDownListener.Codes(CCWM_AUTOCOMPLETE_NOTIFY).empty(); }));
  EXPECT_EQ(dropDownListener.Codes(CCWM_AUTOCOMPLETE_NOTIFY).back(), WPARAM(CCAutoComplete::aeChosen));
  EXPECT_EQ(std::string(box.GetText()), Path({"بهرام", "جمشيد"}));
  EXPECT_FALSE(box.GetDropDown()->IsWindowVisible());
}

TEST_F(EditTreeTest, EnterOnAGreatGrandchildsPathMakesItTheTreesCurrentRecord) {
  CCEditTree& box = Show();
  const int fereydoun = RecordOf("Fereydoun");
  ASSERT_GT(fereydoun, 0);
  ASSERT_EQ(m_family.DepthOf(fereydoun), 3);
  // With the list closed Enter leaves the tree where it was.
  m_search->SetText("");
  PressKey(VK_RETURN);
  PumpPending();
  CCTree* tree = m_tree->View();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetCurRec(), 1);
  for (const char* part : {"بهرام", "پروين", "کورش"}) {
    Type(part);
    TypeText("/");
  }
  Type("فريدون");
  ASSERT_TRUE(PumpUntil([&] { return box.GetMatchedDepth() == 3 && box.IsDropDownOpen(); }));
  Heard();
  PressKey(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return tree->GetCurRec() == fereydoun; }));
  EXPECT_FALSE(box.IsDropDownOpen());
  EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == tree->GetSafeHwnd(); }));
  // Its branch is open down to it, and the tree writes its path back.
  EXPECT_GE(m_tree->GetOpenFlags()->GetSetCount(), m_family.DepthOf(fereydoun));
  EXPECT_EQ(std::string(box.GetText()), Path({"بهرام", "پروين", "کورش", "فريدون"}));
  const std::vector<WPARAM> heard = Heard();
  EXPECT_NE(std::find(heard.begin(), heard.end(), WPARAM(eeEnter)), heard.end());
}

TEST_F(EditTreeTest, AClickOnATreeRowWritesItsPathRootFirst) {
  CCEditTree& box = Show();
  CCTree* tree = m_tree->View();
  ASSERT_NE(tree, nullptr);
  tree->ExpandAll();
  PumpPending();
  // The third row: Bahram, Parvin, Kourosh.
  CRect row = tree->GetRowRect(2);
  CPoint point = row.CenterPoint();
  tree->ClientToScreen(&point);
  ClickAt(point.x, point.y);
  ASSERT_TRUE(PumpUntil([&] { return tree->GetCurRec() == RecordOf("Kourosh"); }));
  ASSERT_TRUE(PumpUntil([&] { return std::string(box.GetText()) == Path({"بهرام", "پروين", "کورش"}); }))
      << box.GetText();
}

TEST_F(EditTreeTest, EndAndHomeExchangeOnlyInRightToLeftTextModes) {
  struct Case {
    int textMode;
    bool exchanged;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.textMode);
    m_search->SetTextMode(c.textMode);
    CCEditTree& box = Show(false);
    for (WPARAM key : {WPARAM(VK_END), WPARAM(VK_HOME)}) {
      MSG msg = {box.GetEdit()->GetSafeHwnd(), WM_KEYDOWN, key, 0};
      box.PreTranslateMessage(&msg);
      const WPARAM other = key == VK_END ? VK_HOME : VK_END;
      EXPECT_EQ(msg.wParam, c.exchanged ? other : key);
    }
    Hide();
  }
}

TEST_F(EditTreeTest, EscapeDownAndTheGuardOnEvents) {
  CCEditTree& box = Show();
  Type("بهرام");
  TypeText("/");
  ASSERT_TRUE(PumpUntil([&] { return box.GetMatchedDepth() == 1 && box.IsDropDownOpen(); }));
  Heard();
  // Down: event 2, and the list's current row moves.
  const int before = box.GetDropDownList()->GetCurSel();
  PressKey(VK_DOWN);
  ASSERT_TRUE(PumpUntil([&] { return box.GetDropDownList()->GetCurSel() == before + 1; }));
  std::vector<WPARAM> heard = Heard();
  EXPECT_NE(std::find(heard.begin(), heard.end(), WPARAM(eeDropDown)), heard.end());
  // Escape closes the list and sends 128.
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitClosed(box));
  ASSERT_TRUE(PumpUntil([&] {
    const std::vector<WPARAM> codes = m_listener.Codes(CCWM_EDIT_NOTIFY);
    return std::find(codes.begin(), codes.end(), WPARAM(eeEscape)) != codes.end();
  }));
  // A listener that sets the text while it hears event 1 raises no second
  // event 1.
  Heard();
  int changes = 0;
  m_listener.onHeard = [&](const HeardMessage& m) {
    if (m.message != CCWM_EDIT_NOTIFY || m.wParam != eeChanged) return;
    ++changes;
    m_search->SetText("x");
  };
  m_search->SetText("y");
  m_listener.onHeard = nullptr;
  EXPECT_EQ(changes, 1);
}

TEST_F(EditTreeTest, TheDropDownsScrollBarScrollsTheListAndKeepsItOpen) {
  // Enough rows to scroll: a record with many children, Latin texts stored
  // turned round as the tree keeps its texts, typed as they are.
  COutlineSource many;
  many.AddRecord(0, "pot", "top");
  for (int i = 0; i < 40; ++i) {
    std::string child = "c" + std::to_string(100 + i);
    many.AddRecord(1, std::string(child.rbegin(), child.rend()), child);
  }
  Build(&many, 13, 0, 0);
  CCEditTree& box = Show();
  TypeText("top/c");
  ASSERT_TRUE(PumpUntil([&] { return box.IsDropDownOpen() && Entries(box).size() == 40; }));
  CCListBox* list = box.GetDropDownList();
  ASSERT_TRUE(PumpUntil([&] { return list->GetRowCount() == 40; }));
  EXPECT_EQ(list->GetTopIndex(), 0);
  // The bar's down arrow, its bottom square: the press and the release come
  // together, as a click does, because the Windows bar follows a press in
  // a loop of its own until the release.
  CRect bar;
  box.GetDropDown()->GetScrollBar()->GetWnd()->GetWindowRect(&bar);
  const CPoint down((bar.left + bar.right) / 2, bar.bottom - bar.Width() / 2);
  PressLeftAt(down.x, down.y);
  ReleaseLeftAt(down.x, down.y);
  ASSERT_TRUE(PumpUntil([&] { return list->GetTopIndex() == 1; }));
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(list->GetTopIndex(), 1);
  EXPECT_TRUE(box.IsDropDownOpen());
  EXPECT_TRUE(box.GetDropDown()->IsWindowVisible());
  EXPECT_EQ(::GetCapture(), box.GetDropDown()->GetSafeHwnd());
}

TEST_F(EditTreeTest, APressOutsideClosesOnlyWhenAskedAndAReleaseOutsideAlways) {
  struct Case {
    BOOL closeOnOutsidePress;
    bool closedByPress;
  };
  for (const Case& c : {Case{FALSE, false}, Case{TRUE, true}}) {
    SCOPED_TRACE(c.closeOnOutsidePress);
    m_search->SetDragRelease(c.closeOnOutsidePress);
    CCEditTree& box = Show();
    Type("ب");
    ASSERT_TRUE(WaitOpen(box));
    ASSERT_TRUE(PumpUntil([&] { return box.GetDropDown()->IsWindowVisible() != FALSE; }));
    // Outside both the box and the drop-down: low in the host.
    PressLeftAt(380, 300);
    PumpUntil([&] { return box.IsDropDownOpen() == FALSE; }, 1500);
    EXPECT_EQ(box.IsDropDownOpen() == FALSE, c.closedByPress);
    ReleaseLeftAt(380, 300);
    EXPECT_TRUE(WaitClosed(box));
    Hide();
    m_search->SetText("");
  }
}

TEST_F(EditTreeTest, TabAndAnotherApplicationCloseTheDropDown) {
  CCEditTree& box = Show();
  Type("ب");
  ASSERT_TRUE(WaitOpen(box));
  // Tab reaching the drop-down (its list holds the focus after a press).
  MSG tab = {box.GetDropDown()->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0};
  EXPECT_TRUE(box.GetDropDown()->PreTranslateMessage(&tab));
  EXPECT_FALSE(box.IsDropDownOpen());
  // The user switching to another application, or back.
  for (BOOL active : {FALSE, TRUE}) {
    box.PostDeferred();
    ASSERT_TRUE(WaitOpen(box));
    box.GetDropDown()->SendMessage(WM_ACTIVATEAPP, active, 0);
    EXPECT_FALSE(box.IsDropDownOpen());
  }
}

TEST_F(EditTreeTest, OverTheSearchEditTheCursorIsTheIBeamWhileTheDropDownHoldsTheMouse) {
  CCEditTree& box = Show();
  Type("ب");
  ASSERT_TRUE(WaitOpen(box));
  ASSERT_EQ(::GetCapture(), box.GetDropDown()->GetSafeHwnd());
  const HCURSOR beam = ::LoadCursor(nullptr, IDC_IBEAM);
  const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  CRect edit;
  box.GetEdit()->GetWindowRect(&edit);
  MovePointerTo(edit.left + 20, (edit.top + edit.bottom) / 2);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCursor() == beam; }));
  MovePointerTo(380, 300);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCursor() == arrow; }));
  EXPECT_TRUE(box.IsDropDownOpen());
}

TEST_F(EditTreeTest, TwoItemsOfOneNameShareTheirHistory) {
  m_other = MakeSearch(kSearchName);
  EXPECT_STREQ(m_other->GetHistoryName(), "HistSearch");
  m_search->GetCollection()->Add("abc", TRUE);
  m_search.reset();  // writes the order back
  std::unique_ptr<CCTabEditTree> third = MakeSearch(kSearchName);
  ASSERT_EQ(third->GetCollection()->GetCount(), 1);
  EXPECT_STREQ(third->GetCollection()->GetItemKey(0, 1000), "abc");
}

TEST_F(EditTreeTest, ATextSetWhileHiddenIsOneEventAtTheNextShowing) {
  m_search->SetText("abc");
  m_search->SetText("abcd");
  PumpPending();
  EXPECT_TRUE(Heard().empty());
  CCEditTree& box = Show(false);
  EXPECT_EQ(Heard(), std::vector<WPARAM>{eeChanged});
  EXPECT_STREQ(box.GetEdit()->GetText(FALSE), "abcd");
  Hide();
  Show(false);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(EditTreeTest, ThePageLeftAndShownAgainKeepsTheTextAndTheCurrentEntry) {
  CCEditTree& box = Show();
  Type("بهرام");
  TypeText("/");
  ASSERT_TRUE(PumpUntil([&] { return box.GetMatchedDepth() == 1 && box.IsDropDownOpen(); }));
  m_search->SetCurSel(1);
  const std::string text = box.GetEdit()->GetText(FALSE);
  Hide();
  EXPECT_EQ(m_search->GetCurSel(), 1);
  EXPECT_EQ(m_search->GetAttr().text, text);
  EXPECT_EQ(std::string(m_search->GetText()), std::string(text.rbegin(), text.rend()));
  CCEditTree& again = Show(false);
  EXPECT_EQ(std::string(again.GetEdit()->GetText(FALSE)), text);
  EXPECT_EQ(again.GetCurSel(), 1);
}

TEST_F(EditTreeTest, AFontTheManagerRefusesStillAttachesAndOpensItsList) {
  DiagCapture diag;
  Build(&m_family, kPersianFont, 1, 1, 200);
  CCEditTree& box = Show();
  EXPECT_GT(box.GetTextRect().Height(), 0);
  Type("ب");
  ASSERT_TRUE(WaitOpen(box));
  EXPECT_EQ(Entries(box).size(), 1u);
}

TEST_F(EditTreeTest, ShownAndLeftWithoutTypingTheHistoryIsReadInsideAndKeptAsItWas) {
  for (const char* text : {"one", "two", "three"}) m_search->GetCollection()->Add(text, TRUE);
  DiagCapture diag;
  Show(false);
  Hide();
  // The drop-down went away with no current row: nothing read outside the
  // history, and no entry turned round.
  EXPECT_EQ(diag.Asserts(), 0);
  CCSuperCollect* history = m_search->GetCollection();
  ASSERT_EQ(history->GetCount(), 3);
  EXPECT_STREQ(history->GetItemKey(0, 1000), "one");
  EXPECT_STREQ(history->GetItemKey(1, 1000), "two");
  EXPECT_STREQ(history->GetItemKey(2, 1000), "three");
}

}  // namespace
