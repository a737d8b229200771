// The single-line edit in a real window: typing, the clipboard keys, the
// length limit, the one-step undo and Persian letters joined as typed.
#include "lib/controls/ccsupedt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccinform.h"
#include "tests/support/clipboard.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"

namespace {

class SuperEditTest : public ::testing::Test {
 protected:
  void Make(int inputMode, int textMode, int maxLength = 0) {
    m_edit.reset(new CCSuperEdit(nullptr, maxLength, inputMode, textMode, FALSE, TRUE));
    ASSERT_TRUE(m_edit->Create(0, RECT{10, 10, 310, 34}, &m_host, 300));
    m_edit->AddInform(&m_listener, 0xFFFF);
    m_edit->SetFocus();
    PumpPending();
  }
  void TearDown() override {
    SetKey(VK_CONTROL, false);
    SetKey(VK_SHIFT, false);
  }
  // One keystroke as the keyboard delivers it: key-down, character, key-up.
  void Type(UINT key, UINT character) {
    m_edit->SendMessage(WM_KEYDOWN, key, 0);
    if (character) m_edit->SendMessage(WM_CHAR, character, 0);
    m_edit->SendMessage(WM_KEYUP, key, 0);
  }
  void TypeLatin(const char* text) {
    for (; *text; ++text) Type(UINT(::VkKeyScanA(*text) & 0xFF), BYTE(*text));
  }
  void CtrlKey(UINT key) {
    SetKey(VK_CONTROL, true);
    m_edit->SendMessage(WM_KEYDOWN, key, 0);
    SetKey(VK_CONTROL, false);
    m_edit->SendMessage(WM_KEYUP, key, 0);
  }
  void AltBackspace() { m_edit->SendMessage(WM_SYSKEYDOWN, VK_BACK, 0x20000000); }
  std::string Text() { return m_edit->GetText(FALSE); }
  std::pair<int, int> Selection() {
    int start, end;
    m_edit->GetSel(start, end);
    return {start, end};
  }
  size_t ChangeEvents() {
    size_t n = 0;
    for (WPARAM code : m_listener.Codes(CCWM_SUPEREDIT_NOTIFY)) n += code == CCSuperEdit::seChanged;
    return n;
  }

  CHostWindow m_host;
  CListenerWindow m_listener;
  std::unique_ptr<CCSuperEdit> m_edit;
};

TEST_F(SuperEditTest, CtrlCPutsTheSelectionOnTheClipboardAsUnicode) {
  Make(0, 0);
  m_edit->SetText("abc", FALSE);
  m_edit->SetSel(MAKELONG(0, 3), FALSE);
  ASSERT_TRUE(PutOnClipboard(L"old"));
  CtrlKey('C');
  EXPECT_EQ(L"abc", ClipboardText());
}

TEST_F(SuperEditTest, CopyWithNothingSelectedLeavesTheClipboardAlone) {
  Make(0, 0);
  m_edit->SetText("abc", FALSE);
  ASSERT_TRUE(PutOnClipboard(L"old"));
  CtrlKey('C');
  EXPECT_EQ(L"old", ClipboardText());
}

TEST_F(SuperEditTest, PasteDropsSurroundingBlanksAndLeavesTheCaretBeforeTheText) {
  Make(0, 0);
  ASSERT_TRUE(PutOnClipboard(L"  abc  "));
  CtrlKey('V');
  EXPECT_EQ("abc", Text());
  EXPECT_EQ(0, m_edit->GetCaretPos());
  EXPECT_EQ(std::make_pair(0, 0), Selection());
}

TEST_F(SuperEditTest, ThePasteIsCutToTheRoomLeftAndATypedCodeAtTheLimitIsDropped) {
  Make(0, 0, 6);  // at most 5 codes
  m_edit->SetText("abcde", FALSE);
  m_edit->SetSel(MAKELONG(1, 3), FALSE);
  ASSERT_TRUE(PutOnClipboard(L"xyz"));
  CtrlKey('V');
  EXPECT_EQ("axyde", Text());
  TypeLatin("q");
  EXPECT_EQ("axyde", Text());
  EXPECT_EQ(5, int(m_edit->SendMessage(EM_LINELENGTH)));
}

TEST_F(SuperEditTest, AltBackspaceUndoesTypingAndASecondOneRedoesItSelected) {
  Make(0, 0);
  TypeLatin("abc");
  ASSERT_EQ("abc", Text());
  AltBackspace();
  EXPECT_EQ("", Text());
  AltBackspace();
  EXPECT_EQ("abc", Text());
  EXPECT_EQ(std::make_pair(0, 3), Selection());
}

TEST_F(SuperEditTest, EachKeystrokeThatChangesTheTextIsReportedOnce) {
  Make(0, 0);
  TypeLatin("ab");
  Type(VK_LEFT, 0);
  EXPECT_EQ(2u, ChangeEvents());
}

TEST_F(SuperEditTest, CutWithNothingSelectedCopiesEverythingAndRemovesNothing) {
  Make(0, 0);
  m_edit->SetText("abc", FALSE);
  CtrlKey('X');
  EXPECT_EQ(L"abc", ClipboardText());
  EXPECT_EQ("abc", Text());
}

TEST_F(SuperEditTest, DoubleClickSelectsTheWordAndTheBlankAfterIt) {
  Make(0, 0);
  m_edit->SetText("ab cd", FALSE);
  int x = m_edit->PosToX(1);
  m_edit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 5));
  m_edit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
  m_edit->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, 5));
  EXPECT_EQ(std::make_pair(0, 3), Selection());
}

