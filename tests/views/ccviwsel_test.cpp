// The selection and its copy in a shown view: selecting with Shift and the
// arrows, with a drag and with double clicks, the word at the caret, and the
// clipboard text of English and Persian-script views.
#include <string>

#include "tests/support/clipboard.h"
#include "tests/views/viewtest.h"

namespace {

class SelectionTest : public ViewWindowFixture {
 protected:
  std::pair<int, int> Selected() const { return {view->SelStart().nAbsChNo, view->SelEnd().nAbsChNo}; }
  // A window y on the first line of text, below the top border.
  int FirstRowY() const { return view->State().GetTopBorder() + 8; }
};

void EmptyTheClipboard() {
  if (!::OpenClipboard(nullptr)) return;
  ::EmptyClipboard();
  ::CloseClipboard();
}

// The Persian letters of a text, with the letters that Windows-1256 writes
// in their Arabic forms (yeh, keheh) taken as one: what must survive the way
// to the clipboard, whatever happens to marks, digits and joiners.
std::wstring Letters(const std::wstring& text) {
  std::wstring letters;
  for (wchar_t c : text) {
    if (c == 0x06CC || c == 0x0649) c = 0x064A;
    if (c == 0x06A9) c = 0x0643;
    const bool arabic = c >= 0x0621 && c <= 0x064A;
    const bool persian = c == 0x067E || c == 0x0686 || c == 0x0698 || c == 0x06AF;
    if (arabic || persian) letters += c;
  }
  return letters;
}

// Samples 1 and 2 of samples.txt.
const wchar_t kSample1[] = L"زبان فارسی زیباست.";
const wchar_t kSample2[] =
    L"دانشِ ما با کتابِ خوب بیشتر می‌شود و هر روز چیزی تازه می‌آموزیم، پس کتاب بخوانید و بنویسید.";

}  // namespace

TEST_F(SelectionTest, ShiftArrowsGrowAndShrinkFromTheAnchor) {
  source.Add("\\G\\002abcdef ghi");
  MakeView();
  for (int i = 0; i < 3; ++i) UserInput::Key(VK_RIGHT);
  UserInput::Key(VK_LEFT, {VK_SHIFT});
  EXPECT_EQ(std::make_pair(2, 3), Selected());
  UserInput::Key(VK_RIGHT, {VK_SHIFT});
  EXPECT_EQ(std::make_pair(3, 3), Selected());
  UserInput::Key(VK_RIGHT, {VK_SHIFT});
  UserInput::Key(VK_RIGHT, {VK_SHIFT});
  EXPECT_EQ(std::make_pair(3, 5), Selected());
  // A caret key without Shift leaves the selection but drops its anchor:
  // the next Shift move starts anew from the caret.
  UserInput::Key(VK_END);
  EXPECT_EQ(std::make_pair(3, 5), Selected());
  UserInput::Key(VK_LEFT, {VK_SHIFT});
  EXPECT_EQ(std::make_pair(9, 10), Selected());
}

TEST_F(SelectionTest, DragSelectsBetweenThePressAndThePointer) {
  source.Add("\\G\\002abcdefghijklmnop");
  MakeView();
  const CCLineInfo line = view->LinesOf(0).at(0);
  auto xOf = [&](int c) { return 20 + line.pSlots[c].nX; };
  UserInput::MoveTo(*view, CPoint(xOf(6), FirstRowY()));
  UserInput::LeftDown();
  EXPECT_EQ(std::make_pair(6, 6), Selected());  // a press leaves an empty selection
  UserInput::MoveTo(*view, CPoint(xOf(2), FirstRowY()));
  EXPECT_EQ(std::make_pair(2, 6), Selected());
  UserInput::MoveTo(*view, CPoint(xOf(10), FirstRowY()));
  EXPECT_EQ(std::make_pair(6, 10), Selected());
  UserInput::LeftUp();
  EXPECT_EQ(10, view->Caret().nChNo);
  // The right button moves the caret, never the selection.
  UserInput::RightClick(*view, CPoint(xOf(1), FirstRowY()));
  EXPECT_EQ(1, view->Caret().nChNo);
  EXPECT_EQ(std::make_pair(6, 10), Selected());
}

