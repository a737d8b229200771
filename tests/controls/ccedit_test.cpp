// The edit box in a real window: its line's events relayed once per
// keystroke, the history chosen from the drop-down with the keyboard, the
// layout of the line and the button, and the selector form.
#include "lib/controls/ccedit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/controls/ccdlgtpl.h"
#include "lib/controls/cchstdlg.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccsupedt.h"
#include "lib/foundation/ccmemclc.h"
#include "lib/foundation/ccstcclc.h"
#include "tests/support/diagcapture.h"
#include "tests/support/dropdowndriver.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/userinput.h"

namespace {

const short kLatinFont = 13;
const short kPersianFont = 1;
const int kPersian = 0;
const int kEnglish = 2;
// SetUp puts this id into g_nDialogTemplateId, which the drop-down needs: while that global holds
// -1, DropDown reports an error and no history opens.
const int kEmptyPopupTemplate = 102;

std::string Reversed(std::string text) { return std::string(text.rbegin(), text.rend()); }

// Holds one edit box at a time as a child of a host window, with a listener that records its
// reports. A test hands a new box to Show, types through Press and counts reports with Heard.
class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nDialogTemplateId = kEmptyPopupTemplate;
    ::SetForegroundWindow(m_host.GetSafeHwnd());
  }
  void TearDown() override {
    // The box goes while its host, its listener and the template id are still there. The id then
    // returns to -1 so that it does not leak into other tests.
    m_edit.reset();
    g_nDialogTemplateId = -1;
  }
  // Takes ownership of the box and destroys the one shown before. A failed ASSERT in here ends
  // Show, not the test that called it.
  void Show(CCEdit* edit, RECT rect = RECT{20, 20, 260, 44}) {
    m_edit.reset(edit);
    ASSERT_TRUE(m_edit->Create(0, rect, &m_host, 77));
    m_edit->AddInform(&m_listener, 0xFFFF);
    m_edit->SetFocus();
    PumpPending();
  }
  // A keystroke through the input queue, dispatched as the program's loop
  // would.
  void Press(WORD key, WORD modifier = 0) {
    PressKey(key, modifier);
    // The condition is never true, so the pump runs up to its limit of 60, which gives the key and
    // the messages that follow from it time to be dispatched.
    PumpUntil([] { return false; }, 60);
  }
  size_t Heard(WPARAM event) {
    size_t n = 0;
    // Adds 1 for a matching code and 0 for another. The record is not emptied here, so a test that
    // shows several boxes has to clear it.
    for (WPARAM code : m_listener.Codes(CCWM_EDIT_NOTIFY)) n += code == event;
    return n;
  }

  CHostWindow m_host;
  CListenerWindow m_listener;
  std::unique_ptr<CCEdit> m_edit;
};

TEST_F(EditTest, EachKeystrokeThatChangesTheTextIsOneChangeAndEnterIsReported) {
  Show(new CCEdit(kLatinFont, 0, 0, 0, 1, 0, kEnglish));
  ASSERT_TRUE(m_edit->HasFocus());
  Press('A');
  Press('B');
  // The arrow moves the caret and leaves the text alone, so three keys make two changes.
  Press(VK_LEFT);
  EXPECT_EQ("ab", std::string(m_edit->GetText()));
  EXPECT_EQ(2u, Heard(eeChanged));
  Press(VK_RETURN);
  EXPECT_EQ(1u, Heard(eeEnter));
  for (const HeardMessage& message : m_listener.heard) {
    if (message.message == CCWM_EDIT_NOTIFY) {
      EXPECT_EQ(LPARAM(m_edit.get()), message.lParam);
    }
  }
}