// While focused the selection is drawn on dark blue; the rest on the
// background colour.
TEST_F(SuperEditTest, TheSelectionIsPaintedOnItsOwnBackground) {
  Make(0, 0);
  m_edit->SetText("MMMM  MMMM", FALSE);
  m_edit->SetSel(MAKELONG(0, 4), FALSE);
  PumpPending();
  int selectionRight = m_edit->PosToX(4), textRight = m_edit->PosToX(10);
  ASSERT_GT(textRight, selectionRight);
  HDC dc = ::GetDC(m_edit->GetSafeHwnd());
  int selected = 0, unselected = 0;
  for (int x = 0; x < textRight + 20; ++x) {
    bool dark = ::GetPixel(dc, x, 4) == RGB(0, 0, 113);
    if (x < selectionRight) selected += dark;
    else unselected += dark;
  }
  ::ReleaseDC(m_edit->GetSafeHwnd(), dc);
  EXPECT_GT(selected, 0);
  EXPECT_EQ(0, unselected);
}

TEST_F(SuperEditTest, RightToLeftTextEndsAtTheRightEdge) {
  Make(1, 1);
  m_edit->SetText("abc", FALSE);
  CRect client;
  m_edit->GetClientRect(&client);
  EXPECT_EQ(client.right, m_edit->PosToX(3));
  EXPECT_EQ(0, m_edit->GetCaretPos());
}

// The columns of the field that show ink (anything but its white ground).
std::vector<int> InkColumns(CCSuperEdit& edit) {
  CRect client;
  edit.GetClientRect(&client);
  HDC dc = ::GetDC(edit.GetSafeHwnd());
  std::vector<int> columns;
  for (int x = 0; x < client.right; ++x)
    for (int y = 0; y < client.bottom; ++y)
      if (::GetPixel(dc, x, y) != RGB(255, 255, 255)) {
        columns.push_back(x);
        break;
      }
  ::ReleaseDC(edit.GetSafeHwnd(), dc);
  return columns;
}

// Without the focus a field shows its text from its start, as a Windows
// edit shows a text it was given, whatever moved the caret: the text set,
// the window resized (as the window pool does on every attach), the focus
// gone. The glyph that the far edge would cut is left out. With the focus
// the caret is kept in view again.
TEST_F(SuperEditTest, WithoutTheFocusALongTextShowsFromItsStartWithWholeGlyphsOnly) {
  Make(0, 0);
  m_host.SetFocus();
  const std::string path = "C:\\Program Files\\Tavo\\CorvanelNotes\\Research\\Archive\\Every Year";
  m_edit->SetText(path.c_str(), FALSE);
  CRect client;
  m_edit->GetClientRect(&client);
  ASSERT_GT(m_edit->PosToX(int(path.size())), client.right) << "the text must not fit";
  EXPECT_EQ(0, m_edit->PosToX(0));
  m_edit->MoveWindow(10, 10, 250, 24);
  m_edit->GetClientRect(&client);
  EXPECT_EQ(0, m_edit->PosToX(0));
  PumpPending();
  // The last glyph that ends inside the field.
  int lastWhole = 0;
  for (int i = 0; i <= int(path.size()) && m_edit->PosToX(i) <= client.right; ++i) lastWhole = m_edit->PosToX(i);
  ASSERT_LT(lastWhole, client.right);
  const std::vector<int> ink = InkColumns(*m_edit);
  ASSERT_FALSE(ink.empty());
  EXPECT_LE(ink.front(), 2);
  EXPECT_LT(ink.back(), lastWhole);
  EXPECT_GT(ink.back(), lastWhole - 12);

  // With the focus the end comes into view; without it, the start again.
  m_edit->SetFocus();
  Type(VK_END, 0);
  EXPECT_LE(m_edit->PosToX(int(path.size())), client.right);
  EXPECT_LT(m_edit->PosToX(0), 0);
  m_host.SetFocus();
  EXPECT_EQ(0, m_edit->PosToX(0));

  // A right-to-left text starts at the right edge.
  Make(1, 1);
  m_host.SetFocus();
  m_edit->SetText(path.c_str(), FALSE);
  m_edit->GetClientRect(&client);
  EXPECT_EQ(client.right, m_edit->PosToX(int(path.size())));
}