TEST_F(SelectionTest, DoubleClickSelectsTheWordAndASecondOneTheLine) {
  source.Add("\\G\\002one two three");
  MakeView();
  view->SetDoubleClickSelect(true);
  const CCLineInfo line = view->LinesOf(0).at(0);
  const CPoint insideTwo(20 + line.pSlots[5].nX + 1, FirstRowY());
  UserInput::Click(*view, insideTwo);
  UserInput::Click(*view, insideTwo);
  EXPECT_EQ(std::make_pair(4, 7), Selected());  // the blank behind the word stays out
  EXPECT_EQ(std::string("two"), view->GetWordAtCaret(false, false));
  UserInput::Click(*view, insideTwo);
  UserInput::Click(*view, insideTwo);
  EXPECT_EQ(std::make_pair(0, 13), Selected());
}

TEST_F(SelectionTest, EnglishCopySeparatesParagraphsByAnEmptyLine) {
  source.Add("First paragraph");
  source.Add("Second one");
  MakeView();
  view->SetLanguage(CCVState::LANGUAGE_ENGLISH);
  view->RelayoutFromTop(false);
  EmptyTheClipboard();
  UserInput::Key(VK_HOME, {VK_CONTROL});
  UserInput::Key(VK_END, {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(0, view->SelStart().nParagNo);
  EXPECT_EQ(1, view->SelEnd().nParagNo);
  UserInput::Key('C', {VK_CONTROL});
  EXPECT_EQ(L"First paragraph\r\n\r\nSecond one\r\n", ClipboardText());
}

TEST_F(SelectionTest, PersianCopyReadsBackAsTheSameLetters) {
  source.Add(PersianParagraph(1).c_str());
  source.Add(PersianParagraph(2).c_str());
  MakeView();
  EmptyTheClipboard();
  view->SelectAll(true);
  UserInput::Key(VK_INSERT, {VK_CONTROL});
  const std::wstring text = ClipboardText();
  const size_t split = text.find(L"\r\n");
  ASSERT_NE(std::wstring::npos, split) << "one line break between the paragraphs";
  EXPECT_EQ(std::wstring::npos, text.find(L"\r\n", split + 2));
  EXPECT_NE(L'\n', text.back());
  EXPECT_EQ(Letters(kSample1), Letters(text.substr(0, split)));
  EXPECT_EQ(Letters(kSample2), Letters(text.substr(split + 2)));
  EXPECT_GT(Letters(kSample2).size(), 40u);
}

TEST_F(SelectionTest, CopyWithoutSelectionLeavesTheClipboardAlone) {
  source.Add("\\G\\002words");
  MakeView();
  EmptyTheClipboard();
  UserInput::Key('C', {VK_CONTROL});
  EXPECT_EQ(L"", ClipboardText());
  view->SetSelection(0, 1, 0, 1);  // empty
  view->CopySelection();
  EXPECT_EQ(L"", ClipboardText());
}

TEST_F(SelectionTest, LongCopyStopsAtItsBudget) {
  const std::string filler(60, 'x');
  for (int i = 0; i < 600; ++i) source.Add((std::to_string(i) + filler).c_str());
  MakeView();
  view->SetLanguage(CCVState::LANGUAGE_ENGLISH);
  view->SelectAll(true);
  view->CopySelection();
  const std::wstring text = ClipboardText();
  EXPECT_LE(text.size(), 20000u);
  EXPECT_GT(text.size(), 19000u);
  EXPECT_EQ(0u, text.find(L"0xxx"));
}

TEST_F(SelectionTest, SelectBetweenCaretsTakesTheTextBetweenTheLastTwoPlaces) {
  AddEnglish(10);
  MakeView();
  ASSERT_TRUE(view->GotoPos(3, 5, false));
  ASSERT_TRUE(view->GotoPos(1, 2, false));
  ASSERT_TRUE(view->SelectBetweenCarets());
  int startParag = -1, startChar = -1, endParag = -1, endChar = -1;
  ASSERT_TRUE(view->GetSelection(startParag, startChar, endParag, endChar));
  EXPECT_EQ(1, startParag);
  EXPECT_EQ(2, startChar);
  EXPECT_EQ(3, endParag);
  EXPECT_EQ(5, endChar);
  // A caret that did not move selects nothing and keeps the selection.
  ASSERT_TRUE(view->GotoPos(1, 2, false));
  EXPECT_FALSE(view->SelectBetweenCarets());
  EXPECT_TRUE(view->GetSelection(startParag, startChar, endParag, endChar));
}