TEST_F(EditTest, SetTextSelectsEverythingWithTheCaretAtTheStartOfReading) {
  Show(new CCEdit(kPersianFont, 0, 1, 1, 1, 0, kPersian));
  m_edit->SetText("\xC1\xC2\xC3");
  int start = -1, end = -1;
  m_edit->GetLine()->GetSel(start, end);
  EXPECT_EQ(0, start);
  EXPECT_EQ(3, end);
  EXPECT_EQ(3, m_edit->GetLine()->GetCaretPos());  // right end: reading begins there
  EXPECT_EQ(1u, Heard(eeChanged));
}

TEST_F(EditTest, HomeReachesTheRightEndOfRightToLeftText) {
  Show(new CCEdit(kPersianFont, 0, 1, 1, 1, 0, kPersian));
  m_edit->GetLine()->SetText("\xC1\xC2\xC3", FALSE);
  m_edit->GetLine()->SetSel(0, FALSE);
  // In this line of three letters Home must land on 3 and End on 0, the mirror of a left-to-right
  // line, where Home is position 0.
  Press(VK_HOME);
  EXPECT_EQ(3, m_edit->GetLine()->GetCaretPos());
  Press(VK_END);
  EXPECT_EQ(0, m_edit->GetLine()->GetCaretPos());
}