TEST_F(SuperEditTest, ShiftHomeAfterShiftEndSelectsUpToWhereTheFirstBegan) {
  Make(0, 0);
  m_edit->SetText("abcdef", FALSE);
  m_edit->SetSel(MAKELONG(3, 3), FALSE);
  SetKey(VK_SHIFT, true);
  Type(VK_END, 0);
  EXPECT_EQ(std::make_pair(3, 6), Selection());
  Type(VK_HOME, 0);
  EXPECT_EQ(std::make_pair(0, 3), Selection());
}

// Right to left, Backspace takes the code right of the caret (the one before
// it in reading order) and Delete the code left of it.
TEST_F(SuperEditTest, RightToLeftBackspaceAndDeleteTakeTheCodesOnTheirSides) {
  Make(0, 1);
  m_edit->SetText("abc", FALSE);
  m_edit->SetSel(MAKELONG(1, 1), FALSE);
  Type(VK_BACK, 8);
  EXPECT_EQ("ac", Text());
  Type(VK_DELETE, 0);
  EXPECT_EQ("c", Text());
}

// Digit mode: input mode 1 stores the library's digit codes, input mode 0
// the ASCII digits; letters are refused either way.
TEST_F(SuperEditTest, DigitModeStoresTheDigitCodesOfItsInputMode) {
  Make(1, 3);
  TypeLatin("2a4");
  EXPECT_EQ(std::string({char(25), char(26)}), Text());
  Make(0, 3);
  TypeLatin("2a4");
  EXPECT_EQ("24", Text());
}

// Screen codes of the letter beh (key 'f') in its forms.
const BYTE kBehFin = 0x29, kBehMed = 0x2a, kBehIni = 0x2b;

TEST_F(SuperEditTest, PersianLettersTakeTheirJoinedFormsAsTheyAreTyped) {
  Make(1, 1);
  using Codes = std::string;
  Type('F', 'f');
  EXPECT_EQ(Codes({char(kBehIni)}), m_edit->GetText(TRUE));
  Type('F', 'f');
  EXPECT_EQ(Codes({char(kBehIni), char(kBehMed)}), m_edit->GetText(TRUE));
  Type('F', 'f');
  Type(VK_SPACE, ' ');
  EXPECT_EQ(Codes({char(kBehIni), char(kBehMed), char(kBehFin)}), m_edit->GetText(TRUE));
  // Right to left: the word is stored in display order, the caret at its left.
  EXPECT_EQ(Codes({char(kBehFin), char(kBehMed), char(kBehIni)}), Text());
  EXPECT_EQ(0, m_edit->GetCaretPos());
}

TEST_F(SuperEditTest, ATypedPersianWordCopiedAndPastedBackIsTheSameWord) {
  Make(1, 1);
  for (int i = 0; i < 3; ++i) Type('F', 'f');
  Type(VK_SPACE, ' ');
  std::string typed = Text();
  m_edit->SetSel(MAKELONG(0, typed.size()), FALSE);
  CtrlKey('C');
  EXPECT_FALSE(ClipboardText().empty());
  m_edit->SetText("", FALSE);
  CtrlKey('V');
  EXPECT_EQ(typed, Text());
}


// The word beh-beh-beh as Unicode on the clipboard, pasted, gives the codes
// that typing it gives.
TEST_F(SuperEditTest, APersianWordPastedAsUnicodeMatchesTheTypedWord) {
  Make(1, 1);
  for (int i = 0; i < 3; ++i) Type('F', 'f');
  Type(VK_SPACE, ' ');
  std::string typed = Text();
  m_edit->SetText("", FALSE);
  ASSERT_TRUE(PutOnClipboard(L"\x0628\x0628\x0628"));
  CtrlKey('V');
  std::string pasted = Text();
  ASSERT_EQ(typed.size(), pasted.size());
  for (size_t i = 0; i < typed.size(); ++i)
    EXPECT_EQ(int(BYTE(typed[i])), int(BYTE(pasted[i]))) << "code " << i;
}

}  // namespace