TEST_F(EditTest, AnEntryChosenWithTheKeyboardShowsInDisplayOrderAndTheHistoryKeepsItsOwn) {
  struct Row {
    const char* what;
    short font;
    int textMode;
    int inputMode;
    int language;
    std::string older, newer;  // reading order, as the history holds them
    // True when the line holds the bytes in display order: the older entry C1 C2 C3 C4 then stands
    // there as C4 C3 C2 C1.
    bool shownReversed;
  };
  const Row rows[] = {
      {"Persian, shown right to left", kPersianFont, 1, 1, kPersian, "\xC1\xC2\xC3\xC4", "\xD1\xD2", true},
      {"English, shown as it reads", kLatinFont, 0, 0, kEnglish, "older", "newer", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CCMemCollect history(100, 0, nullptr);
    history.AddToFront(row.older.c_str(), TRUE);
    history.AddToFront(row.newer.c_str(), TRUE);
    Show(new CCEdit(0, row.font, 0, row.textMode, row.inputMode, 1, &history, FALSE, 2, 2, nullptr, -1, -1, 0,
                    row.language),
         RECT{20, 20, 260, 44});
    // The listener serves both rows; without this the second row would count the first row's
    // eeDropDown as well.
    m_listener.heard.clear();

    // The driver must exist before the key that opens the history, since it supplies the keys for
    // the open list: Down goes from entry 0, the newer, to entry 1, and Enter takes it.
    CDropDownDriver driver(m_edit.get(), {VK_DOWN, VK_RETURN});
    Press(VK_DOWN);  // in the line: opens the history
    // GetDropDown is null before the opening as well as after the closing, so SawDropDown keeps
    // the wait from ending before the list has opened.
    ASSERT_TRUE(PumpUntil([&] { return driver.SawDropDown() && !m_edit->GetDropDown(); }));

    EXPECT_EQ(1u, Heard(eeDropDown));
    EXPECT_EQ(1, m_edit->GetHistoryIndex());
    EXPECT_EQ(row.shownReversed ? Reversed(row.older) : row.older, std::string(m_edit->GetLine()->GetText(FALSE)));
    EXPECT_EQ(row.older, std::string(m_edit->GetText()));
    // The drop-down turned its own copy round, not the history's entry.
    EXPECT_EQ(row.older, std::string(history.GetItemKey(1, 1000)));
    EXPECT_EQ(row.newer, std::string(history.GetItemKey(0, 1000)));
    // The history is a local of the loop body and the box was given its address, so the box must
    // go first.
    m_edit.reset();
  }
}

TEST_F(EditTest, OpeningTheHistoryFirstPutsTheCurrentTextAtItsTop) {
  // Given no history, the box still returns one from GetHistory. Two SetText calls leave one
  // entry, because the text is stored when the list opens and not when it changes.
  Show(new CCEdit(0, kLatinFont, 0, 0, 0, 1, nullptr, FALSE, 2, 2, nullptr, -1, -1, 0, kEnglish));
  m_edit->SetText("first");
  m_edit->SetText("second");
  CDropDownDriver driver(m_edit.get(), {VK_ESCAPE});
  Press(VK_DOWN);
  ASSERT_TRUE(PumpUntil([&] { return driver.SawDropDown() && !m_edit->GetDropDown(); }));
  ASSERT_EQ(1, m_edit->GetHistory()->GetCount());
  EXPECT_EQ("second", std::string(m_edit->GetHistory()->GetItemText(0)));
  EXPECT_EQ("second", std::string(m_edit->GetText()));  // Esc changes nothing
}

TEST_F(EditTest, TabInTheOpenHistoryMovesTheFocusToTheNextControl) {
  CCEdit* next = new CCEdit(kLatinFont, 0, 0, 0, 1, 0, kEnglish);
  std::unique_ptr<CCEdit> other(next);
  ASSERT_TRUE(other->Create(0, RECT{20, 80, 260, 104}, &m_host, 78));
  Show(new CCEdit(0, kLatinFont, 0, 0, 0, 1, nullptr, FALSE, 2, 2, nullptr, -1, -1, 0, kEnglish));
  m_edit->SetText("abc");
  // The host is no dialog: the message that moves the focus is what the
  // drop-down's Tab leaves behind.
  bool posted = false;
  CDropDownDriver driver(m_edit.get(), {VK_TAB});
  Press(VK_DOWN);
  ASSERT_TRUE(PumpUntil([&] { return driver.SawDropDown() && !m_edit->GetDropDown(); }));
  MSG msg;
  posted = ::PeekMessageA(&msg, m_host.GetSafeHwnd(), WM_NEXTDLGCTL, WM_NEXTDLGCTL, PM_REMOVE) != 0;
  ASSERT_TRUE(posted);
  EXPECT_EQ(0u, msg.wParam);  // forwards
}

TEST_F(EditTest, AGridHistoryIsChosenFromTheFlatList) {
  CCMemCollect history(100, 0, nullptr);
  // Adding to the front leaves "one" at 0 and "two" at 1, so a single Down and Enter give index 1.
  for (const char* text : {"three", "two", "one"}) history.AddToFront(text, TRUE);
  Show(new CCEdit(0, kLatinFont, 0, 0, 0, 1, &history, FALSE, 2, 2, nullptr, 2, 2, 0, kEnglish));
  CDropDownDriver driver(m_edit.get(), {VK_DOWN, VK_RETURN});
  Press(VK_DOWN);
  ASSERT_TRUE(PumpUntil([&] { return driver.SawDropDown() && !m_edit->GetDropDown(); }));
  EXPECT_EQ(1, m_edit->GetHistoryIndex());
  EXPECT_EQ("two", std::string(m_edit->GetText()));
}

// GetButtonRect is relative to the box, while the mouse helpers take screen positions, so the
// rectangle is converted first.
CPoint ButtonCentre(CCEdit* edit) {
  CRect button = edit->GetButtonRect();
  edit->ClientToScreen(&button);
  return button.CenterPoint();
}

TEST_F(EditTest, APressOnTheButtonOpensTheHistoryWhichTakesTheMouseOnRelease) {
  CCMemCollect history(100, 0, nullptr);
  history.AddToFront("one", TRUE);
  Show(new CCEdit(0, kLatinFont, 0, 0, 0, 1, &history, FALSE, 2, 2, nullptr, -1, -1, 0, kEnglish));
  CDropDownDriver driver(m_edit.get(), {VK_ESCAPE});
  // The release comes from inside this callback because the history opens on the press: at this
  // point the list is open and the mouse button still held.
  driver.onOpen = [](CCEdit* edit) {
    EXPECT_TRUE(edit->IsButtonDown());  // drawn pressed while the button is held
    const CPoint at = ButtonCentre(edit);
    ReleaseLeftAt(at.x, at.y);
  };
  const CPoint at = ButtonCentre(m_edit.get());
  PressLeftAt(at.x, at.y);
  ASSERT_TRUE(PumpUntil([&] { return driver.SawDropDown() && !m_edit->GetDropDown(); }));
  EXPECT_FALSE(m_edit->IsButtonDown());
  EXPECT_EQ(nullptr, CWnd::GetCapture());
}

// A frameless field stands in a frame its parent draws: its text keeps the
// padding of a static text from that frame.
TEST_F(EditTest, AFramelessFieldKeepsItsTextOffItsEdges) {
  Show(new CCEdit(kLatinFont, 0, 0, 0, 0, 0, kEnglish), RECT{20, 20, 260, 38});
  // The box is 240 by 18. Three pixels come off at the left and right, none at the top or bottom.
  EXPECT_EQ(CCRect(3, 0, 237, 18), m_edit->GetLineRect());
  CRect line;
  m_edit->GetLine()->GetWindowRect(&line);
  m_edit->ScreenToClient(&line);
  EXPECT_EQ(CCRect(3, 0, 237, 18), CCRect(line));
  // A framed field keeps its line inside the frame, with no more room.
  CCEdit* framed = new CCEdit(kLatinFont, 0, 0, 0, 1, 0, kEnglish);
  Show(framed, RECT{20, 20, 260, 38});
  EXPECT_EQ(CCRect(1, 1, 239, 17), m_edit->GetLineRect());
}

TEST_F(EditTest, TheButtonTakesItsWidthFromTheLineAtEitherSide) {
  // The box is 240 by 24 with a frame of 2, and the button is 18 wide. Position 0 puts the button
  // at 2 to 20 and starts the line at 20. Position 2 puts it at 220 to 238 and ends the line at
  // 220. Position 1 keeps that button but leaves the line its full 2 to 238.
  struct Case {
    int buttonPos;
    RECT line;
    RECT button;
  } cases[] = {
      {0, {2 + 18, 2, 238, 22}, {2, 2, 20, 22}},
      {2, {2, 2, 240 - 18 - 2, 22}, {240 - 2 - 18, 2, 238, 22}},
      {1, {2, 2, 238, 22}, {240 - 2 - 18, 2, 238, 22}},  // drawn over the line's end
  };
  for (const Case& c : cases) {
    CCEdit* edit = new CCEdit(0, kLatinFont, 0, 0, 0, 2, nullptr, FALSE, c.buttonPos, 2, nullptr, -1, -1, 0, kEnglish);
    Show(edit, RECT{20, 20, 260, 44});
    EXPECT_EQ(CCRect(c.line), m_edit->GetLineRect()) << c.buttonPos;
    EXPECT_EQ(CCRect(c.button), m_edit->GetButtonRect()) << c.buttonPos;
    CRect line;
    m_edit->GetLine()->GetWindowRect(&line);
    m_edit->ScreenToClient(&line);
    EXPECT_EQ(CCRect(c.line), CCRect(line)) << c.buttonPos;
  }
}

TEST_F(EditTest, TheHistoryDropsDownUnderTheBoxAndStaysOnTheScreen) {
  Show(new CCEdit(0, kLatinFont, 0, 0, 0, 1, nullptr, FALSE, 2, 2, nullptr, -1, -1, 0, kEnglish),
       RECT{20, 20, 260, 44});
  CRect box;
  m_edit->GetWindowRect(&box);
  CCRect drop = m_edit->GetDropRect();
  EXPECT_EQ(CCRect(box.left, box.bottom, box.right, box.bottom + 140 + 2), drop);  // frame style 1 around it

  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  // Moves the host so low that 142 pixels no longer fit under the box. The list keeps its height
  // and shifts up, so its top lies at screenHeight - 143.
  m_host.MoveWindow(0, screenHeight - 60, 400, 60);
  drop = m_edit->GetDropRect();
  EXPECT_EQ(screenHeight - 1, drop.bottom);
  EXPECT_EQ(142, drop.Height());
}

TEST_F(EditTest, ASelectorShowsItsFirstEntryIgnoresTypingAndOpensOnAClick) {
  CCMemCollect choices(10, 0, nullptr);
  choices.AddToFront("two", TRUE);
  choices.AddToFront("one", TRUE);
  Show(new CCEdit(3, kLatinFont, 0, 0, 0, 1, &choices, FALSE, 2, 2, nullptr, -1, -1, 0, kEnglish));
  EXPECT_EQ("one", std::string(m_edit->GetText()));
  Press('X');
  EXPECT_EQ("one", std::string(m_edit->GetText()));

  CDropDownDriver driver(m_edit.get(), {VK_DOWN, VK_RETURN});
  CRect line;
  m_edit->GetLine()->GetWindowRect(&line);
  // The point lies in the line, not on the button: in a selector the text itself opens the list.
  ClickAt(line.left + 10, line.top + 5);
  ASSERT_TRUE(PumpUntil([&] { return driver.SawDropDown() && !m_edit->GetDropDown(); }));
  EXPECT_EQ("two", std::string(m_edit->GetText()));
  EXPECT_EQ(1, m_edit->GetHistoryIndex());
}

TEST_F(EditTest, ANumberFieldShowsTheRowOfTheListItFollowsUnlessTheUserIsTypingInIt) {
  CCStaticCollect rows(20, 0, nullptr);
  for (const char* text : {"a", "b", "c", "d", "e", "f", "g"}) rows.AddString(text);
  CCListBox list(&rows, kLatinFont, nullptr, 0, kEnglish, 0, kPersianFont);
  ASSERT_TRUE(list.Create(0, RECT{20, 80, 260, 240}, &m_host, 90));
  Show(new CCEdit(kLatinFont, 0, 3, 0, 1, 0, kEnglish));  // digits, the number option on
  list.AddInform(m_edit.get(), short(0xFFFF));
  list.SetFocus();
  // The list counts rows from 0 and the box shows them from 1, so row 4 reads "5". Once the box
  // has the focus, row 6 must not replace that with "7".
  list.SetCurSel(4, 1, 0);
  EXPECT_EQ("5", std::string(m_edit->GetText()));
  m_edit->SetFocus();
  list.SetCurSel(6, 1, 0);
  EXPECT_EQ("5", std::string(m_edit->GetText()));
}

TEST_F(EditTest, WithoutTheProgramsTemplateTheHistoryDoesNotOpen) {
  g_nDialogTemplateId = -1;
  Show(new CCEdit(0, kLatinFont, 0, 0, 0, 1, nullptr, FALSE, 2, 2, nullptr, -1, -1, 0, kEnglish));
  m_edit->SetText("abc");
  DiagCapture diagnostics;
  m_edit->DropDown();
  // Waits out the whole limit, so that a drop-down opening late would still be noticed by the
  // checks below.
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(1, diagnostics.Errors());
  EXPECT_EQ(nullptr, m_edit->GetDropDown());
  EXPECT_EQ("abc", std::string(m_edit->GetText()));
}

TEST_F(EditTest, AFourthListenerOfTheLineHearsItToo) {
  Show(new CCEdit(kLatinFont, 0, 0, 0, 1, 0, kEnglish));
  CListenerWindow extra[3];
  // The box already listens to its own line, so these three make four, and extra[2] is the fourth.
  for (CListenerWindow& listener : extra) m_edit->GetLine()->AddInform(&listener, 0xFFFF);  // the box is first
  m_edit->GetLine()->SetText("x", TRUE);
  EXPECT_EQ(1u, extra[2].Codes(CCWM_SUPEREDIT_NOTIFY).size());
}

}  // namespace
